#pragma once

#include <optional>
#include <string>

#include "forms/form.h"

namespace lec {

class FormViews;

// Saves what the form's window shows (its client area, without the window
// manager's frame) as a PNG file; the window is made if it never was shown.
// False when the file cannot be written.
bool saveScreenshot(FormViews& views, const forms::Form& form, const std::string& pngPath);

// Saves the form's shown window as the screen shows it, with the window
// manager's frame and title bar; where there is no screen to read (offscreen)
// what the window draws. Nullopt when saved, otherwise why not.
std::optional<std::string> saveWindowAsShown(FormViews& views, const forms::Form& form,
                                             const std::string& pngPath);

}  // namespace lec

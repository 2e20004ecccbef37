#pragma once

#include <functional>
#include <string>

#include "core/context.h"
#include "core/software_settings.h"
#include "forms/form.h"

namespace lec {

class SixSlidersWindow;

// The software settings window `ParamLogicielVB` ("Software Settings" in the
// Functions menu): one control a setting, whose caption states the current
// value. A click changes the setting at once; closing the window saves both
// settings files. Loading the window reads them again and sets every control
// as a click would. Timer1 refreshes the two colour previews every 50 ms.
//
// It also applies the engine activation to the main window
// (`ActivDesacLgGraphique`) and owns the column rule that hides the LE
// table's columns the hide boxes name.
class SettingsWindow {
public:
    static constexpr const char* kName = "ParamLogicielVB";
    static constexpr int kPreviewMs = 50;
    static constexpr const char* kRestartText = "The 'Password' must reactivate the program! ";

    SettingsWindow(Context& context, SixSlidersWindow& sixSliders);

    forms::Form& form() { return window_; }

    // Ends the program after the start password was switched on.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // "Software Settings": shown, not modal.
    void open() { window_.show(); }
    // Closed (and so saved) and loaded again from the files.
    void reload();

    // Each activated engine's row of the LE table and of the six-slider
    // window is shown, the others hidden; the column titles while at least
    // one engine is activated.
    void ActivDesacLgGraphique();
    // Every second above the user level: a column whose hide box is checked
    // is hidden with its title, the others shown.
    void columnRule();

private:
    // The controls as designed (settings_window_layout.cpp), then what each
    // one does.
    void build();
    void wireControls();

    void loaded();
    void unloaded();
    // Every control and caption from the settings, as clicks would set them.
    void showSettings();
    void showFlag(std::size_t box);
    void showShtOptions();
    void showReturnField();
    void flagClicked(std::size_t box);
    void passwordClicked();
    void shtChosen(int option);
    void colourMoved();
    void refreshPreviews();
    // Both files; each that cannot be written is reported. True when both were.
    bool save();

    Context& context_;
    SixSlidersWindow& sixSliders_;
    forms::Form& window_;
    Timer& previewTick_;  // Timer1: repaints the two colour previews every 50 ms
    std::function<void()> endProgram_;

    // The start password as the files held it when the window was loaded.
    int storedPassword_ = 0;
    // The start password was switched on: closing the window ends the program.
    bool restartMark_ = false;
    // The close box was clicked (Quit and the reload close it from code).
    bool closing_ = false;
};

}  // namespace lec

#pragma once

#include "forms/form.h"

namespace lec::forms {

// The frame a window's border style puts around its client area, in pixels,
// as the original's system drew it at 96 dpi (the classic look): a form's
// width and height are its outer size, frame and caption bar included, and
// its controls sit in what is left.
struct WindowFrame {
    int side = 0;     // left, right and bottom border each
    int caption = 0;  // the caption bar, its top border included
};

// The menu bar, between the caption bar and the client area.
inline constexpr int kMenuBarPixels = 19;

WindowFrame windowFrame(BorderStyle border);

// The pixels the frame takes from the outer size: across, and down (with the
// menu bar when the window has one).
int frameWidthPixels(const Form& form);
int frameHeightPixels(const Form& form, bool withMenuBar);

// True when the form has a menu bar (a menu title that is shown).
bool hasMenuBar(const Form& form);

// The client area's size in twips at `twipsPerPixel`: what a control that
// fills the window measures.
int clientWidth(const Form& form, int twipsPerPixel);
int clientHeight(const Form& form, int twipsPerPixel);

// Sizes the form so that its inside, the menu bar and the client area that
// Qt sizes, measures `width` x `height` twips: the frame of its border style
// (set first) comes on top.
void setInsideSize(Form& form, int width, int height, int twipsPerPixel);

}  // namespace lec::forms

/*
 * Converts a form's outer size to its client size and back, from fixed pixel sizes per border
 * style multiplied by the twips per pixel.
 */
#include "forms/window_frame.h"

#include <algorithm>

namespace lec::forms {

namespace {

// Border widths and caption heights of the classic look at 96 dpi: a fixed
// border 3 pixels, a sizable one 4; a caption bar 19 pixels, a tool window's
// small one 15.
constexpr int kFixedBorder = 3;
constexpr int kSizableBorder = 4;
constexpr int kCaption = 19;
constexpr int kSmallCaption = 15;

}  // namespace

WindowFrame windowFrame(BorderStyle border) {
    switch (border) {
        case BorderStyle::None:
            return {0, 0};
        case BorderStyle::FixedSingle:
        case BorderStyle::FixedDialog:
            return {kFixedBorder, kCaption};
        case BorderStyle::Sizable:
            return {kSizableBorder, kCaption};
        case BorderStyle::FixedToolWindow:
            return {kFixedBorder, kSmallCaption};
        case BorderStyle::SizableToolWindow:
            return {kSizableBorder, kSmallCaption};
    }
    // This is reached only for a value outside the enumerators, which gets no frame.
    return {0, 0};
}

bool hasMenuBar(const Form& form) {
    const auto titles = form.menuChildren(nullptr);
    return std::any_of(titles.begin(), titles.end(), [](const Control* c) { return c->visible; });
}

int frameWidthPixels(const Form& form) {
    return 2 * windowFrame(form.border).side;
}

int frameHeightPixels(const Form& form, bool withMenuBar) {
    const WindowFrame frame = windowFrame(form.border);
    // The caption bar on top plus one side border at the bottom, and 19 more when a menu bar is
    // asked for.
    return frame.caption + frame.side + (withMenuBar ? kMenuBarPixels : 0);
}

int clientWidth(const Form& form, int twipsPerPixel) {
    // For example, FixedDialog at 15 twips per pixel gives 5400 - 2*3*15 = 5310; a frame wider
    // than the form gives 0.
    return std::max(0, form.width - frameWidthPixels(form) * twipsPerPixel);
}

int clientHeight(const Form& form, int twipsPerPixel) {
    // Same style, no visible menu title: 2745 - (19+3)*15 = 2415.
    return std::max(0, form.height - frameHeightPixels(form, hasMenuBar(form)) * twipsPerPixel);
}

void setInsideSize(Form& form, int width, int height, int twipsPerPixel) {
    // The menu bar is left out because the height given includes it. For example, 5310 by 2415 at
    // 15 gives 5400 by 2745.
    form.setSize(width + frameWidthPixels(form) * twipsPerPixel,
                 height + frameHeightPixels(form, false) * twipsPerPixel);
}

}  // namespace lec::forms

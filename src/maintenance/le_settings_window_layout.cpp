// The Read LE Settings window's controls as designed: six lists and six read
// buttons, every column at its own place until the layout tick packs the
// activated ones.
#include "maintenance/le_settings_window_layout.h"

#include <string>

#include "core/protocol.h"
#include "forms/window_frame.h"
#include "maintenance/le_settings_window.h"

namespace lec {

using forms::Kind;
using namespace le_settings_layout;

void LeSettingsWindow::build() {
    window_.caption = " Read LE Settings";
    window_.border = forms::BorderStyle::FixedSingle;
    // The width as the columns make it; the height is the inside's, the frame
    // comes on top.
    window_.setSize(windowWidth(kLeCount),
                    kHeight + forms::frameHeightPixels(window_, false) * kTwipsPerPixel);
    window_.minButton = false;
    window_.maxButton = false;
    window_.centred = true;
    window_.alwaysOnTop = true;

    for (int le = 0; le < kLeCount; ++le) {
        const std::string n = std::to_string(le + 1);
        auto& list = window_.add(Kind::ListBox, "List" + n);
        // Fixed pitch, so that the right-aligned values line up.
        list.font.name = "Courier New";
        list.setGeometry(kColumnLeft[at(le)], kListTop, kListWidth, kListHeight);

        auto& read = window_.add(Kind::CommandButton, "LireLP" + n);
        read.caption = "Read LE" + n;
        read.setGeometry(kColumnLeft[at(le)], kButtonTop, kListWidth, kButtonHeight);
    }
}

}  // namespace lec

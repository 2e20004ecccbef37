#include "forms/window_frame.h"

#include <gtest/gtest.h>

namespace lec::forms {
namespace {

TEST(WindowFrame, EachBorderStyleTakesItsFrameAndCaptionBar) {
    const struct {
        BorderStyle border;
        int side;
        int caption;
    } cases[] = {
        {BorderStyle::None, 0, 0},
        {BorderStyle::FixedSingle, 3, 19},
        {BorderStyle::Sizable, 4, 19},
        {BorderStyle::FixedDialog, 3, 19},
        {BorderStyle::FixedToolWindow, 3, 15},
        {BorderStyle::SizableToolWindow, 4, 15},
    };
    for (const auto& c : cases) {
        const WindowFrame frame = windowFrame(c.border);
        EXPECT_EQ(frame.side, c.side) << static_cast<int>(c.border);
        EXPECT_EQ(frame.caption, c.caption) << static_cast<int>(c.border);
    }
}

// The client area: the outer size less the borders, the caption bar and a
// menu bar that is shown (a pop-up menu's hidden title is none).
TEST(WindowFrame, TheClientAreaIsTheOuterSizeLessTheFrameAndTheMenuBar) {
    FormSet forms;
    Form& form = forms.create("Histo");
    form.setSize(13470, 9675);  // 898 x 645 pixels
    form.border = BorderStyle::FixedSingle;
    EXPECT_EQ(clientWidth(form, 15), (898 - 6) * 15);
    EXPECT_EQ(clientHeight(form, 15), (645 - 19 - 3) * 15);

    Control& popup = form.add(Kind::Menu, "mnuPopup");
    popup.visible = false;
    EXPECT_FALSE(hasMenuBar(form));
    EXPECT_EQ(clientHeight(form, 15), (645 - 19 - 3) * 15);
    form.add(Kind::Menu, "mnuFichier");
    EXPECT_TRUE(hasMenuBar(form));
    EXPECT_EQ(clientHeight(form, 15), (645 - 19 - 3 - kMenuBarPixels) * 15);

    form.border = BorderStyle::None;  // the main window: all of it
    EXPECT_EQ(clientWidth(form, 15), 13470);

    form.setSize(30, 30);  // never below nothing
    form.border = BorderStyle::Sizable;
    EXPECT_EQ(clientWidth(form, 15), 0);
    EXPECT_EQ(clientHeight(form, 15), 0);
}

}  // namespace
}  // namespace lec::forms

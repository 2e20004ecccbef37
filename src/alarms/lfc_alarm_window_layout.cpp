// The LFC alarm window's controls as designed: the canvas of the limit lines,
// the column headings, six bars with their check boxes, the frame of the two
// limit scroll bars with their values, the alarm picture, the two lines of
// text and the File menu.
#include "alarms/lfc_alarm_window_layout.h"

#include <string>
#include <utility>

#include "alarms/lfc_alarm_files.h"
#include "alarms/lfc_alarm_window.h"

namespace lec {

using forms::Kind;
using namespace lfc_alarm_layout;

namespace {

// Sixty blanks separate the title from "Save --->" in the caption, so this count decides how far
// along the title bar that text stands.
constexpr int kCaptionBlanks = 60;

// Adds a Label under the given name and index, with index left at -1 when the caller gives none,
// and returns it so the caller can go on setting it.
forms::Control& label(forms::Form& window, const std::string& name, const std::string& caption,
                      int index = -1) {
    auto& l = window.add(Kind::Label, name, index);
    l.caption = caption;
    // The background is copied when the label is made, so the window's back must be set before any
    // call; a later change to window.back does not reach labels already made.
    l.back = window.back;
    return l;
}

}  // namespace

void LfcAlarmWindow::build() {
    form_.caption = "LFC Alarm Control" + std::string(kCaptionBlanks, ' ') + "Save --->";
    form_.setSize(kWidth, kHeight);
    form_.border = forms::BorderStyle::FixedSingle;
    form_.controlBox = false;
    form_.minButton = false;
    form_.maxButton = false;
    form_.showInTaskbar = false;
    form_.centred = true;
    form_.alwaysOnTop = true;
    // Set before the canvas, the frames and every label() call below, since each of them copies
    // this colour.
    form_.back = colours::kPaleBlue;

    // First, so that the bars stand in front of it.
    auto& canvas = form_.add(Kind::PictureBox, "Canvas");
    canvas.back = form_.back;
    canvas.surface = canvas_.get();
    canvas.setGeometry(kCanvasLeft, kCanvasTop, kCanvasWidth, kCanvasHeight);

    auto& read = form_.add(Kind::Frame, "Frame1");
    read.caption = " LFC Read ";
    read.back = form_.back;
    read.setGeometry(kReadFrameLeft, kReadFrameTop, kReadFrameWidth, kReadFrameHeight);

    // One heading, bar and check box per engine, all under the engine's index, so wiring code can
    // find the three controls of an engine by the same number.
    for (int le = 0; le < kLeCount; ++le) {
        // For example, engine 0 gives 1080 + 135 / 2 = 1147, and engine 2 gives 1080 + 2 x 840 +
        // 67 = 2827.
        const int centre = barLeft(le) + kBarWidth / 2;
        auto& heading = label(form_, "LabelLe", leCaption(le), le);
        heading.alignment = forms::Alignment::Center;
        heading.container = &read;
        // The heading lives in the read frame, so its left is frame-relative: for engine 0 that is
        // 1147 - 300 - 480 = 367. Its top of 330 sits inside the frame's 720.
        heading.setGeometry(centre - kHeadingWidth / 2 - kReadFrameLeft, 330, kHeadingWidth,
                            kLabelHeight);
        headings_[at(le)] = &heading;

        auto& bar = form_.add(Kind::PictureBox, "Picture3", le);
        bar.back = kBarBack;
        bar.surface = barSurfaces_[at(le)].get();
        // Bars are placed in window coordinates, not in a frame, so kBarTop keeps the header's
        // scale lining up with the canvas lines.
        bar.setGeometry(barLeft(le), kBarTop, kBarWidth, kBarHeight);
        bars_[at(le)] = &bar;

        auto& check = form_.add(Kind::CheckBox, "Check1", le);
        check.caption = " ";
        check.back = form_.back;
        // For engine 0 this gives a left of 1147 - 127 + 30 = 1050, at kCheckTop = 2880 + 4950 +
        // 60 = 7890, just below the canvas.
        check.setGeometry(centre - kCheckWidth / 2 + 30, kCheckTop, kCheckWidth, kLabelHeight);
        checks_[at(le)] = &check;
    }

    auto& adjust = form_.add(Kind::Frame, "Frame2");
    adjust.caption = " Adjust Alarm  ";
    adjust.back = form_.back;
    adjust.setGeometry(kAdjustLeft, kAdjustTop, kAdjustWidth, kAdjustHeight);
    struct Column {
        const char* heading;
        int left;
    };
    // Both lefts are inside the adjust frame. Min comes first, so it gets index 0 of Label3 and
    // VScroll1 below.
    constexpr Column kColumns[] = {{"Min", 180}, {"Max", 960}};
    constexpr int kValueWidth = 660;
    constexpr int kScrollWidth = 255;
    for (int i = 0; i < 2; ++i) {
        const Column& c = kColumns[i];
        // The names come out as "LabelMin" and "LabelMax".
        auto& heading = label(form_, std::string("Label") + c.heading, c.heading);
        heading.alignment = forms::Alignment::Center;
        heading.container = &adjust;
        heading.setGeometry(c.left, 300, kValueWidth, kLabelHeight);

        auto& value = form_.add(Kind::Label, "Label3", i);
        value.caption = "---";
        value.alignment = forms::Alignment::Center;
        value.border = true;
        value.container = &adjust;
        value.setGeometry(c.left, 600, kValueWidth, 285);

        auto& scroll = form_.add(Kind::VScrollBar, "VScroll1", i);
        // With min above max, moving the thumb up raises the value.
        scroll.min = lfc_alarm_files::kLimitMax;  // 255 at the top
        scroll.max = lfc_alarm_files::kLimitMin;
        scroll.smallChange = 1;
        scroll.largeChange = 10;
        scroll.container = &adjust;
        // The bar is centred under its value box: Min at 180 + (660 - 255) / 2 = 382, Max at 960 +
        // 202 = 1162, both 5580 tall.
        scroll.setGeometry(c.left + (kValueWidth - kScrollWidth) / 2, 1020, kScrollWidth, 5580);
    }
    // These are looked up by name and index, so they follow the order of kColumns: swapping its
    // two entries would swap Min and Max here.
    minValue_ = &form_.at("Label3", 0);
    maxValue_ = &form_.at("Label3", 1);
    minBar_ = &form_.at("VScroll1", 0);
    maxBar_ = &form_.at("VScroll1", 1);

    auto& line12 = label(form_, "Label12", " ");
    // The line starts as a single blank, bold at size 12, in the kLimitsCrossed colour for
    // whatever text is put on it later.
    line12.fore = kLimitsCrossed;
    line12.font.bold = true;
    line12.font.size = 12;
    line12.setGeometry(480, 240, 3960, 375);
    label12_ = &line12;

    label2_ = &label(form_, "Label2", "Label2");
    label2_->setGeometry(480, 840, 2400, kLabelHeight);

    auto& picture = form_.add(Kind::PictureBox, "Picture5");
    picture.back = form_.back;
    picture.surface = alarmPicture_.get();
    picture.setGeometry(4920, 240, kPictureSide, kPictureSide);
    picture5_ = &picture;
    auto& resetText = label(form_, "LabelReset", "Alarm  (Reset)");
    resetText.alignment = forms::Alignment::Center;
    // The top is 240 + 480 + 60 = 780, just under the picture. A left of 4440 with width 1440
    // centres the text at 5160, the picture's own centre (4920 + 240).
    resetText.setGeometry(4440, 240 + kPictureSide + 60, 1440, kLabelHeight);

    // Kept in the settings file only: the user never sees it.
    auto& warning = form_.add(Kind::CheckBox, "Check2");
    warning.caption = "Warning Indicator Active ";
    warning.back = form_.back;
    // The box still gets a caption and a place, so only its visibility keeps it off the window.
    warning.visible = false;
    warning.setGeometry(480, 1320, 2400, kLabelHeight);
    check2_ = &warning;

    auto& file = form_.add(Kind::Menu, "mnuFile");
    file.caption = "File";
    // Both entries hang under File, added in the order listed here.
    for (const auto& [name, caption] :
         {std::pair{"mnuResetAlarm", "Reset Alarm"}, std::pair{"mnuQuit", "Quit"}}) {
        auto& entry = form_.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &file;
    }
}

}  // namespace lec

// The QTH alarm window's controls as designed: the blinking line, the channel
// frame with its numbers and boxes, the canvas of the threshold line behind
// the four bars, the readings, the threshold's scroll bar and value, the
// alarm picture over its blank twin, and the File menu.
#include "alarms/qth_alarm_window_layout.h"

#include <string>

#include "alarms/qth_alarm_window.h"
#include "core/protocol.h"
#include "forms/window_frame.h"

namespace lec {

using forms::Kind;
using namespace qth_alarm_layout;

// Window properties come first, then the menu and the controls in back-to-front order.
// wireControls later finds controls by the names and indexes given here, so renaming one here
// breaks its lookup there.
void QthAlarmWindow::build() {
    form_.caption = "  QTH Alarm Control";
    form_.back = colours::kPaleBlue;
    form_.border = forms::BorderStyle::FixedSingle;
    // The layout's numbers are the inside; the frame comes on top.
    forms::setInsideSize(form_, kWidth, kHeight, kTwipsPerPixel);
    form_.controlBox = false;
    form_.minButton = false;
    form_.maxButton = false;
    form_.centred = true;
    form_.alwaysOnTop = true;

    buildMenu();

    // This is the blinking line: the window's two blink timers swap its caption between kBlinkText
    // and kBlinkBlank.
    auto& blink = form_.add(Kind::Label, "Label2");
    blink.caption = " ";
    blink.fore = kBlinkRed;
    blink.back = form_.back;
    blink.font.bold = true;
    blink.font.size = 9.75;
    blink.setGeometry(kBlinkLeft, kBlinkTop, kBlinkWidth, 300);

    auto& frame = form_.add(Kind::Frame, "Frame1");
    frame.caption = " Channel  (AD1-X) ";
    frame.back = form_.back;
    frame.setGeometry(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    for (int j = 0; j < kChannels; ++j) {
        // Channel number j above its bar, placed relative to the frame because it lives inside it.
        auto& number = form_.add(Kind::Label, "Label1", j);
        number.caption = std::to_string(j);
        number.alignment = forms::Alignment::Center;
        number.back = form_.back;
        number.container = &frame;
        number.setGeometry(barCentre(j) - kFrameLeft - kValueWidth / 2, kNumberTop, kValueWidth,
                           kValueHeight);

        // These are the boxes showReadings checks to show or hide a channel's bar and reading, and
        // that writeSettings saves.
        auto& box = form_.add(Kind::CheckBox, "Check1", j);
        box.caption = " ";
        box.back = form_.back;
        box.container = &frame;
        box.setGeometry(barCentre(j) - kFrameLeft - kBoxSize / 2 + 30, kBoxTop, kBoxSize, kBoxSize);
    }

    // First, so that the bars stand in front of it.
    auto& canvas = form_.add(Kind::PictureBox, "Canvas");
    canvas.back = form_.back;
    canvas.surface = canvas_.get();
    canvas.setGeometry(kCanvasLeft, kCanvasTop, kCanvasWidth, kCanvasHeight);

    for (int j = 0; j < kChannels; ++j) {
        // The bar and its reading share index j, matching the tick's loops over channels.
        auto& bar = form_.add(Kind::PictureBox, "Picture1", j);
        bar.back = kBarBack;
        bar.surface = barSurfaces_[at(j)].get();
        bar.setGeometry(barLeft(j), kBarTop, kBarWidth, kBarHeight);

        auto& value = form_.add(Kind::Label, "Label78", j);
        value.caption = "---";
        value.alignment = forms::Alignment::Center;
        value.back = colours::kWhite;
        value.border = true;
        value.setGeometry(barCentre(j) - kValueWidth / 2, kValueTop, kValueWidth, kValueHeight);
    }

    auto& scroll = form_.add(Kind::VScrollBar, "VScroll1");
    // The top stands for the highest threshold.
    scroll.min = qth_alarm_files::kThresholdMax;
    scroll.max = qth_alarm_files::kThresholdMin;
    // The window starts at 220 until readThreshold puts the value from Consigne.ini here.
    scroll.value = qth_alarm_files::kDefaultThreshold;
    scroll.smallChange = 1;
    scroll.largeChange = 10;
    scroll.setGeometry(kScrollLeft, kBarTop, kScrollWidth, kBarHeight);

    // This shares the name Label78 with the four readings, but sits at index kChannels (4), where
    // showThreshold writes; the readings keep indexes 0..3.
    auto& threshold = form_.add(Kind::Label, "Label78", kChannels);
    threshold.caption = "---";
    threshold.alignment = forms::Alignment::Center;
    threshold.back = colours::kWhite;
    threshold.border = true;
    threshold.setGeometry(kScrollLeft + kScrollWidth / 2 - kValueWidth / 2, kValueTop, kValueWidth,
                          kValueHeight);

    // The blank picture first: the alarm picture covers it while shown.
    auto& blank = form_.add(Kind::PictureBox, "Picture3", 1);
    blank.back = form_.back;
    blank.setGeometry(kPictureLeft, kPictureTop, kPictureSize, kPictureSize);
    auto& alarm = form_.add(Kind::PictureBox, "Picture5");
    alarm.back = form_.back;
    alarm.surface = alarmPicture_.get();
    // Hidden at start; each tick shows it only while supervise finds a failure, and a reset hides
    // it.
    alarm.visible = false;
    alarm.setGeometry(kPictureLeft, kPictureTop, kPictureSize, kPictureSize);

    auto& reset = form_.add(Kind::Label, "Label3");
    reset.caption = "Alarm  (Reset)";
    reset.alignment = forms::Alignment::Center;
    reset.back = form_.back;
    reset.setGeometry(kResetLabelLeft, kPictureTop + kPictureSize + 60, kResetLabelWidth,
                      kValueHeight);
}

// Builds File, holding a "Light Engine Selection" submenu with one mnuLE entry per engine index
// below kLeCount, then the entries of kEntries added in their order.
void QthAlarmWindow::buildMenu() {
    auto& file = form_.add(Kind::Menu, "mnuFile");
    file.caption = "File";
    auto& selection = form_.add(Kind::Menu, "mnuLeSelection");
    selection.caption = "Light Engine Selection";
    selection.parentMenu = &file;
    for (int i = 0; i < kLeCount; ++i) {
        auto& entry = form_.add(Kind::Menu, "mnuLE", i);
        entry.caption = leText(i) + " active";
        entry.parentMenu = &selection;
    }
    struct Entry {
        const char* name;
        const char* caption;
    };
    constexpr Entry kEntries[] = {
        {"mnuSep1", "-"},
        {"mnuResetAlarm", "Reset Alarm"},
        {"mnuSep2", "-"},
        {"mnuQuit", "Quit"},
    };
    for (const auto& [name, caption] : kEntries) {
        auto& entry = form_.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &file;
    }
}

// A red warning triangle with a white exclamation mark.
void QthAlarmWindow::drawAlarmPicture() {
    // The width stands in for both sides, so the surface must be square, as the constructor makes
    // it.
    Surface& s = *alarmPicture_;
    const int size = s.width();
    const int apexY = 4;
    const int baseY = size - 6;
    const int centre = size / 2;
    for (int y = apexY; y <= baseY; ++y) {
        // The half-width grows from 0 at the apex to size / 2 - 3 at the base. For a 32-pixel
        // side, apexY is 4, baseY is 26 and the centre is 16, so the last row runs from x 3 to 29.
        const int half = (y - apexY) * (size / 2 - 3) / (baseY - apexY);
        s.fillBox(centre - half, y, centre + half, y, kBlinkRed);
    }
    const int markTop = apexY + (baseY - apexY) / 3;
    // The stem runs from a third of the way down to 14 above the base, and the dot from 9 to 5
    // above it, both 5 pixels wide. For a 32-pixel side that gives a stem at rows 11..12 and a dot
    // at rows 17..21.
    s.fillBox(centre - 2, markTop, centre + 2, baseY - 14, colours::kWhite);
    s.fillBox(centre - 2, baseY - 9, centre + 2, baseY - 5, colours::kWhite);
}

}  // namespace lec

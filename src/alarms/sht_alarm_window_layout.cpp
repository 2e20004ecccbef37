// The SHT alarm window's controls as designed: the blinking reporting line,
// the value and the level with their headings, the alarm picture, the scale
// with the bar and the level's scroll bar, the FADEC limit box, and the File
// menu.
#include "alarms/sht_alarm_window_layout.h"

#include <string>

#include "alarms/sht_alarm_window.h"
#include "core/protocol.h"
#include "forms/window_frame.h"

namespace lec {

using forms::Alignment;
using forms::Kind;
using namespace sht_alarm_layout;

namespace {

struct LabelPlace {
    const char* name;
    const char* caption;
    int left;
    int top;
    int width;
    int height;
    bool boxed;  // a value: white, bordered, bold
};
constexpr LabelPlace kLabels[] = {
    {"Label3", "Source", 480, 480, 1440, 255, false},
    {"Label5", "---", 480, 750, 1440, 330, true},
    {"Label2", "Channel", 480, 1140, 1440, 255, false},
    {"Label4", "Reference level", 2160, 480, 1680, 255, false},
    {"Label6", "---", 2160, 750, 1680, 330, true},
    {"Label1", "Alarm  (Reset)", kAlarmLeft + kAlarmSize / 2 - 720, kAlarmTop + kAlarmSize + 60,
     1440, 255, false},
};

}  // namespace

void ShtAlarmWindow::build() {
    form_.caption = " SHT Alarm Control (PC)";
    form_.back = colours::kPaleBlue;
    form_.border = forms::BorderStyle::FixedSingle;
    // The layout's numbers are the inside; the frame comes on top.
    forms::setInsideSize(form_, kWidth, kHeight, kTwipsPerPixel);
    form_.controlBox = false;
    form_.minButton = false;
    form_.maxButton = false;
    form_.centred = true;
    form_.alwaysOnTop = true;

    // First, so that every other control stands in front of its lines.
    auto& scale = form_.add(Kind::PictureBox, "Scale");
    scale.back = form_.back;
    scale.surface = scale_.get();
    scale.setGeometry(kScaleLeft, kScaleTop, kScaleWidth, kScaleHeight);

    auto& blink = form_.add(Kind::Label, "Label7");
    blink.caption = " ";
    blink.fore = kRed;
    blink.back = form_.back;
    blink.font.bold = true;
    blink.font.size = 9.75;
    blink.setGeometry(480, 60, 4320, 300);

    for (const auto& l : kLabels) {
        auto& label = form_.add(Kind::Label, l.name);
        label.caption = l.caption;
        label.alignment = Alignment::Center;
        label.back = l.boxed ? colours::kWhite : form_.back;
        label.border = l.boxed;
        label.font.bold = l.boxed;
        label.setGeometry(l.left, l.top, l.width, l.height);
    }

    auto& alarm = form_.add(Kind::PictureBox, "Picture5");
    alarm.back = form_.back;
    alarm.surface = alarmPicture_.get();
    alarm.visible = false;
    alarm.setGeometry(kAlarmLeft, kAlarmTop, kAlarmSize, kAlarmSize);

    auto& bar = form_.add(Kind::PictureBox, "Picture3", 0);
    bar.back = colours::kWhite;
    bar.border = true;
    bar.surface = bar_.get();
    bar.setGeometry(kBarLeft, kBarTop, kBarWidth, kBarHeight);

    // Top = the highest level; the tick sets the range of the input.
    auto& level = form_.add(Kind::VScrollBar, "VScroll1", 0);
    level.min = 255;
    level.max = 0;
    level.smallChange = 1;
    level.largeChange = 10;
    level.setGeometry(kScrollLeft, kBarTop, kScrollWidth, kBarHeight);

    auto& limit = form_.add(Kind::PictureBox, "Picture1");
    limit.back = colours::kButtonFace;
    limit.surface = limit_.get();
    limit.visible = false;
    limit.setGeometry(kLimitLeft, kLineBase - kLimitAbove, kLimitWidth, kLimitHeight);

    buildMenu();
}

void ShtAlarmWindow::buildMenu() {
    const auto entry = [this](const std::string& name, int index, const std::string& caption,
                              forms::Control* parent) -> forms::Control& {
        auto& e = form_.add(Kind::Menu, name, index);
        e.caption = caption;
        e.parentMenu = parent;
        return e;
    };
    auto& file = entry("mnuFile", -1, "File", nullptr);
    auto& engines = entry("mnuLeSelection", -1, "Light Engine Selection", &file);
    for (int i = 0; i < sht_alarm_files::kLeEntries; ++i) {
        entry("mnuLE", i, leText(i) + " active", &engines);
    }
    auto& inputs = entry("mnuInputSelection", -1, "Input Selection", &file);
    entry("mnuSHT", -1, "SHT", &inputs);
    for (int j = 0; j < sht_alarm_files::kChannels; ++j) {
        entry("mnuChannel", j, "Channel " + std::to_string(j) + " (AD1)", &inputs);
    }
    entry("mnuUnselect", -1, "Unselect", &inputs);
    entry("mnuSep1", -1, "-", &file);
    entry("mnuResetAlarm", -1, "Reset Alarm", &file);
    entry("mnuSep2", -1, "-", &file);
    entry("mnuQuit", -1, "Quit", &file);
}

}  // namespace lec

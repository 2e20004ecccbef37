/*
 * Builds and runs the per-engine panel of the user layout: a frame with a value label and a
 * horizontal power slider for each engine, plus the Option selector and the Hold check box.
 * Timer50 copies the chosen LE table column into every frame. Moving a slider stops it and
 * restarts Timer52, whose handler brings the mirror back. Releasing a slider writes that engine's
 * set-point through LightPower's readFile, writeFile and refreshColumn, the same path the main
 * window's controls use. Timers 51 and 53 each fire once, moving the selector to "Version" and
 * back to "LFC".
 */
#include "operation/power_panel.h"

#include <string>

#include "core/power_setpoints.h"
#include "core/protocol.h"
#include "operation/light_power.h"

namespace lec {

namespace {
using forms::Kind;

constexpr const char* kFrame = "Frame1";
constexpr const char* kValue = "LabelPanel";
constexpr const char* kSlider = "HScroll2";
constexpr const char* kSelector = "Combo1";
constexpr const char* kHold = "Check2";

// What the selector offers, and the LE table column each entry shows.
struct Entry {
    const char* caption;
    LeColumn column;
};
// The order matters: kLfcItem (0), kShtItem (7) and kVersionItem (12) index this array, and the
// selector's listIndex picks from it.
constexpr Entry kEntries[] = {
    {"LFC", LeColumn::Lfc},         {"VIS", LeColumn::Vis},    {"IR", LeColumn::Ir},
    {"RH", LeColumn::Rh},           {"Li", LeColumn::Bat},     {"VCC", LeColumn::Vcc},
    {"MAT °C", LeColumn::Mat},      {"SHT °C", LeColumn::Sht}, {"PWRin", LeColumn::PowerIn},
    {"Prog. Step", LeColumn::Step}, {"Ph", LeColumn::Phase},   {"LPC", LeColumn::Lpc},
    {"Version", LeColumn::Version},
};
// The "SHT °C" entry. Its no-sensor value is shown as "---".
constexpr int kShtItem = 7;

// Where the user layout shows the panel: the frames beside the START LE
// buttons, the sliders right of them, one row an engine.
constexpr int kFrameLeft = 2390;
constexpr int kFrameTop = 1460;
constexpr int kFrameWidth = 1335;
constexpr int kFrameHeight = 615;
constexpr int kRowPitch = 720;
constexpr int kSliderLeft = 3830;
constexpr int kSliderTop = 1580;
constexpr int kSliderWidth = 2775;
constexpr int kSliderHeight = 375;
constexpr int kOptionTop = 500;
constexpr int kSelectorTop = 740;

std::string setting(int value) {
    // For example, a slider value of 50 gives " 500 We".
    return " " + std::to_string(value * 10) + " We";
}
}  // namespace

PowerPanel::PowerPanel(Context& context, LightPower& power)
    : power_(power),
      log_(context.log),
      table_(context.table),
      channels_(context.channels),
      mirrorTick_(log_.addTimer(context.platform.scheduler.createTimer("Timer50", kMirrorMs))),
      versionDelay_(log_.addTimer(context.platform.scheduler.createTimer("Timer51", kVersionMs))),
      resumeDelay_(log_.addTimer(context.platform.scheduler.createTimer("Timer52", kResumeMs))),
      lfcDelay_(log_.addTimer(context.platform.scheduler.createTimer("Timer53", kBackToLfcMs))) {
    mirrorTick_.setHandler([this] { mirror(); });
    versionDelay_.setHandler([this] {
        // Each delay handler stops its own timer, so it acts once per start.
        versionDelay_.stop();
        select(kVersionItem);
    });
    resumeDelay_.setHandler([this] {
        resumeDelay_.stop();
        mirrorTick_.start();
    });
    lfcDelay_.setHandler([this] {
        lfcDelay_.stop();
        select(kLfcItem);
    });
    for (int i = 0; i < kLeCount; ++i) {
        auto& slider = log_.at(kSlider, i);
        slider.onScroll = [this, i] { sliderDragged(i); };
        slider.onChange = [this, i] { sliderReleased(i); };
    }
    log_.at(kHold).onClick = [this] {
        // Only a click applies Hold: a checked box disables every slider, and an unchecked one
        // enables them all.
        const bool free = log_.at(kHold).checked == 0;
        for (int i = 0; i < kLeCount; ++i) {
            log_.at(kSlider, i).enabled = free;
        }
    };
}

void PowerPanel::addControls(MainWindow& main) {
    forms::Form& log = main.form();
    for (int i = 0; i < kLeCount; ++i) {
        const int top = kFrameTop + i * kRowPitch;
        auto& frame = log.add(Kind::Frame, kFrame, i);
        // Frames start captioned "LFC", the selector's initial entry, until the mirror overwrites
        // them.
        frame.caption = kEntries[kLfcItem].caption;
        frame.visible = false;
        frame.setGeometry(kFrameLeft, top, kFrameWidth, kFrameHeight);

        auto& value = log.add(Kind::Label, kValue, i);
        value.container = &frame;
        value.alignment = forms::Alignment::Center;
        value.font.size = 12;
        value.font.bold = true;
        // The label leaves a margin of 60 on each side: 1335 - 120 = 1215 wide.
        value.setGeometry(60, 225, kFrameWidth - 120, 330);

        auto& slider = log.add(Kind::HScrollBar, kSlider, i);
        // Unlike the main window's vertical slider, min and max are in natural order, so larger
        // set-points sit to the right.
        slider.min = power_setpoints::kSliderMin;
        slider.max = power_setpoints::kSliderMax;
        slider.largeChange = 10;
        slider.value = 50;
        slider.visible = false;
        // Row i sits at 1580 + i·720. For example, the second engine's slider is at 2300.
        slider.setGeometry(kSliderLeft, kSliderTop + i * kRowPitch, kSliderWidth, kSliderHeight);
    }

    auto& option = log.add(Kind::Label, "LabelOption");
    option.caption = "Option";
    option.back = colours::kPaleBlue;
    option.visible = false;
    option.setGeometry(kFrameLeft, kOptionTop, kFrameWidth, 225);

    auto& selector = log.add(Kind::ComboBox, kSelector);
    for (const auto& entry : kEntries) {
        selector.addItem(entry.caption);
    }
    selector.dropDownList = true;
    selector.listIndex = kLfcItem;
    selector.text = kEntries[kLfcItem].caption;
    selector.visible = false;
    selector.setGeometry(kFrameLeft, kSelectorTop, kFrameWidth, 315);

    auto& hold = log.add(Kind::CheckBox, kHold);
    hold.caption = "Hold";
    hold.back = colours::kPaleBlue;
    hold.visible = false;
    hold.setGeometry(kSliderLeft, kSelectorTop, 1215, 255);
}

void PowerPanel::start() {
    mirrorTick_.start();
    // Timer51 switches the selector to "Version" after 250 ms.
    versionDelay_.start();
}

void PowerPanel::linkStarted() {
    select(kVersionItem);
    lfcDelay_.start();
}

void PowerPanel::showSetPoints() {
    // The file is read first, so the sliders show its current lines. Unreadable lines keep the
    // values in force.
    power_.readFile();
    for (int i = 0; i < kLeCount; ++i) {
        // Code moves the sliders: no Change, nothing is written.
        log_.at(kSlider, i).value = power_setpoints::clamped(channels_.PowerSetFile[at(i)]);
    }
}

void PowerPanel::select(int item) {
    auto& selector = log_.at(kSelector);
    selector.listIndex = item;
    // The mirror reads listIndex and copies this text into every frame caption on its next tick.
    selector.text = kEntries[item].caption;
}

void PowerPanel::mirror() {
    const auto& selector = log_.at(kSelector);
    const int item = selector.listIndex;
    // A listIndex outside the entries leaves the frames as they are.
    if (item < 0 || item >= static_cast<int>(std::size(kEntries))) {
        return;
    }
    for (int i = 0; i < kLeCount; ++i) {
        log_.at(kFrame, i).caption = selector.text;
        std::string shown = table_.cell(kEntries[item].column, i).caption;
        // Only the SHT column turns the kNoSensor value into "---". Other columns show it as it
        // stands.
        if (item == kShtItem && shown == std::to_string(kNoSensor)) {
            shown = "---";
        }
        log_.at(kValue, i).caption = shown;
    }
}

void PowerPanel::showSetting(int le) {
    log_.at(kFrame, le).caption = "PWin";
    // The "PWin" caption lasts until the resumed mirror writes the selector's text back.
    log_.at(kValue, le).caption = setting(log_.at(kSlider, le).value);
}

// The mirror comes back 5 s after the last movement.
void PowerPanel::pauseMirror() {
    mirrorTick_.stop();
    // Stopping before starting restarts the 5 s count, so the mirror waits for the last movement,
    // not the first.
    resumeDelay_.stop();
    resumeDelay_.start();
}

void PowerPanel::sliderDragged(int le) {
    showSetting(le);
    pauseMirror();
}

void PowerPanel::sliderReleased(int le) {
    // The setting is shown on release only once the link is started. The set-point is written
    // either way.
    if (channels_.LinkStarted == 1) {
        showSetting(le);
    }
    const int value = log_.at(kSlider, le).value;
    // Reading first keeps the other engines' lines, since writeFile rewrites the whole file.
    power_.readFile();
    channels_.PowerSetFile[at(le)] = static_cast<std::int16_t>(value);
    channels_.le[at(le)].LePowerSet = static_cast<Byte>(value);
    power_.writeFile();
    power_.refreshColumn();
    pauseMirror();
}

}  // namespace lec

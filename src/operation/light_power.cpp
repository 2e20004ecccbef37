/*
 * Drives the LE Power controls of the main window and keeps three copies of each engine's power
 * set-point in step: the LePowerSet byte, the PowerSetFile value and the line of ConsignePW.ini.
 * The constructor wires two timers. Timer47 ticks every 300 ms, enables the controls only while
 * the selected engine has its set-point loaded, and then runs the QTH rule. Timer55 greys "Set All
 * LE" again. Each writer reads the file, changes the values in force, writes every line back and
 * refreshes the "PWR in" column. litFrame loads a lit engine's set-point once per stay in phase 5.
 */
#include "operation/light_power.h"

#include <string>

#include "core/activity_log.h"
#include "core/le_table.h"
#include "core/power_setpoints.h"
#include "core/protocol.h"
#include "core/save_report.h"
#include "operation/qth_switching.h"

namespace lec {

namespace {
using forms::Kind;

constexpr const char* kSlider = "VScroll1";
constexpr const char* kValue = "LabelPowerValue";
constexpr const char* kSingle = "PWIndividuel";
constexpr const char* kSetAll = "CopiePWSlider";
constexpr const char* kGroup = "PWCollectif";

// The LE Power group, right of the detail area.
constexpr int kLeft = 10440;
constexpr int kTop = 3960;
}  // namespace

LightPower::LightPower(Context& context, QthSwitching& qth)
    : context_(context),
      qth_(qth),
      log_(context.log),
      channels_(context.channels),
      controlsTick_(log_.addTimer(context.platform.scheduler.createTimer("Timer47", kRuleMs))),
      setAllGreen_(
          log_.addTimer(context.platform.scheduler.createTimer("Timer55", kSetAllGreenMs))) {
    controlsTick_.setHandler([this] {
        enableControls();
        qth_.visibilityAndIdleRule();
    });
    setAllGreen_.setHandler([this] {
        log_.at(kSetAll).back = kLightGrey;
        // The handler stops its own timer, so each start of setAllGreen_ turns the button grey
        // once, 1.5 s later.
        setAllGreen_.stop();
    });
    auto& slider = log_.at(kSlider);
    slider.onChange = [this] { sliderMoved(); };
    slider.onScroll = [this] { sliderMoved(); };
    log_.at(kSingle).onClick = [this] { single(); };
    log_.at(kSetAll).onClick = [this] { setAll(); };
    log_.at("Label17").onClick = [this] {
        readFile();
        refreshColumn();
    };
}

void LightPower::addControls(MainWindow& main) {
    forms::Form& log = main.form();
    auto& title = log.add(Kind::Label, "LabelPower");
    title.caption = "LE Power";
    title.back = colours::kPaleBlue;
    title.setGeometry(kLeft, kTop, 1155, 255);

    auto& slider = log.add(Kind::VScrollBar, kSlider);
    // A vertical scroll bar has its min at the top, so min and max are swapped to put larger
    // set-points higher.
    slider.min = power_setpoints::kSliderMax;  // 130 at the top
    slider.max = power_setpoints::kSliderMin;
    slider.largeChange = 10;
    slider.value = 50;
    slider.enabled = false;
    slider.setGeometry(kLeft, kTop + 300, 255, 2415);

    auto& value = log.add(Kind::Label, kValue);
    // Matches the start value 50: the label always shows the slider value times ten.
    value.caption = "500";
    value.back = colours::kPaleBlue;
    value.font.size = 18;
    value.font.bold = true;
    value.setGeometry(kLeft + 360, kTop + 1200, 780, 495);

    struct Button {
        const char* name;
        const char* caption;
        Kind kind;
        Colour back;
    };
    const Button buttons[] = {
        {kSingle, "Single LE", Kind::CommandButton, colours::kButtonFace},
        {kSetAll, "Set All LE", Kind::CommandButton, kLightGrey},
        {kGroup, "Group LE", Kind::CheckBox, colours::kButtonFace},
    };
    // The three controls are stacked 420 apart, at tops 6780, 7200 and 7620.
    int top = kTop + 2820;
    for (const auto& b : buttons) {
        auto& control = log.add(b.kind, b.name);
        control.caption = b.caption;
        control.back = b.back;
        control.enabled = false;
        control.setGeometry(kLeft, top, 1155, 375);
        top += 420;
    }
}

void LightPower::enableControls() {
    // SelectedLe counts from 1. A value of 0, or one beyond kLeCount, gives an out-of-range index
    // and disables all four controls.
    const int selected = channels_.SelectedLe - 1;
    const bool loaded =
        selected >= 0 && selected < kLeCount && channels_.le[at(selected)].PowerSetLoaded == 1;
    for (const char* name : {kSlider, kSingle, kSetAll, kGroup}) {
        log_.at(name).enabled = loaded;
    }
}

void LightPower::setSlider(int value) {
    auto& slider = log_.at(kSlider);
    slider.value = value;
    log_.at(kValue).caption = std::to_string(value * 10);
}

void LightPower::sliderMoved() {
    log_.at(kValue).caption = std::to_string(log_.at(kSlider).value * 10);
    // Green on "Single LE" marks only a value just applied. Any slider movement clears it.
    log_.at(kSingle).back = colours::kButtonFace;
}

void LightPower::selected(int le) {
    readFile();
    setSlider(power_setpoints::clamped(channels_.PowerSetFile[at(le)]));
}

void LightPower::fileReadAtStartup() {
    for (int i = 0; i < kLeCount; ++i) {
        // This copy is the second fallback that setPointInForce tries for an engine whose line
        // later becomes unreadable.
        atStartup_[at(i)] = channels_.PowerSetFile[at(i)];
    }
    setSlider(power_setpoints::clamped(channels_.PowerSetFile[0]));
}

void LightPower::litFrame(int le) {
    auto& channel = channels_.le[at(le)];
    // The flag is set before the file is read. Later frames of the same stay are skipped even when
    // the read fails, so the warning is shown once.
    if (channel.LePhase != kPhaseLit || channel.PowerSetLoaded != 0) {
        return;
    }
    channel.PowerSetLoaded = 1;

    // Line by line: a damaged line costs its own engine its load, no other.
    const auto lines = power_setpoints::readEachLine(context_.platform.appFolder);
    // Every readable line refreshes PowerSetFile, not only this engine's. Unreadable lines keep
    // their previous values.
    for (int i = 0; i < kLeCount; ++i) {
        if (const auto& value = lines[at(i)]) {
            channels_.PowerSetFile[at(i)] = static_cast<std::int16_t>(*value);
        }
    }
    if (const auto& own = lines[at(le)]) {
        // Whatever a hand-edited file holds, a FADEC is sent a set-point in range.
        showSetPoint(le, power_setpoints::clamped(*own));
        return;
    }
    // A lit lamp never gets a 0 or another engine's value: it keeps the
    // set-point in force, and the user is told once for this stay in phase 5.
    const int kept = setPointInForce(le);
    // Comparing first leaves an unchanged set-point alone.
    if (kept != channel.LePowerSet) {
        showSetPoint(le, kept);
    }
    const std::string message = leText(le) + "  ConsignePW.ini unreadable: power set-point kept";
    context_.activityLog.WriteHisto(0, message);
    context_.platform.dialogs.message(" Warning!", message);
}

void LightPower::showSetPoint(int le, int setPoint) {
    // The table's "PWR in" cell changes only when storeByte returns true.
    if (storeByte(channels_.le[at(le)].LePowerSet, setPoint)) {
        context_.table.showPowerIn(le, setPoint);
    }
}

// The engine's last set-point of this run, else its line as the start-up
// read it, else the default: LePowerSet is 0 until an engine is given one.
int LightPower::setPointInForce(int le) const {
    // For example, if LePowerSet is still 0 and fails inRange, the start-up line is tried next,
    // and kDefault is used only when that fails too.
    for (const int candidate : {int{channels_.le[at(le)].LePowerSet}, atStartup_[at(le)]}) {
        if (power_setpoints::inRange(candidate)) {
            return candidate;
        }
    }
    return power_setpoints::kDefault;
}

void LightPower::single() {
    const int selected = channels_.SelectedLe - 1;
    if (selected < 0 || selected >= kLeCount) {
        return;
    }
    // The file is read first so that the other engines' lines, possibly written elsewhere, survive
    // the full rewrite in writeFile.
    readFile();
    const int value = log_.at(kSlider).value;
    channels_.PowerSetFile[at(selected)] = static_cast<std::int16_t>(value);
    channels_.le[at(selected)].LePowerSet = static_cast<Byte>(value);
    writeFile();
    refreshColumn();
    // The button stays green until the slider next moves.
    log_.at(kSingle).back = kGreen;
}

void LightPower::setAll() {
    // No read first here: every line is overwritten anyway.
    const int value = log_.at(kSlider).value;
    for (int i = 0; i < kLeCount; ++i) {
        channels_.PowerSetFile[at(i)] = static_cast<std::int16_t>(value);
        channels_.le[at(i)].LePowerSet = static_cast<Byte>(value);
    }
    writeFile();
    refreshColumn();
    log_.at(kSetAll).back = kGreen;
    setAllGreen_.start();
}

void LightPower::refreshColumn() {
    power_setpoints::showColumn(context_.table, channels_);
}

void LightPower::readFile() {
    // Only the first failed read of a run is logged, because damageLogged_ is never cleared.
    if (!power_setpoints::loadKeeping(channels_, context_.platform.appFolder) && !damageLogged_) {
        damageLogged_ = true;
        context_.activityLog.WriteHisto(
            0, std::string(power_setpoints::kFileName) +
                   " could not be read whole: the set-points in force were kept");
    }
}

// All six lines from the values in force, whatever the file held.
void LightPower::writeFile() {
    if (!power_setpoints::save(channels_, context_.platform.appFolder)) {
        // The values in memory stay as set. Only the file lags behind them.
        reportSaveFailure(context_, power_setpoints::kFileName);
    }
}

}  // namespace lec

#include "operation/qth_switching.h"

#include "core/protocol.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "operation/qth_start_file.h"
#include "platform/text_file.h"

namespace lec {

namespace {
// Where the button stands on the main window.
constexpr int kLeft = 4890;
constexpr int kTop = 120;
constexpr int kWidth = 1215;
constexpr int kHeight = 375;
}  // namespace

QthSwitching::QthSwitching(Context& context)
    : context_(context),
      log_(context.log),
      channels_(context.channels),
      restoreDelay_(log_.addTimer(context.platform.scheduler.createTimer("Timer15", kRestoreMs))) {
    restoreDelay_.setHandler([this] { restore(); });
    log_.at(kButton).onClick = [this] { clicked(); };
}

void QthSwitching::addButton(forms::Form& log) {
    auto& button = log.add(forms::Kind::CommandButton, kButton);
    button.caption = "QTH-Start";
    button.visible = false;
    button.setGeometry(kLeft, kTop, kWidth, kHeight);
}

// The colour follows the activated engines, the file the colour: with no
// engine activated a click only toggles the caption.
void QthSwitching::clicked() {
    const bool on = channels_.QthButtonOn == 0;
    auto& button = log_.at(kButton);
    const auto& activated = context_.settings.settings().LeActivated;
    for (int i = 0; i < kLeCount; ++i) {
        if (activated[at(i)] == 0) {
            continue;
        }
        auto& le = channels_.le[at(i)];
        if (le.LePortOpen == 1) {
            le.LeQthCommand = on ? 1 : 0;
        }
        button.back = on ? kOnOrange : colours::kButtonFace;
    }
    if (button.back == (on ? kOnOrange : colours::kButtonFace)) {
        writeFile(on);
    }
    button.caption = on ? "QTH-Stop" : "QTH-Start";
    channels_.QthButtonOn = on ? 1 : 0;
}

// A file gone or unreadable by now changes nothing.
void QthSwitching::restore() {
    restoreDelay_.stop();
    const auto lines = textfile::readLines(
        textfile::join(context_.platform.appFolder, std::string(qth_start_file::kFileName)));
    const auto on = lines ? qth_start_file::read(*lines) : std::nullopt;
    if (!on || !*on) {
        return;
    }
    showButton(true);
    log_.at(kButton).visible = true;
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].LeQthCommand = 1;
    }
}

void QthSwitching::switchOffForStop() {
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].LeQthCommand = 0;
    }
    showButton(false);
    writeFile(false);
}

void QthSwitching::releaseButton() {
    log_.at(kButton).caption = "QTH-Start";
    channels_.QthButtonOn = 0;
}

void QthSwitching::showButton(bool on) {
    auto& button = log_.at(kButton);
    button.caption = on ? "QTH-Stop" : "QTH-Start";
    button.back = on ? kOnOrange : colours::kButtonFace;
    channels_.QthButtonOn = on ? 1 : 0;
}

void QthSwitching::writeFile(bool on) {
    if (!qth_start_file::write(context_.platform.appFolder, on)) {
        reportSaveFailure(context_, qth_start_file::kFileName);
    }
}

bool QthSwitching::qthOptionTicked() const {
    return context_.settings.settings().QthOption != 0;
}

void QthSwitching::visibilityAndIdleRule() {
    auto& button = log_.at(kButton);
    const int selected = channels_.SelectedLe - 1;
    if (selected < 0 || selected >= kLeCount) {
        return;
    }
    const LeChannel& le = channels_.le[at(selected)];
    button.visible = le.PowerSetLoaded == 1 && qthOptionTicked();
    // Above the user level the selected engine's phase decides: hidden while
    // it is off or resting, shown while it is lit, as it was otherwise.
    if (channels_.AccessLevel != 0) {
        const bool off = le.LePhase == kPhaseOff || le.LePhase == kPhaseRest;
        if (!qthOptionTicked() || off) {
            button.visible = false;
        } else if (le.LePhase == kPhaseLit) {
            button.visible = true;
        }
    }
    // With every engine off nothing may keep a relay on (no alarm can hold
    // one then; the hardware tests hold the rule off); the button and the file
    // keep what the user chose.
    bool allOff = true;
    for (int i = 0; i < kLeCount; ++i) {
        allOff = allOff && channels_.le[at(i)].LePhase == kPhaseOff;
    }
    if (channels_.HwTestActive == 0 && allOff) {
        for (int i = 0; i < kLeCount; ++i) {
            channels_.le[at(i)].LeQthCommand = 0;
        }
        channels_.alarmRelays.switchAllOff();
    }
}

}  // namespace lec

#include "maintenance/hardware_tests_window.h"

#include <string>

#include "core/protocol.h"
#include "core/quit_timers.h"
#include "forms/user_actions.h"
#include "maintenance/fadec_param_window.h"
#include "operation/engine_control.h"

namespace lec {

namespace {

// `LeMode` values of the motor and fan test (slot 31).
constexpr Byte kTestAllOff = 0;

}  // namespace

HardwareTestsWindow::HardwareTestsWindow(Context& context, EngineControl& engines,
                                         FadecParamWindow& paramWindow)
    : context_(context),
      form_(context.forms.create("TestsMateriel")),
      channels_(context.channels),
      engines_(engines),
      paramWindow_(paramWindow),
      portColoursTick_(
          form_.addTimer(context.platform.scheduler.createTimer("Timer1", kPortColoursMs))) {
    build();
    wireControls();
    context.quitTimers.add(portColoursTick_);
    if (forms::Control* menu = context.log.find("mnuTestMateriel")) {
        menu->onClick = [this] { open(); };
    }
}

void HardwareTestsWindow::wireControls() {
    portColoursTick_.setHandler([this] { portColours(); });
    for (int le = 0; le < kLeCount; ++le) {
        auto& option = *engineOptions_[at(le)];
        option.onClick = [this, le] { chooseLe(le); };
        option.onMouse = [this](forms::MouseAction action, forms::MouseButton, int, int) {
            if (action == forms::MouseAction::Move) {
                pointerOverEngines();
            }
        };
    }
    for (int k = 0; k < static_cast<int>(testOptions_.size()); ++k) {
        testOptions_[at(k)]->onClick = [this, k] { testChosen(k); };
    }
    check1_->onClick = [this] { qthRelayClicked(); };
    check2_->onClick = [this] { alarmRelayClicked(); };
    form_.onLoad = [this] { onLoad(); };
    form_.onUnload = [this] { onUnload(); };
}

int HardwareTestsWindow::selected() const {
    const int s = channels_.SelectedLe - 1;
    return s >= 0 && s < kLeCount ? s : -1;
}

void HardwareTestsWindow::open() {
    const int s = selected();
    if (s < 0) {
        return;
    }
    if (channels_.le[at(s)].LePhase != kPhaseOff) {
        context_.platform.dialogs.message(" Warning!", kPhaseMessage, BoxIcon::Critical);
        return;
    }
    form_.show();  // a window already open keeps its state
}

// The window opens on the engine selected on the main window, which its
// tests act on, with the controls its port allows.
void HardwareTestsWindow::onLoad() {
    const int s = selected();
    for (int le = 0; le < kLeCount; ++le) {
        engineOptions_[at(le)]->checked = le == s ? 1 : 0;
    }
    for (std::size_t k = 0; k < testOptions_.size(); ++k) {
        testOptions_[k]->checked = k == 0 ? 1 : 0;
    }
    check1_->checked = 0;
    check2_->checked = 0;
    qthRelayLe_ = -1;
    alarmRelayLe_ = -1;
    enableTests(s >= 0 && channels_.le[at(s)].LePortOpen == 1);
    for (forms::Control* line : speedLines_) {
        line->caption.clear();
    }
    portColours();
    portColoursTick_.start();
}

// Closing (and Quit): lines empty, relays and test of the selected engine
// off, the idle rule back in force.
void HardwareTestsWindow::onUnload() {
    for (forms::Control* line : speedLines_) {
        line->caption.clear();
    }
    forms::assignChecked(*check1_, 0);
    forms::assignChecked(*check2_, 0);
    // Every engine: the one tested may no longer be the selected one.
    for (int le = 0; le < kLeCount; ++le) {
        testOff(le);
    }
    portColoursTick_.stop();
    channels_.HwTestActive = 0;
}

void HardwareTestsWindow::portColours() {
    for (int le = 0; le < kLeCount; ++le) {
        engineOptions_[at(le)]->back =
            channels_.le[at(le)].LePortOpen == 1 ? kPortOpen : kPortClosed;
    }
}

void HardwareTestsWindow::enableTests(bool on) {
    for (forms::Control* option : testOptions_) {
        option->enabled = on;
    }
    check1_->enabled = on;
    check2_->enabled = on;
}

void HardwareTestsWindow::chooseLe(int le) {
    // A ticked relay box is unticked as by the user: its relay goes off.
    forms::assignChecked(*check1_, 0);
    forms::assignChecked(*check2_, 0);
    portColours();
    enableTests(channels_.le[at(le)].LePortOpen == 1);
    // Selected as on the main window, so that the parameter window never
    // shows one engine's table under another's number.
    engines_.select(le);
    paramWindow_.form().at("Label64").caption = "LP Selected : " + std::to_string(le + 1);
}

void HardwareTestsWindow::pointerOverEngines() {
    for (int le = 0; le < kLeCount; ++le) {
        testOff(le);
    }
    for (std::size_t k = 0; k < testOptions_.size(); ++k) {
        testOptions_[k]->checked = k == 0 ? 1 : 0;
    }
}

void HardwareTestsWindow::testChosen(int mode) {
    if (const int s = selected(); s >= 0) {
        channels_.le[at(s)].LeMode = static_cast<Byte>(mode);
    }
}

void HardwareTestsWindow::testOff(int le) {
    auto& mode = channels_.le[at(le)].LeMode;
    if (mode != kModeRequest) {
        mode = kTestAllOff;
    }
}

// A ticked box acts on the selected engine; unticked, on the engine it was
// ticked for, whichever engine is selected by then. The engine's index, or -1
// when there is none.
int HardwareTestsWindow::relayClicked(const forms::Control& box, int& switchedLe) {
    channels_.HwTestActive = 1;
    const int le = box.checked == 1 || switchedLe < 0 ? selected() : switchedLe;
    if (le >= 0) {
        switchedLe = box.checked == 1 ? le : -1;
    }
    return le;
}

void HardwareTestsWindow::qthRelayClicked() {
    if (const int le = relayClicked(*check1_, qthRelayLe_); le >= 0) {
        channels_.le[at(le)].LeQthCommand = check1_->checked == 1 ? 1 : 0;
    }
}

// Like the QTH box, the alarm box holds the idle rule off: a relay ticked by
// the technician stays on while all engines are off. Unticked, it lets its
// hold go; an alarm that holds the same relay keeps it on.
void HardwareTestsWindow::alarmRelayClicked() {
    const int le = relayClicked(*check2_, alarmRelayLe_);
    if (le < 0) {
        return;
    }
    if (check2_->checked == 1) {
        channels_.alarmRelays.hold(RelayHolder::HardwareTest, le);
    } else {
        channels_.alarmRelays.release(RelayHolder::HardwareTest, le);
    }
}

}  // namespace lec

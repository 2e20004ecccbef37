#include "operation/engine_control.h"

#include "core/activity_log.h"
#include "core/confirmation_window.h"
#include "core/main_window.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "maintenance/fadec_param_window.h"
#include "maintenance/le_settings_window.h"
#include "operation/light_power.h"
#include "operation/qth_switching.h"
#include "operation/start_test_box.h"
#include "operation/stop_all.h"
#include "platform/surface.h"
#include "platform/text_file.h"
#include "records/error_codes.h"

namespace lec {

namespace {

constexpr const char* kGraphClearTimers[kLeCount] = {"Timer5",  "Timer7",  "Timer17",
                                                     "Timer19", "Timer27", "Timer29"};
constexpr int kGraphClearMs = 30;
// Where the chart of a freshly started engine begins drawing.
constexpr int kGraphStartColumn = 6;

// Parameter rows kept at a start.
constexpr int kRowZ1 = 18;
constexpr int kRowZ2 = 19;
constexpr int kRowZ3 = 20;
constexpr int kRowGraphRef24 = 24;
constexpr int kRowGraphRef27 = 27;
constexpr int kRowMaxSht = 28;
constexpr int kRowGraphRef29 = 29;

struct MenuCaption {
    const char* menu;
    const char* caption;
};
// The alarm entries without their alarm marks.
constexpr MenuCaption kAlarmMenus[] = {
    {"mnuAlarmHalogen", "QTH-Lamps"},
    {"mnuAlarmPlateau", "SHT (FADEC and PC)"},
    {"mnuAlarmLFC", "LFC"},
    {"mnuStopAlarm", "Stop Alarm"},
};

}  // namespace

EngineControl::EngineControl(Context& context, FadecParamWindow& paramWindow,
                             StopAllSequencer& stopAll, QthSwitching& qth, LightPower& lightPower)
    : context_(context),
      log_(context.log),
      channels_(context.channels),
      orders_(context.orders),
      paramWindow_(paramWindow),
      stopAll_(stopAll),
      qth_(qth),
      lightPower_(lightPower),
      reads_(context),
      rest_(context.log, context.platform, context.channels),
      testBox_(std::make_unique<StartTestBox>(context, *this)) {
    createTimers();
    wireControls();
    for (Timer* timer : {startAll_, captions_, &reads_.limitTimer()}) {
        context.quitTimers.add(*timer);
    }
}

EngineControl::~EngineControl() = default;

void EngineControl::createTimers() {
    auto& scheduler = context_.platform.scheduler;
    startAll_ = &log_.addTimer(scheduler.createTimer("Timer14", 1000, [this] { startAllTick(); }));
    captions_ =
        &log_.addTimer(scheduler.createTimer("Timer61", 500, [this] { refreshButtonCaptions(); }));
    for (int i = 0; i < kLeCount; ++i) {
        Timer& clear =
            log_.addTimer(scheduler.createTimer(kGraphClearTimers[i], kGraphClearMs, [this, i] {
                channel(i).LeGraphColumn = kGraphStartColumn;
                if (forms::Control* chart = log_.find(kChartPictures[i]);
                    chart != nullptr && chart->surface != nullptr) {
                    chart->surface->clear(colours::kBlack);
                }
                graphClears_[at(i)]->stop();
            }));
        graphClears_[at(i)] = &clear;
    }
    // Always ticking; it acts only after a right-click on a per-LE button.
    captions_->start();
}

void EngineControl::wireControls() {
    const auto onRight = [](std::function<void()> action) {
        return [action = std::move(action)](forms::MouseAction what, forms::MouseButton button, int,
                                            int) {
            if (what == forms::MouseAction::Down && button == forms::MouseButton::Right) {
                action();
            }
        };
    };
    for (int i = 0; i < kLeCount; ++i) {
        cell("Label26", i).onClick = [this, i] { select(i); };
        auto& start = cell("Label27", i);
        start.onClick = [this, i] { startClicked(i); };
        start.onMouse = onRight([this] { askStartAll(); });
        auto& stop = cell("Label28", i);
        stop.onClick = [this, i] { stopClicked(i); };
        stop.onMouse = onRight([this] { askStopAll(); });
        if (forms::Control* button = log_.find("ComOperStartLE" + std::to_string(i + 1))) {
            button->onClick = [this, i] { buttonClicked(i); };
            button->onMouse = onRight([this] { buttonRightClicked(); });
        }
    }
}

// --- Selection ---

void EngineControl::select(int le) {
    for (int i = 0; i < kLeCount; ++i) {
        cell("Label26", i).back = i == le ? MainWindow::kSelectedGreen : colours::kButtonFace;
        cell("Label27", i).visible = i == le;
        cell("Label28", i).visible = i == le;
        if (forms::Control* chart = log_.find(kChartPictures[i])) {
            chart->visible = i == le && channels_.AccessLevel != 0;
        }
    }
    channels_.SelectedLe = static_cast<Byte>(le + 1);
    paramWindow_.selectionChanged();
    log_.at("Label66").caption = "Selected LE = " + std::to_string(le + 1);
    lightPower_.selected(le);
}

// --- Start and stop from the LE table ---

void EngineControl::startClicked(int le) {
    cell("Label27", le).back = EngineOrders::kLightBlue;
    resetAlarmMenus();
    testBox_->open();
    channel(le).TestMember = 1;
    if (channels_.TestChoice == 0) {
        // Only the first start of the run waits: later ones use the answer
        // the box keeps.
        awaitingAnswer_.push_back(le);
        return;
    }
    startAfterAnswer(le);
}

void EngineControl::testBoxAnswered() {
    const std::vector<int> waiting = std::move(awaitingAnswer_);
    awaitingAnswer_.clear();
    for (int le : waiting) {
        startAfterAnswer(le);
    }
}

void EngineControl::startAfterAnswer(int le) {
    if (channels_.TestChoice == 2) {
        return;
    }
    rest_.showIdle(le);
    startReset(/*allErrorFlags=*/false);
    loadAlarmWindows();
    closeLeSettings();
    auto& c = channel(le);
    if (!portOpen(le)) {
        warn("Com Port not enabled");
        return;
    }
    // Refused without a word: the Start label stays light blue.
    if (c.LeSynchro != kSynchroReady || c.LePhase != kPhaseOff) {
        return;
    }
    c.LeSyncRetries = 0;
    const auto pending = orders_.reserveStart(le);
    reads_.request(
        le, [this, pending](ParameterRead::Outcome o) { startLabelRead(o, pending); },
        [this, pending] {
            const auto& c = channel(pending.le);
            return portOpen(pending.le) && c.LeSynchro == kSynchroReady && c.LePhase == kPhaseOff &&
                   orders_.stillWanted(pending);
        });
}

void EngineControl::startLabelRead(ParameterRead::Outcome outcome,
                                   EngineOrders::PendingStart pending) {
    // A stop given while the read went on has the last word.
    if (outcome != ParameterRead::Outcome::Read || !orders_.stillWanted(pending)) {
        return;
    }
    const int le = pending.le;
    keepParameters(le, Keep::All);
    graphClear(le);
    orders_.start(pending, {.reloadSetPoint = true, .cells = OrderCells::Shown});
    record(leText(le) + "  Starting LE ");
    channel(le).LogHeaderWritten = 0;
}

void EngineControl::stopClicked(int le) {
    if (portOpen(le)) {
        orders_.stop(le, {.reloadSetPoint = true, .cells = OrderCells::Shown});
        record(leText(le) + "  Off LE ");
    } else {
        warn("COMx unactivated");
    }
    qth_.switchOffForStop();
}

// --- The per-LE start buttons ---

void EngineControl::buttonClicked(int le) {
    channels_.ButtonRightClick = 0;
    auto& c = channel(le);
    if (c.LeButtonOn == 1) {
        showButton(le, false);
        if (!portOpen(le)) {
            warn("COMx unactivated");
            return;
        }
        orders_.stop(le, {.reloadSetPoint = true, .cells = OrderCells::Unchanged});
        // Only the QTH button's state: the relays stay as they are.
        qth_.releaseButton();
        // LE-4's record has always ended in a parenthesis; kept as it reads.
        record(leText(le) + (le == 3 ? "  OFF LE (" : "  OFF LE "));
        return;
    }
    if (!portOpen(le)) {
        warn("Com Port not enabled");
        return;
    }
    if (c.LePhase != kPhaseOff) {
        return;
    }
    showButton(le, true);
    c.LeSyncRetries = 0;
    const auto pending = orders_.reserveStart(le);
    reads_.request(
        le, [this, pending](ParameterRead::Outcome o) { buttonRead(o, pending); },
        [this, pending] {
            const int le = pending.le;
            return channel(le).LeButtonOn == 1 && portOpen(le) &&
                   channel(le).LePhase == kPhaseOff && orders_.stillWanted(pending);
        });
}

void EngineControl::buttonRead(ParameterRead::Outcome outcome, EngineOrders::PendingStart pending) {
    const int le = pending.le;
    auto& c = channel(le);
    if (outcome != ParameterRead::Outcome::Read || !orders_.stillWanted(pending) ||
        c.LeButtonOn != 1) {
        // No start order follows: the button must not offer a stop.
        if (c.LeButtonOn == 1) {
            showButton(le, false);
        }
        return;
    }
    keepParameters(le, Keep::ShtOnly);
    graphClear(le);
    orders_.start(pending, {.reloadSetPoint = true, .cells = OrderCells::Unchanged});
    record(leText(le) + "  Start LE ");
}

void EngineControl::buttonRightClicked() {
    channels_.ButtonRightClick = 1;
    if (channels_.AllToggle == 1) {
        channels_.AllToggle = 0;
        askStopAll();
    } else {
        askStartAllFrom(/*fromButton=*/true);
    }
}

void EngineControl::showButton(int le, bool on) {
    channel(le).LeButtonOn = on ? 1 : 0;
    paintButton(le, on);
}

void EngineControl::paintButton(int le, bool offersStop) {
    if (forms::Control* button = log_.find("ComOperStartLE" + std::to_string(le + 1))) {
        button->caption = (offersStop ? "STOP LE-" : "START LE-") + std::to_string(le + 1);
        button->back = offersStop ? kButtonOnGreen : colours::kButtonFace;
    }
}

// --- Shared steps ---

void EngineControl::showFullPower() {
    lightPower_.showFullPower();
}

void EngineControl::graphClear(int le) {
    graphClears_[at(le)]->start();
}

void EngineControl::startReset(bool allErrorFlags) {
    if (allErrorFlags) {
        context_.errorCodes.resetAllReported();
    } else {
        context_.errorCodes.resetReported(channels_.SelectedLe - 1);
    }
    for (int i = 0; i < kLeCount; ++i) {
        auto& c = channel(i);
        c.FadecShtLatch = 0;
        c.LfcLatch = 0;
        c.StartLogged = 0;
        c.StopLogged = 0;
        c.StopAlarmLatch = 0;
    }
    channels_.QthChannelLatch.fill(0);
    channels_.ShtPcLatch = 0;
}

void EngineControl::loadAlarmWindows() {
    if (loadAlarmWindows_) {
        loadAlarmWindows_();
    }
}

void EngineControl::closeLeSettings() {
    if (leSettings_ != nullptr) {
        leSettings_->closeForStart();
    }
}

void EngineControl::resetAlarmMenus() {
    for (const auto& [menu, caption] : kAlarmMenus) {
        if (forms::Control* entry = log_.find(menu)) {
            entry->caption = caption;
        }
    }
}

// Each kept value is the row modulo 100: the last two characters of the
// row's line in the Read LE Settings list.
void EngineControl::keepParameters(int le, Keep keep) {
    if (leSettings_ != nullptr) {
        leSettings_->refill(le);
    }
    const auto row = [&](int k) {
        return static_cast<Byte>(channels_.LeParam[at(k)][at(le)] % 100);
    };
    auto& c = channel(le);
    c.LeMaxSht = row(kRowMaxSht);
    c.LeMaxShtKnown = 1;
    if (keep == Keep::ShtOnly) {
        return;
    }
    c.LeGraphRef24 = row(kRowGraphRef24);
    c.LeGraphRef27 = row(kRowGraphRef27);
    c.LeGraphRef29 = row(kRowGraphRef29);
    if (keep == Keep::All) {
        c.LeZ1 = row(kRowZ1);
        c.LeZ2 = row(kRowZ2);
        c.LeZ3 = row(kRowZ3);
    }
}

bool EngineControl::portOpen(int le) const {
    return channels_.le[at(le)].LePortOpen == 1;
}

bool EngineControl::activated(int le) const {
    return context_.settings.settings().LeActivated[at(le)] != 0;
}

void EngineControl::record(const std::string& message) {
    context_.activityLog.WriteHisto(0, message);
}

void EngineControl::warn(const std::string& text) {
    context_.platform.dialogs.message(" Warning!", text, BoxIcon::Warning);
}

}  // namespace lec

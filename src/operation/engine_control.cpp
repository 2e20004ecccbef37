#include "operation/engine_control.h"

#include "core/activity_log.h"
#include "core/confirmation_window.h"
#include "core/fadec_param_table.h"
#include "core/le_table.h"
#include "core/main_window.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "operation/light_power.h"
#include "operation/qth_switching.h"
#include "operation/start_test_box.h"
#include "operation/stop_all.h"
#include "platform/surface.h"
#include "platform/text_file.h"
#include "records/error_codes.h"
#include "records/trend_charts.h"

namespace lec {

EngineControl::EngineControl(Context& context, StartClears& startClears,
                             SelectionListener& selection, StopAllSequencer& stopAll,
                             QthSwitching& qth, LightPower& lightPower, TrendCharts& charts,
                             Thermometer& thermometer)
    : context_(context),
      log_(context.log),
      channels_(context.channels),
      orders_(context.orders),
      startClears_(startClears),
      selection_(selection),
      stopAll_(stopAll),
      qth_(qth),
      lightPower_(lightPower),
      charts_(charts),
      thermometer_(thermometer),
      reads_(context),
      rest_(context.log, context.table, context.platform, context.channels),
      testBox_(std::make_unique<StartTestBox>(context, *this, charts)) {
    createTimers();
    wireControls();
    for (Timer* timer : {startAll_, captions_}) {
        context.quitTimers.add(*timer);
    }
}

EngineControl::~EngineControl() = default;

void EngineControl::createTimers() {
    auto& scheduler = context_.platform.scheduler;
    startAll_ = &log_.addTimer(scheduler.createTimer("Timer14", 1000, [this] { startAllTick(); }));
    captions_ =
        &log_.addTimer(scheduler.createTimer("Timer61", 500, [this] { refreshButtonCaptions(); }));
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
        context_.table.nameCell(i).onClick = [this, i] { select(i); };
        auto& start = context_.table.startCell(i);
        start.onClick = [this, i] { startClicked(i); };
        start.onMouse = onRight([this] { askStartAll(); });
        auto& stop = context_.table.stopCell(i);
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
    context_.table.select(le);
    for (int i = 0; i < kLeCount; ++i) {
        if (forms::Control* chart = log_.find(kChartPictures[i])) {
            chart->visible = i == le && channels_.AccessLevel != 0;
        }
    }
    channels_.SelectedLe = static_cast<Byte>(le + 1);
    selection_.selectionChanged();
    log_.at("Label66").caption = "Selected LE = " + std::to_string(le + 1);
    lightPower_.selected(le);
}

// --- Start and stop from the LE table ---

// The route of a Start click: the test box's answer, the checks, the
// parameter read, then the order, each step only while the start is still
// wanted (a stop of the engine or a stop-all pass voids it on the way).
void EngineControl::startClicked(int le) {
    context_.table.showStartAsked(le);
    startClears_.clearMarks();
    testBox_->open();
    orders_.joinCycle(le);
    afterTestBoxAnswer(orders_.reserveStart(le), [this](Pending pending) {
        const int le = pending.le;
        if (channels_.TestChoice == 2) {
            return;
        }
        rest_.showIdle(le);
        startReset(StartClears::ErrorFlags::SelectedLe);
        closeLeSettings();
        if (!portOpen(le)) {
            warn("Com Port not enabled");
            return;
        }
        // Refused without a word: the Start label stays light blue.
        if (!readyToStart(le)) {
            return;
        }
        channel(le).LeSyncRetries = 0;
        readForStart(
            pending, [this, le] { return portOpen(le) && readyToStart(le); },
            [this](Pending pending) {
                const int le = pending.le;
                keepParameters(le, Keep::All);
                charts_.clearForStart(le);
                orders_.start(pending, {.reloadSetPoint = true, .cells = OrderCells::Shown});
                record(leText(le) + "  Starting LE ");
                channel(le).LogHeaderWritten = 0;
            });
    });
}

// Only the first start of the run waits: later ones use the answer the box
// keeps.
void EngineControl::afterTestBoxAnswer(Pending pending, std::function<void(Pending)> then) {
    if (channels_.TestChoice == 0) {
        awaitingAnswer_.emplace_back(pending, std::move(then));
        return;
    }
    then(pending);
}

void EngineControl::testBoxAnswered() {
    auto waiting = std::move(awaitingAnswer_);
    awaitingAnswer_.clear();
    for (auto& [pending, then] : waiting) {
        // A stop given while the box waited has the last word for its engine.
        if (orders_.stillWanted(pending)) {
            then(pending);
        }
    }
}

void EngineControl::readForStart(Pending pending, std::function<bool()> stillPossible,
                                 std::function<void(Pending)> then, std::function<void()> dropped) {
    reads_.request(
        pending.le,
        [this, pending, then = std::move(then),
         dropped = std::move(dropped)](ParameterRead::Outcome outcome) {
            // A stop given while the read went on has the last word.
            if (outcome == ParameterRead::Outcome::Read && orders_.stillWanted(pending)) {
                then(pending);
            } else if (dropped) {
                dropped();
            }
        },
        [this, pending, stillPossible = std::move(stillPossible)] {
            return orders_.stillWanted(pending) && stillPossible();
        });
}

void EngineControl::stopClicked(int le) {
    if (portOpen(le)) {
        orders_.stop(le, {.reloadSetPoint = true, .cells = OrderCells::Shown}, StopBy::User);
        record(leText(le) + "  Off LE ");
    } else {
        orders_.stopRefused(le);
        warn("COMx unactivated");
    }
    qth_.switchOffForStop();
}

// --- The per-LE start buttons ---

void EngineControl::buttonClicked(int le) {
    channels_.ButtonRightClick = 0;
    if (channel(le).LeButtonOn == 1) {
        showButton(le, false);
        if (!portOpen(le)) {
            orders_.stopRefused(le);
            warn("COMx unactivated");
            return;
        }
        orders_.stop(le, {.reloadSetPoint = true, .cells = OrderCells::Unchanged}, StopBy::User);
        // Only the QTH button's state: the relays stay as they are.
        qth_.releaseButton();
        // LE-4's record has always ended in a parenthesis; kept as it reads.
        record(leText(le) + (le == 3 ? "  OFF LE (" : "  OFF LE "));
        return;
    }
    buttonStart(le);
}

// The per-LE button's start: no test box, no start reset, the Start and Stop
// cells left as they are.
void EngineControl::buttonStart(int le) {
    if (!portOpen(le)) {
        warn("Com Port not enabled");
        return;
    }
    if (channel(le).LePhase != kPhaseOff) {
        return;
    }
    showButton(le, true);
    channel(le).LeSyncRetries = 0;
    readForStart(
        orders_.reserveStart(le),
        [this, le] {
            return channel(le).LeButtonOn == 1 && portOpen(le) && channel(le).LePhase == kPhaseOff;
        },
        [this](Pending pending) {
            const int le = pending.le;
            if (channel(le).LeButtonOn != 1) {
                return;
            }
            keepParameters(le, Keep::ShtOnly);
            charts_.clearForStart(le);
            orders_.start(pending, {.reloadSetPoint = true, .cells = OrderCells::Unchanged});
            record(leText(le) + "  Start LE ");
        },
        [this, le] {
            // No start order follows: the button must not offer a stop.
            if (channel(le).LeButtonOn == 1) {
                showButton(le, false);
            }
        });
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

void EngineControl::startReset(StartClears::ErrorFlags errors) {
    startClears_.clearForStart(errors);
    for (int i = 0; i < kLeCount; ++i) {
        channel(i).StartLogged = 0;
        channel(i).StopLogged = 0;
    }
}

void EngineControl::closeLeSettings() {
    reads_.closeViewForStart();
}

// Each kept value is the row modulo 100: the last two characters of the
// row's line in the Read LE Settings list.
void EngineControl::keepParameters(int le, Keep keep) {
    reads_.showRead(le);
    const auto row = [&](int k) {
        return static_cast<Byte>(channels_.LeParam[at(k)][at(le)] % 100);
    };
    auto& c = channel(le);
    c.LeMaxSht = row(fadec_param::kRowMaxSht);
    c.LeMaxShtKnown = 1;
    if (keep == Keep::ShtOnly) {
        return;
    }
    c.LeGraphRef24 = row(fadec_param::kRowGraphRef24);
    c.LeGraphRef27 = row(fadec_param::kRowGraphRef27);
    c.LeGraphRef29 = row(fadec_param::kRowGraphRef29);
    if (keep == Keep::All) {
        c.LeZ1 = row(fadec_param::kRowZ1);
        c.LeZ2 = row(fadec_param::kRowZ2);
        c.LeZ3 = row(fadec_param::kRowZ3);
    }
}

bool EngineControl::portOpen(int le) const {
    return channels_.le[at(le)].LePortOpen == 1;
}

bool EngineControl::readyToStart(int le) const {
    const auto& c = channels_.le[at(le)];
    return c.LeSynchro == kSynchroReady && c.LePhase == kPhaseOff;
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

// START All and STOP All: the questions, the two one-engine-a-second passes
// and the per-LE buttons' caption refresh that follows a right-click on them.

#include "core/protocol.h"
#include "link/thermometer.h"
#include "operation/engine_control.h"
#include "operation/stop_all.h"
#include "records/question_window.h"
#include "records/trend_charts.h"

namespace lec {

void EngineControl::askStartAll() {
    for (int i = 0; i < kLeCount; ++i) {
        channel(i).LeSyncRetries = 0;
    }
    askStartAllFrom(/*fromButton=*/false);
}

void EngineControl::askStartAllFrom(bool fromButton) {
    // The reset holds whatever the answer.
    startReset(StartClears::ErrorFlags::AllLe);
    startClears_.clearMarks();
    context_.question.ask(" Warning!", "START All LE", /*modal=*/true,
                          [this, fromButton](bool yes) {
                              if (yes) {
                                  for (int i = 0; i < kLeCount; ++i) {
                                      if (activated(i)) {
                                          channel(i).PowerSetLoaded = 0;
                                          channel(i).LogHeaderWritten = 0;
                                      }
                                  }
                                  orders_.startAllBegins();
                                  startAll_->start();
                              } else {
                                  channels_.ButtonRightClick = 0;
                              }
                              if (fromButton) {
                                  channels_.AllToggle = 1;
                              }
                          });
}

void EngineControl::askStopAll() {
    context_.question.ask(" Warning!", "STOP All LE", /*modal=*/true, [this](bool yes) {
        if (yes) {
            stopAll_.start();
        }
    });
}

// One engine a tick, LE-1 first. An engine that is not back in phase 0 holds
// the pass, and so does any parameter read in progress: the pass never has
// two reads going and starts at most one engine a tick.
void EngineControl::startAllTick() {
    closeLeSettings();
    // A stop-all pass (STOP All or an alarm) begun since has the last word:
    // the engines it stops stay stopped.
    if (!orders_.startAllGoesOn()) {
        startAll_->stop();
        orders_.startAllEnded();
        channels_.StartAllCursor = 0;
        return;
    }
    const int k = channels_.StartAllCursor;
    // An engine the user has stopped since the answer is passed over.
    if (k < kLeCount && !reads_.busy() && !orders_.startAllWants(k)) {
        startAllNext();
    } else if (!reads_.busy() && k < kLeCount && channel(k).LePhase == kPhaseOff) {
        const auto pending = orders_.reserveStart(k);
        if (portOpen(k)) {
            reads_.request(k, [this, pending](ParameterRead::Outcome outcome) {
                if (outcome == ParameterRead::Outcome::Read) {
                    startAllOrder(pending);
                } else {
                    startAllNext();  // no answer: this engine gets no order
                }
            });
        } else {
            // Nothing to wait for. No request is left behind either: it would
            // go out whenever the port opens again.
            reads_.nothingToRead(k);
            startAllOrder(pending);
        }
    }
    const int selected = channels_.SelectedLe - 1;
    if (selected >= 0 && selected < kLeCount) {
        thermometer_.redraw(selected);
    }
}

void EngineControl::startAllOrder(Pending pending) {
    if (!orders_.stillWanted(pending)) {
        startAllNext();  // stopped while its read was going: no start after it
        return;
    }
    const int le = pending.le;
    auto& c = channel(le);
    if (c.LeSynchro == kSynchroReady) {
        keepParameters(le, Keep::GraphAndSht);
        charts_.clearForStart(le);
    }
    // Given even to an engine whose port is closed: it simply is not sent.
    orders_.start(pending, {.reloadSetPoint = false, .cells = OrderCells::Shown});
    if (activated(le) && c.StartLogged == 0) {
        record(leText(le) + "  Start LE ");
        c.StartLogged = 1;
    }
    startAllNext();
}

void EngineControl::startAllNext() {
    int next = channels_.StartAllCursor + 1;
    if (next >= kLeCount) {
        next = 0;
        startAll_->stop();
        orders_.startAllEnded();
    }
    channels_.StartAllCursor = static_cast<Byte>(next);
}

// After a right-click on a per-LE button the running engines' buttons show
// what the next right-click offers; their on-state is left alone.
void EngineControl::refreshButtonCaptions() {
    if (channels_.ButtonRightClick != 1) {
        return;
    }
    for (int i = 0; i < kLeCount; ++i) {
        if (portOpen(i) && channel(i).LePhase != kPhaseOff) {
            paintButton(i, channels_.AllToggle == 1);
        }
    }
}

}  // namespace lec

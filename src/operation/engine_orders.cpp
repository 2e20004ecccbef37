/*
 * Keeps, per engine, counters of stops and user stops plus a global count of stop-all passes, and
 * gives every start or stop order through one routine that writes LeCommand, PowerSetLoaded,
 * StoppedWhileLit and the table cells. A start that must wait is first reserved, which snapshots
 * those counters; when the wait ends, start() compares the snapshot again and gives nothing if any
 * stop came between. START All and the cyclic test keep their own snapshots and flags, and a
 * user's stop or a stop-all pass takes the engine out of the running cyclic test.
 */
#include "operation/engine_orders.h"

#include <string>

#include "core/protocol.h"

namespace lec {

EngineOrders::EngineOrders(LeTable& table, Channels& channels, ActivityLog& activityLog)
    : table_(table), channels_(channels), activityLog_(activityLog) {
}

// --- Starts that wait ---

EngineOrders::PendingStart EngineOrders::reserveStart(int le) const {
    return {le, stops_[at(le)], passes_};
}

bool EngineOrders::stillWanted(const PendingStart& pending) const {
    // For example, reserved with stops_ at 2 and passes_ at 0: one stop of this engine makes
    // stops_ 3, or one pass makes passes_ 1, and the start is void from then on.
    return stops_[at(pending.le)] == pending.stopsBefore && passes_ == pending.passesBefore;
}

bool EngineOrders::start(const PendingStart& pending, OrderEffects effects) {
    if (!stillWanted(pending)) {
        return false;
    }
    give(pending.le, kOrderStart, effects);
    // A start given again lets the next cycleBegins count this engine in.
    heldStopped_[at(pending.le)] = false;
    return true;
}

// --- Stops ---

void EngineOrders::stop(int le, OrderEffects effects, StopBy by) {
    give(le, kOrderStop, effects);
    // Counted after the order, whoever stops: a CyclicTest or Fadec stop voids waiting starts too,
    // but only User stops reach userStopped.
    ++stops_[at(le)];
    if (by == StopBy::User) {
        userStopped(le);
    }
}

void EngineOrders::userStopped(int le) {
    ++userStops_[at(le)];
    heldStopped_[at(le)] = true;
    if (inCycle(le)) {
        leaveCycle(le, "stopped");
    }
}

void EngineOrders::adoptFadecStop(int le) {
    // The guard makes repeated FADEC reports count as one stop while the order is already a stop.
    if (channels_.le[at(le)].LeCommand != kOrderStop) {
        stop(le, {}, StopBy::Fadec);
    }
}

void EngineOrders::stopRefused(int le) {
    ++stops_[at(le)];
    userStopped(le);
}

// --- The stop-all pass ---

void EngineOrders::stopAllPassBegins() {
    ++passes_;
    startAllOn_ = false;
    // Every engine counts as held stopped until the user starts it again.
    heldStopped_.fill(true);
    for (int i = 0; i < kLeCount; ++i) {
        if (inCycle(i)) {
            leaveCycle(i, "all LE stopped");
        }
    }
}

// --- START All ---

void EngineOrders::startAllBegins() {
    startAllOn_ = true;
    startAllPassesBefore_ = passes_;
    // A copy of the whole array, compared per engine by startAllWants.
    startAllUserStopsBefore_ = userStops_;
}

bool EngineOrders::startAllGoesOn() const {
    return startAllOn_ && passes_ == startAllPassesBefore_;
}

bool EngineOrders::startAllWants(int le) const {
    return startAllGoesOn() && userStops_[at(le)] == startAllUserStopsBefore_[at(le)];
}

// --- The cyclic test ---

void EngineOrders::joinCycle(int le) {
    channels_.le[at(le)].TestMember = 1;
    heldStopped_[at(le)] = false;
    if (cycleRunning_) {
        cycle_[at(le)] = true;
    }
}

void EngineOrders::cycleBegins() {
    cycleRunning_ = true;
    for (int i = 0; i < kLeCount; ++i) {
        // Members whose last word was a stop stay out of this run.
        cycle_[at(i)] = channels_.le[at(i)].TestMember == 1 && !heldStopped_[at(i)];
    }
}

void EngineOrders::cycleEnds() {
    cycleRunning_ = false;
    cycle_.fill(false);
}

void EngineOrders::cycleStop(int le) {
    if (inCycle(le)) {
        stop(le, {.reloadSetPoint = true, .cells = OrderCells::Shown}, StopBy::CyclicTest);
    }
}

// The restart sets the start order only: no test box, no parameter read, no
// start reset, as a start from the table would do.
void EngineOrders::cycleRestart(int le) {
    if (inCycle(le)) {
        give(le, kOrderStart, {.reloadSetPoint = false, .cells = OrderCells::Shown});
    }
}

// --- Shared steps ---

void EngineOrders::give(int le, Byte order, OrderEffects effects) {
    auto& channel = channels_.le[at(le)];
    if (effects.reloadSetPoint) {
        channel.PowerSetLoaded = 0;
    }
    if (order == kOrderStart) {
        channel.StoppedWhileLit = 0;
    } else if (channel.LeCommand != kOrderStop && channel.LePhase == kPhaseLit) {
        channel.StoppedWhileLit = 1;
    }
    channel.LeCommand = order;
    showCells(le, effects.cells, order);
}

// The engine stays a member (a later cyclic test switches it again), but
// this test no longer restarts it.
void EngineOrders::leaveCycle(int le, const char* why) {
    cycle_[at(le)] = false;
    activityLog_.WriteHisto(0, leText(le) + "  Cyclic test ended for this LE: " + why);
}

void EngineOrders::showCells(int le, OrderCells cells, Byte order) {
    switch (cells) {
        case OrderCells::Unchanged:
            return;
        case OrderCells::Shown:
            table_.showOrder(le, order == kOrderStart);
            return;
        case OrderCells::Cleared:
            table_.clearOrder(le);
            return;
    }
}

}  // namespace lec

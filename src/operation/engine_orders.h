#pragma once

#include <array>

#include "core/activity_log.h"
#include "core/channels.h"
#include "core/le_table.h"

namespace lec {

// How an order shows in the LE table's Start and Stop cells (Label27,
// Label28).
enum class OrderCells {
    Unchanged,  // the per-LE buttons and the FADEC's own stops leave the table alone
    Shown,      // start: Start green, Stop button face; stop: Start button face, Stop light blue
    Cleared,    // both cells button face (the stop-all pass)
};

// What goes with an order besides the order itself.
struct OrderEffects {
    // PowerSetLoaded := 0: the set-point is read again at the next phase 5.
    bool reloadSetPoint = false;
    OrderCells cells = OrderCells::Unchanged;
};

// Who stops an engine. The user's stops (a Stop cell, a per-LE button, the
// test box's STOP) and the stop-all pass are what the operator decided: they
// end the engine's part in a cyclic test and in a START All still under way.
// The cyclic test's own OFF half and the FADEC's stops do not.
enum class StopBy {
    User,
    StopAllPass,
    CyclicTest,
    Fadec,
};

// The one owner of each engine's order state, and the one way to give an
// engine its start or stop order: it writes `LeCommand`, `PowerSetLoaded` and
// the Start and Stop cells. It knows, for every engine, whether a start is
// still wanted (waiting for the test box, for its parameter read or for START
// All), whether it takes part in a cyclic test, and how many stop-all passes
// began. The safety rules are its own:
// - a stop always wins: any stop of an engine voids every start of it still
//   waiting, and a stop-all pass voids every waiting start of every engine
//   and ends START All the moment it begins;
// - after a stop-all pass or a user's stop, nothing starts that engine again
//   but a new start by the user (the cyclic test no longer switches it).
class EngineOrders {
public:
    EngineOrders(LeTable& table, Channels& channels, ActivityLog& activityLog);

    // --- Starts that wait ---
    // A start of LE index `le` that is to be given later; it stays wanted
    // until a stop of that engine or a stop-all pass.
    struct PendingStart {
        int le = 0;
        unsigned stopsBefore = 0;
        unsigned passesBefore = 0;
    };
    PendingStart reserveStart(int le) const;
    bool stillWanted(const PendingStart& pending) const;
    // Gives a reserved start order unless it is void; true when given.
    bool start(const PendingStart& pending, OrderEffects effects);

    // --- Stops ---
    void stop(int le, OrderEffects effects, StopBy by);
    // The FADEC reports a stop of its own (slot 2) or a fault that stops it:
    // carried on as the engine's order, once.
    void adoptFadecStop(int le);
    // A user's stop that could give no order (the port is closed): the
    // engine's waiting starts are void all the same.
    void stopRefused(int le);

    // --- The stop-all pass ---
    // A stop-all pass is asked for (STOP All or an alarm), whether or not
    // one already runs: every waiting start is void at once.
    void stopAllPassBegins();

    // --- START All ---
    void startAllBegins();
    void startAllEnded() { startAllOn_ = false; }
    // START All goes on: no stop-all pass since it was answered.
    bool startAllGoesOn() const;
    // START All may start LE index `le`: the user has not stopped it since.
    bool startAllWants(int le) const;

    // --- The cyclic test ---
    // A Start-cell click: the engine is a member of every cyclic test from
    // now on, and of the one that runs.
    void joinCycle(int le);
    // "cyclic-test": every member takes part but those whose last word was a
    // stop (the user's or a stop-all pass) with no start by the user since.
    void cycleBegins();
    // The test box's STOP.
    void cycleEnds();
    bool inCycle(int le) const { return cycle_[at(le)]; }
    // The cyclic test's half changes, for the engines that take part.
    void cycleStop(int le);
    void cycleRestart(int le);

private:
    void give(int le, Byte order, OrderEffects effects);
    void userStopped(int le);
    void leaveCycle(int le, const char* why);
    void showCells(int le, OrderCells cells, Byte order);

    LeTable& table_;
    Channels& channels_;
    ActivityLog& activityLog_;
    std::array<unsigned, kLeCount> stops_{};
    std::array<unsigned, kLeCount> userStops_{};
    // The last word on the engine was a user's stop or a stop-all pass.
    std::array<bool, kLeCount> heldStopped_{};
    unsigned passes_ = 0;

    bool startAllOn_ = false;
    unsigned startAllPassesBefore_ = 0;
    std::array<unsigned, kLeCount> startAllUserStopsBefore_{};

    bool cycleRunning_ = false;
    std::array<bool, kLeCount> cycle_{};
};

}  // namespace lec

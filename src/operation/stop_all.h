#pragma once

#include "core/activity_log.h"
#include "core/channels.h"
#include "core/le_table.h"
#include "core/settings_store.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class EngineOrders;

// The stop-all pass `Timer16`: one engine a second, LE-1 first, each given
// the stop order with no look at its port or phase. STOP All starts it, and
// so does every alarm. Each activated engine is logged once between two
// start resets (its `StopLogged`).
class StopAllSequencer {
public:
    static constexpr int kTickMs = 1000;

    StopAllSequencer(forms::Form& log, LeTable& table, Platform& platform, Channels& channels,
                     const SettingsStore& settings, ActivityLog& activityLog, EngineOrders& orders);

    // Starting it while it runs does not begin it again: the pass goes on
    // where it is. Either way every start still waiting is void from now on.
    void start();
    bool running() const { return passTick_.running(); }
    Timer& passTick() { return passTick_; }

private:
    void tick();

    LeTable& table_;
    Channels& channels_;
    const SettingsStore& settings_;
    ActivityLog& activityLog_;
    EngineOrders& orders_;
    Timer& passTick_;  // Timer16: the stop-all pass, one engine a second
};

}  // namespace lec

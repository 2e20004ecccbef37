#pragma once

#include <array>

#include "core/channels.h"
#include "core/le_table.h"
#include "core/protocol.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// The rest after a stop: the first status frame in phase 6 arms LE n's
// one-second timer (Timer36..Timer41), and the rest box Picture4(n-1) under
// the chart counts the seconds down from 59 to 0 on light magenta, then turns
// grey again. Phase 0 disarms it. The same frames show or free the row's
// Start and Stop cells.
class RestCountdown {
public:
    static constexpr int kSeconds = kRestSeconds;

    RestCountdown(forms::Form& log, LeTable& table, Platform& platform, Channels& channels);

    // A status frame of LE index `le` was stored: its phase is in LePhase.
    void phaseSeen(int le);
    // The box of LE index `le` cleared and grey.
    void showIdle(int le);

private:
    void tick(int le);
    void showSeconds(int le, int seconds);

    forms::Form& log_;
    LeTable& table_;
    Channels& channels_;
    std::array<Timer*, kLeCount> timers_{};
};

}  // namespace lec

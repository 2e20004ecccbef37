#pragma once

#include <vector>

#include "platform/scheduler.h"

namespace lec {

// The timers that the Quit command stops before it closes the windows: each
// piece that owns one adds it when it is built.
class QuitTimers {
public:
    void add(Timer& timer) { timers_.push_back(&timer); }
    void stopAll() {
        for (Timer* timer : timers_) {
            timer->stop();
        }
    }

private:
    std::vector<Timer*> timers_;
};

}  // namespace lec

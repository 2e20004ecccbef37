#pragma once

#include <functional>
#include <utility>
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

    // What ends with the program once its windows are closed (the serial
    // ports close with the main window).
    void addAtEnd(std::function<void()> action) { atEnd_.push_back(std::move(action)); }
    void end() {
        for (const auto& action : atEnd_) {
            action();
        }
    }

private:
    std::vector<Timer*> timers_;
    std::vector<std::function<void()>> atEnd_;
};

}  // namespace lec

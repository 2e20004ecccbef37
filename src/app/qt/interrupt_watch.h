#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace lec {

// Turns SIGINT (Ctrl-C) and SIGTERM into a call on the event thread. The
// signal handler only writes the signal's number into a pipe that the event
// loop watches; the work happens in `onSignal`, between two events. The
// handler is one-shot: a second signal, while the first one's ending is
// still under way, ends the process at once as it would without the watch.
// A signal ignored when the watch is made (a run in the background of a
// script) stays ignored. One watch at a time; the previous dispositions
// return when it is destroyed.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void(int signal)> onSignal);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // False when the pipe or the handlers could not be set up: signals then
    // keep their default effect.
    bool active() const { return active_; }

private:
    void readSignals();

    std::function<void(int)> onSignal_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool active_ = false;
};

}  // namespace lec

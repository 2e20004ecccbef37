#pragma once

#include <functional>

namespace lec {

// The program's state changes only while it handles an event: a timer's tick
// or a posted task (QtScheduler), a serial port's event (QtSerialPort), the
// answer to a message box (QtDialogs), the user's action on a window (the
// views). Each of them calls programEventHandled() once its handler has
// returned, and the listener, the views, brings the screen up to date then:
// nothing polls the model, and nothing runs while nothing happens.
//
// A listener hears every event while it lives; the newest listener is the
// one told. On the event thread only.
class ProgramEventListener {
public:
    explicit ProgramEventListener(std::function<void()> onEvent);
    ~ProgramEventListener();
    ProgramEventListener(const ProgramEventListener&) = delete;
    ProgramEventListener& operator=(const ProgramEventListener&) = delete;

private:
    friend void programEventHandled();

    std::function<void()> onEvent_;
    ProgramEventListener* older_;
};

void programEventHandled();

}  // namespace lec

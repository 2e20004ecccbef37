#pragma once

#include "core/context.h"

namespace lec {

class AlarmWindow;
class AlarmWindows;

// The Alarms menu of the main window: one switch for the reporting of each
// alarm window ("QTH-Lamps", "SHT (FADEC and PC)", "LFC"), the stop alarm
// ("Stop Alarm") and "Unselect All", which switches all four off.
//
// The stop alarm makes the stop of one lit engine stop them all: switched on,
// it counts 20 s down in its caption (Timer11), then watches every second
// (Timer54) for a lit engine that was sent a stop, reports it and starts the
// stop-all pass; after a report it rests until switched off and on again.
class AlarmSwitches {
public:
    static constexpr int kCountdownSeconds = 20;
    static constexpr int kSecondMs = 1000;
    static constexpr int kMenuRuleMs = 100;

    AlarmSwitches(Context& context, AlarmWindows& windows);

private:
    void toggle(AlarmWindow& window);
    void switchOff(AlarmWindow& window);
    void toggleStopAlarm();
    void unselectAll();
    void stopAlarmOff();
    void countDown();
    void watch();
    // "QTH Alarm Control", "QTH-Lamps" and the QTH button exist only with QTH
    // lamps fitted (TimerQthMenus, every 100 ms).
    void menuRule();

    Context& context_;
    AlarmWindows& windows_;
    Timer& stopCountdown_;  // Timer11: counts the stop alarm's 20 s down in its caption
    Timer& stopWatch_;      // Timer54: looks each second for a lit engine sent a stop
    Timer& menuRule_;
};

}  // namespace lec

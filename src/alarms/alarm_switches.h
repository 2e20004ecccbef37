#pragma once

#include "core/context.h"

namespace lec {

class AlarmWindows;

// The Alarms menu of the main window: one switch for the reporting of each
// alarm window ("QTH-Lamps", "SHT (FADEC and PC)", "LFC"), the stop alarm
// ("Stop Alarm") and "Unselect All", which switches all four off.
class AlarmSwitches {
public:
    AlarmSwitches(Context& context, AlarmWindows& windows);

private:
    void toggleQth();
    void toggleSht();
    void toggleLfc();

    Context& context_;
    AlarmWindows& windows_;
};

}  // namespace lec

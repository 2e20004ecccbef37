#pragma once

#include <string>

#include "core/activity_log.h"
#include "core/channels.h"
#include "forms/form.h"

namespace lec {

class StopAllSequencer;
class WarningBox;

// What an alarm says, and where.
struct Alarm {
    // The error list's line and the activity record: "LE1  Alarm LFC ".
    std::string message;
    // The alarm menu entry that takes the mark, and its caption with it
    // ("LFC *").
    const char* menu = "";
    std::string menuCaption;
    // The warning box's middle line: "LE1 LFC"; empty: no warning box.
    std::string boxLine;
};

// The one way to raise an alarm: the error list List4, the activity record
// (code 000), the alarm menu's mark, the warning box with its line, and the
// stop-all pass, which stops every engine. Each alarm has its latch, so that
// it is reported once until the next start clears the latch.
class AlarmReport {
public:
    AlarmReport(forms::Form& log, ActivityLog& activityLog, WarningBox& warningBox,
                StopAllSequencer& stopAll);

    // Reports `alarm` and sets `latch` to 1, unless the latch is already set.
    // True when reported.
    bool raise(const Alarm& alarm, Byte& latch);

private:
    forms::Form& log_;
    ActivityLog& activityLog_;
    WarningBox& warningBox_;
    StopAllSequencer& stopAll_;
};

}  // namespace lec

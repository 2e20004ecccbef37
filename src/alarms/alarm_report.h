#pragma once

#include <string>

#include "alarms/alarm_menu.h"
#include "core/activity_log.h"
#include "core/channels.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "operation/engine_peers.h"

namespace lec {

class AlarmWindows;
class ErrorCodes;
class StopAllSequencer;
class WarningBox;

// What an alarm says, and where.
struct Alarm {
    // The error list's line and the activity record: "LE1  Alarm LFC ".
    std::string message;
    // The alarm menu entry that takes the mark ("LFC *").
    const alarm_menu::AlarmEntry* entry = nullptr;
    // The warning box's middle line: "LE1 LFC"; empty: no warning box.
    std::string boxLine;
};

// The alarm room: the one way to raise an alarm (the error list List4, the
// activity record (code 000), the alarm menu's mark, the warning box with its
// line, and the stop-all pass, which stops every engine), and the memories
// that make each alarm report once: its latch, until a start clears it.
class AlarmReport : public StartClears {
public:
    AlarmReport(forms::Form& log, LeTable& table, Channels& channels, ActivityLog& activityLog,
                WarningBox& warningBox, ErrorCodes& errorCodes, StopAllSequencer& stopAll);

    // Reports `alarm` and sets `latch` to 1, unless the latch is already set.
    // True when reported.
    bool raise(const Alarm& alarm, Byte& latch);

    // --- What a start does to the alarms (StartClears) ---
    void clearMarks() override;
    void clearForStart(ErrorFlags errors) override;
    // The alarm windows a start loads; set once they exist.
    void setWindows(AlarmWindows* windows) { windows_ = windows; }

private:
    forms::Form& log_;
    LeTable& table_;
    Channels& channels_;
    ActivityLog& activityLog_;
    WarningBox& warningBox_;
    ErrorCodes& errorCodes_;
    StopAllSequencer& stopAll_;
    AlarmWindows* windows_ = nullptr;
};

}  // namespace lec

/*
 * Raises every alarm through one path: the error list, the activity record, the alarm menu mark
 * and, when there is a box line, the warning box, followed by the stop-all pass. Each alarm's
 * latch makes it report once. A start clears the marks, the reported error codes and every latch,
 * and it reloads the alarm windows once they are set.
 */
#include "alarms/alarm_report.h"

#include "alarms/alarm_menu.h"
#include "alarms/alarm_windows.h"
#include "core/warning_box.h"
#include "operation/stop_all.h"
#include "records/error_codes.h"

namespace lec {

AlarmReport::AlarmReport(forms::Form& log, LeTable& table, Channels& channels,
                         ActivityLog& activityLog, WarningBox& warningBox, ErrorCodes& errorCodes,
                         StopAllSequencer& stopAll)
    : log_(log),
      table_(table),
      channels_(channels),
      activityLog_(activityLog),
      warningBox_(warningBox),
      errorCodes_(errorCodes),
      stopAll_(stopAll) {
}

bool AlarmReport::raise(const Alarm& alarm, Byte& latch) {
    // A set latch means the alarm was already reported, so nothing is shown and stop-all is not
    // started again.
    if (latch != 0) {
        return false;
    }
    table_.addEvent(alarm.message);
    activityLog_.WriteHisto(0, alarm.message);
    log_.at(alarm.entry->name).caption = alarm_menu::marked(*alarm.entry);
    if (!alarm.boxLine.empty()) {
        warningBox_.form().at("Label2").caption = alarm.boxLine;
        warningBox_.AffAlarm();
    }
    latch = 1;
    stopAll_.start();
    return true;
}

void AlarmReport::clearMarks() {
    alarm_menu::clearMarks(log_);
}

void AlarmReport::clearForStart(ErrorFlags errors) {
    if (errors == ErrorFlags::AllLe) {
        errorCodes_.resetAllReported();
    } else {
        // SelectedLe counts from 1, so LE3 clears reported index 2.
        errorCodes_.resetReported(channels_.SelectedLe - 1);
    }
    for (int i = 0; i < kLeCount; ++i) {
        auto& c = channels_.le[at(i)];
        c.FadecShtLatch = 0;
        c.LfcLatch = 0;
        c.StopAlarmLatch = 0;
    }
    channels_.QthChannelLatch.fill(0);
    channels_.ShtPcLatch = 0;
    if (windows_ != nullptr) {
        windows_->loadAll();
    }
}

}  // namespace lec

#include "alarms/alarm_report.h"

#include "operation/stop_all.h"
#include "records/warning_box.h"

namespace lec {

AlarmReport::AlarmReport(forms::Form& log, ActivityLog& activityLog, WarningBox& warningBox,
                         StopAllSequencer& stopAll)
    : log_(log), activityLog_(activityLog), warningBox_(warningBox), stopAll_(stopAll) {
}

bool AlarmReport::raise(const Alarm& alarm, Byte& latch) {
    if (latch != 0) {
        return false;
    }
    log_.at("List4").addItem(alarm.message);
    activityLog_.WriteHisto(0, alarm.message);
    log_.at(alarm.menu).caption = alarm.menuCaption;
    if (!alarm.boxLine.empty()) {
        warningBox_.form().at("Label2").caption = alarm.boxLine;
        warningBox_.AffAlarm();
    }
    latch = 1;
    stopAll_.start();
    return true;
}

}  // namespace lec

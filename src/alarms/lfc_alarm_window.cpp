#include "alarms/lfc_alarm_window.h"

namespace lec {

LfcAlarmWindow::LfcAlarmWindow(Context& context)
    : context_(context), form_(context.forms.create("ControlLfcAlarm")) {
}

void LfcAlarmWindow::load() {
    form_.load();
}

void LfcAlarmWindow::open() {
    load();
    form_.show();
}

void LfcAlarmWindow::reportingChanged() {
}

}  // namespace lec

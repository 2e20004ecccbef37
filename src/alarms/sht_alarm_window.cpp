#include "alarms/sht_alarm_window.h"

namespace lec {

ShtAlarmWindow::ShtAlarmWindow(Context& context)
    : context_(context), form_(context.forms.create("SHTPC")) {
}

void ShtAlarmWindow::load() {
    form_.load();
}

void ShtAlarmWindow::open() {
    load();
    form_.show();
}

void ShtAlarmWindow::reportingChanged() {
}

}  // namespace lec

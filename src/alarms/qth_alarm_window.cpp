#include "alarms/qth_alarm_window.h"

namespace lec {

QthAlarmWindow::QthAlarmWindow(Context& context)
    : context_(context), form_(context.forms.create("Halogen")) {
}

void QthAlarmWindow::load() {
    form_.load();
}

void QthAlarmWindow::open() {
    load();
    form_.show();
}

void QthAlarmWindow::reportingChanged() {
}

}  // namespace lec

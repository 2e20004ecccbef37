// The main window as designed: the frame and the LE table are the window's
// own; every other control is added by the piece that owns it, in the order
// the window has always listed them.

#include "alarms/alarm_menu.h"
#include "app/program.h"
#include "core/main_window.h"
#include "link/link_layout.h"
#include "operation/light_power.h"
#include "operation/operation_layout.h"
#include "operation/power_panel.h"
#include "operation/qth_switching.h"
#include "records/records_layout.h"

namespace lec {

void Program::layOutMainWindow() {
    MainWindow& main = *mainWindow_;
    forms::Form& log = main.form();
    link_layout::addConnectButtons(log);
    main.addLeTable();
    alarm_menu::addTo(log);
    link_layout::addDetailArea(log);
    records_layout::addCharts(main);
    records_layout::addChartMenu(log);
    records_layout::addChartLabels(log);
    operation_layout::addRestBoxes(main);
    operation_layout::addStartButtons(main);
    link_layout::addThermometer(main);
    link_layout::addIoPanel(main);
    records_layout::addErrorList(log);
    link_layout::addPortTestList(log);
    QthSwitching::addButton(log);
    LightPower::addControls(main);
    PowerPanel::addControls(main);
}

}  // namespace lec

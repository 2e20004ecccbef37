// The main window as designed: the frame and the LE table are the window's
// own; every other control is added by the piece that owns it. The order is
// the order the window stacks them in: the service view first, then the
// grey backdrop the password panel lays over it, then the controls of the
// user layout, which stand on the backdrop, and the password panel on top.
// A control of the service view added after the backdrop would show through
// it.

#include "access/access_layout.h"
#include "alarms/alarm_menu.h"
#include "app/program.h"
#include "core/main_window.h"
#include "link/link_layout.h"
#include "maintenance/io_panel.h"
#include "operation/light_power.h"
#include "operation/operation_layout.h"
#include "operation/power_panel.h"
#include "operation/qth_switching.h"
#include "records/datalogger.h"
#include "records/records_layout.h"

namespace lec {

void Program::layOutMainWindow() {
    MainWindow& main = *mainWindow_;
    forms::Form& log = main.form();
    link_layout::addConnectButton(log);
    main.addLeTable();
    alarm_menu::addTo(log);
    link_layout::addDetailArea(log);
    records_layout::addCharts(main);
    records_layout::addChartMenu(log);
    records_layout::addChartLabels(log);
    operation_layout::addRestBoxes(main);
    link_layout::addThermometer(main);
    link_layout::addIoPanel(main);
    IoPanel::addPopupMenu(log);
    records_layout::addErrorList(log);
    link_layout::addPortTestList(log);
    LightPower::addControls(main);
    DataLogger::addIndicator(main);

    access_layout::addBackdrop(main);

    link_layout::addStartLinkButton(log);
    operation_layout::addStartButtons(main);
    QthSwitching::addButton(log);
    PowerPanel::addControls(main);

    access_layout::addPasswordPanel(main);
}

}  // namespace lec

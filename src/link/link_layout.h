#pragma once

#include "core/main_window.h"
#include "forms/form.h"

// The link's controls on the main window: the Connect/Disconnect and START
// (RS232) buttons, the detail area of the selected engine, the thermometer,
// the FADEC I/O panel and the port test's list.
namespace lec::link_layout {

// Connect/Disconnect, of the service view.
void addConnectButton(forms::Form& log);
// START (RS232), of the user layout.
void addStartLinkButton(forms::Form& log);
void addDetailArea(forms::Form& log);
void addThermometer(MainWindow& main);
void addIoPanel(MainWindow& main);
void addPortTestList(forms::Form& log);

}  // namespace lec::link_layout

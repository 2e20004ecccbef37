#pragma once

#include "core/main_window.h"

// Starting and stopping's controls on the main window besides the LE table's
// cells: the rest box of each engine under the chart and the per-LE start
// buttons.
namespace lec::operation_layout {

void addRestBoxes(MainWindow& main);
void addStartButtons(MainWindow& main);

}  // namespace lec::operation_layout

#pragma once

#include "core/main_window.h"
#include "forms/form.h"

// The records' controls on the main window: the trend chart of each engine,
// the charts' pop-up menu, the clock and motor labels beside them, and the
// error list.
namespace lec::records_layout {

void addCharts(MainWindow& main);
void addChartMenu(forms::Form& log);
void addChartLabels(forms::Form& log);
void addErrorList(forms::Form& log);

}  // namespace lec::records_layout

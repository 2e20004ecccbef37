#pragma once

#include "core/main_window.h"
#include "forms/form.h"

// The records' controls on the main window: the trend chart of each engine
// and the error list.
namespace lec::records_layout {

void addCharts(MainWindow& main);
void addErrorList(forms::Form& log);

}  // namespace lec::records_layout

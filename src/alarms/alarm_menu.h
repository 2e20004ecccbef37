#pragma once

#include "forms/form.h"

namespace lec::alarm_menu {

// The main window's Alarms menu with the supervisions' entries; an alarm
// puts its mark (" *") on its entry, a start takes the marks off.
void addTo(forms::Form& log);
// Each alarm entry's caption without its mark.
void clearMarks(forms::Form& log);

}  // namespace lec::alarm_menu

#include "alarms/alarm_menu.h"

#include <utility>

namespace lec::alarm_menu {

void addTo(forms::Form& log) {
    using forms::Kind;
    auto& alarms = log.add(Kind::Menu, "mnuAlarms");
    alarms.caption = "Alarms";
    // Each switch of an alarm's reporting, then the one that switches all off.
    for (const auto& [name, caption] : {
             std::pair{"mnuAlarmHalogen", "QTH-Lamps"},
             std::pair{"mnuAlarmPlateau", "SHT (FADEC and PC)"},
             std::pair{"mnuAlarmLFC", "LFC"},
             std::pair{"mnuStopAlarm", "Stop Alarm"},
             std::pair{"mnuSepAlarm", "-"},
             std::pair{"mnuAD", "Unselect All"},
         }) {
        auto& entry = log.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &alarms;
    }
    auto& lfc = log.add(Kind::Menu, "mnuLfcControlAlarm");
    lfc.caption = "LFC Alarm Control ";
}

}  // namespace lec::alarm_menu

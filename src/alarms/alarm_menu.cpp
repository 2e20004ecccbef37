#include "alarms/alarm_menu.h"

#include <utility>

namespace lec::alarm_menu {

void addTo(forms::Form& log) {
    using forms::Kind;
    auto& alarms = log.add(Kind::Menu, "mnuAlarms");
    alarms.caption = "Alarms";
    for (const auto& [name, caption] :
         {std::pair{"mnuAlarmPlateau", "SHT (FADEC and PC)"}, std::pair{"mnuAlarmLFC", "LFC"}}) {
        auto& entry = log.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &alarms;
    }
}

}  // namespace lec::alarm_menu

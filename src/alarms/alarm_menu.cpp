#include "alarms/alarm_menu.h"

#include <utility>

namespace lec::alarm_menu {

namespace {
// The entries of the four alarms, in the menu's order.
constexpr const AlarmEntry* kAlarmEntries[] = {&kQthLamps, &kSht, &kLfc, &kStopAlarm};
}  // namespace

void addTo(forms::Form& log) {
    using forms::Kind;
    auto& alarms = log.add(Kind::Menu, "mnuAlarms");
    alarms.caption = "Alarms";
    // Each switch of an alarm's reporting, then the one that switches all off.
    for (const auto& [name, caption] : {
             std::pair{kQthLamps.name, kQthLamps.caption},
             std::pair{kSht.name, kSht.caption},
             std::pair{kLfc.name, kLfc.caption},
             std::pair{kStopAlarm.name, kStopAlarm.caption},
             std::pair<const char*, const char*>{"mnuSepAlarm", "-"},
             std::pair<const char*, const char*>{"mnuAD", "Unselect All"},
         }) {
        auto& entry = log.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &alarms;
    }
    auto& lfc = log.add(Kind::Menu, "mnuLfcControlAlarm");
    lfc.caption = "LFC Alarm Control ";
}

void clearMarks(forms::Form& log) {
    for (const AlarmEntry* alarm : kAlarmEntries) {
        if (forms::Control* entry = log.find(alarm->name)) {
            entry->caption = alarm->caption;
        }
    }
}

}  // namespace lec::alarm_menu

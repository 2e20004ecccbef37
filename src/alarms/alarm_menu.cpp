#include "alarms/alarm_menu.h"

#include <utility>

namespace lec::alarm_menu {

namespace {
// The entries of the four alarms, unmarked.
constexpr std::pair<const char*, const char*> kAlarmEntries[] = {
    {"mnuAlarmHalogen", "QTH-Lamps"},
    {"mnuAlarmPlateau", "SHT (FADEC and PC)"},
    {"mnuAlarmLFC", "LFC"},
    {"mnuStopAlarm", "Stop Alarm"},
};
}  // namespace

void addTo(forms::Form& log) {
    using forms::Kind;
    auto& alarms = log.add(Kind::Menu, "mnuAlarms");
    alarms.caption = "Alarms";
    // Each switch of an alarm's reporting, then the one that switches all off.
    for (const auto& [name, caption] : {
             kAlarmEntries[0],
             kAlarmEntries[1],
             kAlarmEntries[2],
             kAlarmEntries[3],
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
    for (const auto& [name, caption] : kAlarmEntries) {
        if (forms::Control* entry = log.find(name)) {
            entry->caption = caption;
        }
    }
}

}  // namespace lec::alarm_menu

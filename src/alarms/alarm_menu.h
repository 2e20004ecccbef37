#pragma once

#include <string>

#include "forms/form.h"

namespace lec::alarm_menu {

// An alarm's switch in the Alarms menu: its name and its captions. Built and
// after a start it reads `caption`; switched off, `offCaption`; after the
// alarm was reported, `offCaption` marked with " *" (`marked`).
struct AlarmEntry {
    const char* name;
    const char* caption;
    const char* offCaption;
};

inline constexpr AlarmEntry kQthLamps{"mnuAlarmHalogen", "QTH-Lamps", "QTH-Lamp"};
inline constexpr AlarmEntry kSht{"mnuAlarmPlateau", "SHT (FADEC and PC)", "SHT (FADEC and PC)"};
inline constexpr AlarmEntry kLfc{"mnuAlarmLFC", "LFC", "LFC"};
inline constexpr AlarmEntry kStopAlarm{"mnuStopAlarm", "Stop Alarm", "Stop Alarm"};

// The caption of an entry whose alarm was reported: "LFC *".
inline std::string marked(const AlarmEntry& entry) {
    return std::string(entry.offCaption) + " *";
}

// The main window's Alarms menu with the supervisions' entries; an alarm
// puts its mark on its entry, a start takes the marks off.
void addTo(forms::Form& log);
// Each alarm entry's caption without its mark.
void clearMarks(forms::Form& log);

}  // namespace lec::alarm_menu

#include "alarms/alarm_switches.h"

#include "alarms/alarm_windows.h"
#include "alarms/lfc_alarm_window.h"
#include "alarms/qth_alarm_window.h"
#include "alarms/sht_alarm_window.h"

namespace lec {

namespace {
// A switch: checked while its flag is 1; switched off it takes its plain
// caption again (an alarm's " *" goes with it).
void flip(forms::Control& entry, Byte& flag, const char* offCaption) {
    if (entry.checked == 0) {
        entry.checked = 1;
        flag = 1;
    } else {
        entry.checked = 0;
        flag = 0;
        entry.caption = offCaption;
    }
}
}  // namespace

AlarmSwitches::AlarmSwitches(Context& context, AlarmWindows& windows)
    : context_(context), windows_(windows) {
    forms::Form& log = context.log;
    log.at("mnuAlarmHalogen").onClick = [this] { toggleQth(); };
    log.at("mnuAlarmPlateau").onClick = [this] { toggleSht(); };
    log.at("mnuAlarmLFC").onClick = [this] { toggleLfc(); };
}

void AlarmSwitches::toggleQth() {
    windows_.qth().load();
    flip(context_.log.at("mnuAlarmHalogen"), context_.channels.QthAlarmReporting, "QTH-Lamp");
    windows_.qth().reportingChanged();
}

void AlarmSwitches::toggleSht() {
    windows_.sht().load();
    flip(context_.log.at("mnuAlarmPlateau"), context_.channels.ShtAlarmReporting,
         "SHT (FADEC and PC)");
    windows_.sht().reportingChanged();
}

void AlarmSwitches::toggleLfc() {
    windows_.lfc().load();
    flip(context_.log.at("mnuAlarmLFC"), context_.channels.LfcAlarmReporting, "LFC");
    windows_.lfc().reportingChanged();
}

}  // namespace lec

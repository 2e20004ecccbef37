#include "alarms/alarm_windows.h"

#include "alarms/alarm_report.h"

#include "alarms/alarm_switches.h"
#include "alarms/lfc_alarm_files.h"
#include "alarms/lfc_alarm_window.h"
#include "alarms/qth_alarm_files.h"
#include "alarms/qth_alarm_window.h"
#include "alarms/sht_alarm_files.h"
#include "alarms/sht_alarm_window.h"
#include "core/startup.h"

namespace lec {

AlarmWindows::AlarmWindows(Context& context)
    : qth_(std::make_unique<QthAlarmWindow>(context)),
      sht_(std::make_unique<ShtAlarmWindow>(context)),
      lfc_(std::make_unique<LfcAlarmWindow>(context)),
      switches_(std::make_unique<AlarmSwitches>(context, *this)) {
    forms::Form& log = context.log;
    log.at("mnuHalogen").onClick = [this] {
        sht_->hide();
        lfc_->hide();
        qth_->open();
    };
    log.at("mnuSHTFenetre").onClick = [this] {
        qth_->hide();
        lfc_->hide();
        sht_->open();
    };
    log.at("mnuLfcControlAlarm").onClick = [this] {
        qth_->hide();
        sht_->hide();
        lfc_->open();
    };
    // Every start loads them through the alarm report.
    context.alarms.setWindows(this);
}

AlarmWindows::~AlarmWindows() = default;

void AlarmWindows::loadAll() {
    qth_->load();
    lfc_->load();
    sht_->load();
}

void AlarmWindows::hideAll() {
    qth_->hide();
    sht_->hide();
    lfc_->hide();
}

void AlarmWindows::loadAtStartup(const Startup& startup) {
    if (startup.wasPresent(qth_alarm_files::kStatusFile) ||
        startup.wasPresent(qth_alarm_files::kThresholdFile)) {
        qth_->load();
    }
    if (startup.wasPresent(lfc_alarm_files::kFileName)) {
        lfc_->load();
    }
    if (startup.wasPresent(sht_alarm_files::kLevelFile) ||
        startup.wasPresent(sht_alarm_files::kStatusFile)) {
        sht_->load();
    }
}

}  // namespace lec

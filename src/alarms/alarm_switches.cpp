#include "alarms/alarm_switches.h"

#include <string>

#include "alarms/alarm_menu.h"
#include "alarms/alarm_report.h"
#include "alarms/alarm_window.h"
#include "alarms/alarm_windows.h"
#include "core/le_table.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "operation/qth_switching.h"

namespace lec {

namespace {
constexpr const char* kStopEntry = alarm_menu::kStopAlarm.name;
}  // namespace

AlarmSwitches::AlarmSwitches(Context& context, AlarmWindows& windows)
    : context_(context),
      windows_(windows),
      stopCountdown_(
          context.log.addTimer(context.platform.scheduler.createTimer("Timer11", kSecondMs))),
      stopWatch_(
          context.log.addTimer(context.platform.scheduler.createTimer("Timer54", kSecondMs))),
      menuRule_(context.log.addTimer(
          context.platform.scheduler.createTimer("TimerQthMenus", kMenuRuleMs))) {
    forms::Form& log = context.log;
    for (AlarmWindow* window : windows.all()) {
        log.at(window->reportingEntry().name).onClick = [this, window] { toggle(*window); };
    }
    log.at(kStopEntry).onClick = [this] { toggleStopAlarm(); };
    log.at("mnuAD").onClick = [this] { unselectAll(); };
    stopCountdown_.setHandler([this] { countDown(); });
    stopWatch_.setHandler([this] { watch(); });
    menuRule_.setHandler([this] { menuRule(); });
    for (Timer* timer : {&stopCountdown_, &stopWatch_, &menuRule_}) {
        context.quitTimers.add(*timer);
    }
    menuRule_.start();
}

// A switch: checked while its window's flag is 1; switched off it takes its
// plain caption again (an alarm's " *" goes with it).
void AlarmSwitches::toggle(AlarmWindow& window) {
    window.load();
    if (context_.log.at(window.reportingEntry().name).checked == 0) {
        context_.log.at(window.reportingEntry().name).checked = 1;
        window.reportingFlag() = 1;
        window.reportingChanged();
        return;
    }
    switchOff(window);
}

void AlarmSwitches::switchOff(AlarmWindow& window) {
    forms::Control& entry = context_.log.at(window.reportingEntry().name);
    entry.checked = 0;
    window.reportingFlag() = 0;
    entry.caption = window.reportingEntry().offCaption;
    window.reportingChanged();
}

void AlarmSwitches::unselectAll() {
    windows_.loadAll();
    for (AlarmWindow* window : {&windows_.qth(), &windows_.sht(), &windows_.lfc()}) {
        switchOff(*window);
    }
    stopAlarmOff();
}

void AlarmSwitches::toggleStopAlarm() {
    auto& entry = context_.log.at(kStopEntry);
    if (entry.checked == 0) {
        entry.checked = 1;
        context_.channels.StopAlarmOn = 1;
        context_.channels.StopAlarmCountdown = kCountdownSeconds;
        stopCountdown_.start();
    } else {
        stopAlarmOff();
    }
}

void AlarmSwitches::stopAlarmOff() {
    auto& entry = context_.log.at(kStopEntry);
    entry.checked = 0;
    context_.channels.StopAlarmOn = 0;
    context_.channels.StopAlarmCountdown = kCountdownSeconds;
    context_.table.clearStopAlarm();
    entry.caption = alarm_menu::kStopAlarm.offCaption;
    stopCountdown_.stop();
    stopWatch_.stop();
}

void AlarmSwitches::countDown() {
    Channels& c = context_.channels;
    auto& entry = context_.log.at(kStopEntry);
    if (entry.checked == 1 && c.StopAlarmCountdown > 0) {
        --c.StopAlarmCountdown;
        entry.caption = "Stop Alarm (" + std::to_string(c.StopAlarmCountdown) + " sec.)";
    }
    if (c.StopAlarmCountdown == 0) {
        // Only stops from now on count.
        for (int i = 0; i < kLeCount; ++i) {
            c.le[at(i)].StoppedWhileLit = 0;
        }
        entry.caption = "Stop Alarm (Actived)";
        stopWatch_.start();
        stopCountdown_.stop();
    }
}

// Every engine of the pass is looked at, even after a report: two lit
// engines stopped in the same second are both reported.
void AlarmSwitches::watch() {
    Channels& c = context_.channels;
    for (int i = 0; i < kLeCount; ++i) {
        auto& le = c.le[at(i)];
        const bool lit = le.LePhase == kPhaseLit || le.StoppedWhileLit == 1;
        if (le.LeCommand != kOrderStop || le.StopAlarmLatch != 0 || !lit) {
            continue;
        }
        // No warning box for this one: the stop was somebody's order.
        context_.alarms.raise(
            {"LE" + std::to_string(i + 1) + "  Stop Alarm (Actived)", &alarm_menu::kStopAlarm, ""},
            le.StopAlarmLatch);
        stopWatch_.stop();
    }
}

void AlarmSwitches::menuRule() {
    const bool fitted = context_.settings.settings().QthOption != 0;
    context_.log.at(windows_.qth().menuEntry()).visible = fitted;
    context_.log.at(windows_.qth().reportingEntry().name).visible = fitted;
    // Without the lamps no QTH button either (the QTH switching's own rule
    // shows it, by the selected engine's state, only while they are fitted).
    if (!fitted) {
        context_.log.at(QthSwitching::kButton).visible = false;
    }
}

}  // namespace lec

/*
 * Owns the three alarm windows and the Alarms menu's switches, and ties each window's main-window
 * menu entry to opening it while hiding the other two. Windows are loaded either all together or,
 * at start-up, only those whose settings file was found. Every loop walks all_, so QTH, LFC, SHT
 * is the order of hiding, loading and start-up checks.
 */
#include "alarms/alarm_windows.h"

#include "alarms/alarm_report.h"

#include "alarms/alarm_switches.h"
#include "alarms/alarm_window.h"
#include "alarms/lfc_alarm_window.h"
#include "alarms/qth_alarm_window.h"
#include "alarms/sht_alarm_window.h"
#include "core/startup.h"

namespace lec {

// Members initialise in declaration order, so all_ already holds the three windows when
// AlarmSwitches receives *this.
AlarmWindows::AlarmWindows(Context& context)
    : qth_(std::make_unique<QthAlarmWindow>(context)),
      sht_(std::make_unique<ShtAlarmWindow>(context)),
      lfc_(std::make_unique<LfcAlarmWindow>(context)),
      all_{qth_.get(), lfc_.get(), sht_.get()},
      switches_(std::make_unique<AlarmSwitches>(context, *this)) {
    for (AlarmWindow* window : all_) {
        // The captured window pointer stays valid because the unique_ptrs that own the windows
        // live as long as this object.
        context.log.at(window->menuEntry()).onClick = [this, window] { open(*window); };
    }
    // Every start loads them through the alarm report.
    context.alarms.setWindows(this);
}

AlarmWindows::~AlarmWindows() = default;

AlarmWindow& AlarmWindows::qth() {
    return *qth_;
}
AlarmWindow& AlarmWindows::sht() {
    return *sht_;
}
AlarmWindow& AlarmWindows::lfc() {
    return *lfc_;
}

// One alarm window at a time is shown.
void AlarmWindows::open(AlarmWindow& window) {
    // The other two are hidden before the chosen one opens, so two alarm windows are never shown
    // together.
    for (AlarmWindow* other : all_) {
        if (other != &window) {
            other->hide();
        }
    }
    window.open();
}

void AlarmWindows::loadAll() {
    for (AlarmWindow* window : all_) {
        window->load();
    }
}

void AlarmWindows::hideAll() {
    for (AlarmWindow* window : all_) {
        window->hide();
    }
}

void AlarmWindows::loadAtStartup(const Startup& startup) {
    for (AlarmWindow* window : all_) {
        for (std::string_view file : window->settingsFiles()) {
            if (startup.wasPresent(file)) {
                window->load();
                // One present file is enough to load the window, so its remaining files are not
                // checked.
                break;
            }
        }
    }
}

}  // namespace lec

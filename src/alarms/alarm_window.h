#pragma once

#include <span>
#include <string_view>

#include "core/channels.h"
#include "forms/form.h"

namespace lec {

namespace alarm_menu {
struct AlarmEntry;
}  // namespace alarm_menu

// The face the three alarm windows (QTH, SHT, LFC) share: each is created
// once a run, loaded hidden (at start-up when its settings files were there,
// at its first use, by every start), supervised by its own tick from its
// loading whether shown or not, shown by its menu entry and only ever hidden.
class AlarmWindow {
public:
    virtual ~AlarmWindow() = default;

    // Loads the window without showing it, once a run: its settings files,
    // its supervision. Later calls do nothing.
    virtual void load() = 0;
    virtual bool loaded() const = 0;
    // Its menu entry: loads it and shows it (the other alarm windows are
    // hidden by the caller).
    virtual void open() = 0;
    virtual void hide() = 0;
    // The Alarms menu switched this window's reporting (the flag in Channels
    // is already set): its blinking line follows.
    virtual void reportingChanged() = 0;
    // One supervision tick, as its timer runs it.
    virtual void tick() = 0;
    virtual forms::Form& form() = 0;

    // The main window's entry that opens it ("mnuHalogen").
    virtual const char* menuEntry() const = 0;
    // Its switch in the Alarms menu, and the flag in Channels that switch
    // sets: 1 while its alarm is reported.
    virtual const alarm_menu::AlarmEntry& reportingEntry() const = 0;
    virtual Byte& reportingFlag() = 0;
    // The settings files whose presence at start-up loads it then.
    virtual std::span<const std::string_view> settingsFiles() const = 0;
};

}  // namespace lec

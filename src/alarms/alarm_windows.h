#pragma once

#include <array>
#include <memory>

#include "core/context.h"

namespace lec {

class AlarmSwitches;
class AlarmWindow;
class LfcAlarmWindow;
class QthAlarmWindow;
class ShtAlarmWindow;
class Startup;

// The three alarm windows and the Alarms menu's switches: their menu entries (each opens its window
// and hides the other two) and their loading, at start-up for those whose settings were there,
// otherwise at the first use, and by every start.
class AlarmWindows {
public:
    explicit AlarmWindows(Context& context);
    ~AlarmWindows();

    // A start loads all three without showing them, so that they supervise.
    void loadAll();
    // The start-up loads each window whose settings file was there.
    void loadAtStartup(const Startup& startup);
    // Each window closed as by its close box: hidden, it supervises on.
    void hideAll();

    AlarmWindow& qth();
    AlarmWindow& sht();
    AlarmWindow& lfc();
    // QTH, LFC, SHT: the order they are loaded in.
    const std::array<AlarmWindow*, 3>& all() const { return all_; }

private:
    void open(AlarmWindow& window);

    std::unique_ptr<QthAlarmWindow> qth_;
    std::unique_ptr<ShtAlarmWindow> sht_;
    std::unique_ptr<LfcAlarmWindow> lfc_;
    std::array<AlarmWindow*, 3> all_{};
    std::unique_ptr<AlarmSwitches> switches_;
};

}  // namespace lec

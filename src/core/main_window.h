#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/channels.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// The chart picture of each engine, all at the same place, LE-1's shown at
// start.
inline constexpr const char* kChartPictures[kLeCount] = {"Picture13", "Picture15", "Picture16",
                                                         "Picture17", "Picture18", "Picture19"};

// The main window `Log` as designed: its frame, its File and Functions menus
// and the LE table (`LeTable`). Each piece of the program adds the controls
// it owns (see Program's layout of the main window) and gives them their
// behaviour; the pieces find them by name, the LE table's cells and the
// event list through the table.
class MainWindow {
public:
    MainWindow(forms::FormSet& forms, Platform& platform);

    forms::Form& form() { return log_; }

    // Designed title, replaced by the initialisation.
    static constexpr const char* kDesignedCaption = "  Kelvan Light Engine Control (RS232)";

    // The LE table and the event list below the chart. The table's rows are
    // laid out by `addLeTable`, the list by the records' layout.
    LeTable& table() { return table_; }
    void addLeTable() { table_.addTo(); }

    // Timer3, the main window's one-second tick: each piece adds its duty,
    // which runs in the order added, at every access level. Runs from program
    // start to Quit.
    static constexpr int kSecondMs = 1000;
    Timer& secondTick() { return secondTick_; }
    void addSecondDuty(std::function<void()> duty) { secondDuties_.push_back(std::move(duty)); }

    // A picture box of the main window with its persistent image, which the
    // window keeps.
    forms::Control& addPicture(const char* name, int index, int widthPx, int heightPx,
                               Colour background);

private:
    void build();

    Platform& platform_;
    forms::Form& log_;
    LeTable table_;
    Timer& secondTick_;  // Timer3: the one-second tick that runs the duties
    std::vector<std::function<void()>> secondDuties_;
    // The images the picture boxes show; the controls only point at them.
    std::vector<std::unique_ptr<Surface>> surfaces_;
};

}  // namespace lec

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/channels.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// The chart picture of each engine, all at the same place, LE-1's shown at
// start.
inline constexpr const char* kChartPictures[kLeCount] = {"Picture13", "Picture15", "Picture16",
                                                         "Picture17", "Picture18", "Picture19"};

// The main window `Log` as designed: its frame, its File and Functions menus
// and the LE table. Each piece of the program adds the controls it owns
// (see Program's layout of the main window) and gives them their behaviour;
// the pieces find them by name.
class MainWindow {
public:
    MainWindow(forms::FormSet& forms, Platform& platform);

    forms::Form& form() { return log_; }

    // Designed title, replaced by the initialisation.
    static constexpr const char* kDesignedCaption = "  Kelvan Light Engine Control (RS232)";
    // The name label of the selected engine.
    static constexpr Colour kSelectedGreen = Colour::rgb(91, 255, 0);

    // The LE table: one strip of cells a light engine under the Connect
    // button, LE-1 at the top, rows kRowPitch apart from kTableTop. Each row
    // is a container `LeRow`(i) holding its cells: a hidden row hides them
    // all, whatever each cell's own visibility (the Start and Stop cells keep
    // theirs).
    static constexpr int kTableTop = 1440;
    static constexpr int kRowPitch = 360;
    static constexpr int kCellHeight = 315;
    static constexpr const char* kRow = "LeRow";
    void addLeTable();

    // LE index `le`'s row: its container and every cell but Start and Stop.
    static void showRow(forms::Form& log, int le, bool on);
    // The titles above the columns.
    static void showHeaders(forms::Form& log, bool on);
    // The column whose cells are the label array `cell`, with its title.
    static void showColumn(forms::Form& log, const char* cell, bool on);
    static void showColumnTitle(forms::Form& log, const char* cell, bool on);

    // Timer3, the main window's one-second tick: each piece adds its duty,
    // which runs in the order added, at every access level. Runs from program
    // start to Quit.
    static constexpr int kSecondMs = 1000;
    Timer& timer3() { return timer3_; }
    void addSecondDuty(std::function<void()> duty) { secondDuties_.push_back(std::move(duty)); }

    // A picture box of the main window with its persistent image, which the
    // window keeps.
    forms::Control& addPicture(const char* name, int index, int widthPx, int heightPx,
                               Colour background);

private:
    void build();

    Platform& platform_;
    forms::Form& log_;
    Timer& timer3_;
    std::vector<std::function<void()>> secondDuties_;
    // The images the picture boxes show; the controls only point at them.
    std::vector<std::unique_ptr<Surface>> surfaces_;
};

}  // namespace lec

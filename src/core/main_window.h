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
    // button, LE-1 at the top, rows kRowPitch apart from kTableTop.
    static constexpr int kTableTop = 1440;
    static constexpr int kRowPitch = 360;
    static constexpr int kCellHeight = 315;
    void addLeTable();

    // A picture box of the main window with its persistent image, which the
    // window keeps.
    forms::Control& addPicture(const char* name, int index, int widthPx, int heightPx,
                               Colour background);

    // Timer3, once a second from the program's start to Quit, at every access
    // level: the duties of several pieces, each added by its piece, run in
    // the order they were added.
    static constexpr int kSecondMs = 1000;
    Timer& timer3() { return timer3_; }
    void everySecond(std::function<void()> duty) { secondDuties_.push_back(std::move(duty)); }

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

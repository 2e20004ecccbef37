#pragma once

#include <array>
#include <memory>

#include "core/context.h"
#include "forms/control.h"
#include "forms/form.h"
#include "platform/surface.h"

namespace lec {

class LightPower;

// The six-slider window `PW6Sliders`, opened by "Group LE": one vertical
// slider per engine (`Picture1`(i) with its thumb `Label1`(i) and its value
// `Label8`(i)), set one by one or, in group mode, all six by LE-1's slider
// while keeping the differences recorded in individual mode. "Valide PW"
// puts the six values in force and in ConsignePW.ini.
class SixSlidersWindow {
public:
    static constexpr int kReloadMs = 100;
    static constexpr Colour kThumb = Colour::rgb(192, 255, 192);
    static constexpr Colour kThumbHeld = Colour::rgb(0, 255, 0);
    static constexpr Colour kOutOfRange = Colour::rgb(255, 128, 0);
    static constexpr Colour kScaleDots = Colour::rgb(0, 0, 128);

    SixSlidersWindow(Context& context, LightPower& power);
    ~SixSlidersWindow();
    SixSlidersWindow(const SixSlidersWindow&) = delete;
    SixSlidersWindow& operator=(const SixSlidersWindow&) = delete;

    forms::Form& form() { return window_; }

    // "Group LE": shown without blocking; a window already loaded keeps its
    // values and mode.
    void open();
    // Closed as by "Quit" or its close box.
    void close() { quit(); }
    // The slider, value and caption of LE index `le`: shown only for an
    // activated engine.
    void showEngine(int le, bool on);

    // Where a thumb stands for set-point `value` (130 at the top, 30 at
    // 4000), kept inside the slider for values beyond that range.
    static int thumbTop(int value);
    // The set-point at pointer height `y` from the slider's top (60..4050).
    static int valueAt(int y);

private:
    // The controls as designed (six_sliders_window_layout.cpp), then what
    // each one does.
    void build();
    void wireControls();

    bool groupMode() const { return window_.at("Check2").checked == 1; }
    void show(int le, int value);
    void showValue(int le, int value);
    void reload();
    void drawScale();
    void mouse(int le, forms::MouseAction action, forms::MouseButton button, int y);
    void takeOffsets();
    void followLe1();
    void modeClicked();
    void preset();
    void validate();
    void quit();

    LightPower& power_;
    forms::Form& window_;
    Channels& channels_;
    std::unique_ptr<Surface> scale_;
    Timer& reloadDelay_;  // Timer1: the file's values again 100 ms after a mode change

    // What the value labels show; entry i is LE i + 1.
    std::array<int, kLeCount> values_{};
    // LE-1's value when the offsets were taken, and each engine's distance
    // from it: value = GroupBase - GroupSign * GroupOffset. Entry 0 stays 0.
    int GroupBase = 0;
    std::array<int, kLeCount> GroupOffset{};
    std::array<int, kLeCount> GroupSign{};
};

}  // namespace lec

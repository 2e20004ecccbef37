#pragma once

#include <array>

#include "core/context.h"
#include "forms/control.h"
#include "forms/form.h"
#include "link/status_decoder.h"
#include "maintenance/counter_codes_file.h"

namespace lec {

// The hour-counter window `Usures`: reads the S-Lamp, H-Lamp and magnetron
// counters of any engine (request 5) and shows each as its three bytes and
// its hours; with the access code of a counter, resets it on the engines
// selected (requests 2, 3, 4). A request stays in the engine's command frames
// until its FADEC answers with a counter frame.
//
// Created when opened and discarded when closed; a counter frame that comes
// while it is closed creates it unseen, so that the next opening shows it.
class HourCountersWindow {
public:
    static constexpr int kCodesDelayMs = 50;  // Timer1
    static constexpr int kRefreshMs = 200;    // Timer5
    static constexpr int kRestoreMs = 2000;   // Timer8

    static constexpr Colour kCodeRight = Colour::rgb(0, 255, 0);
    static constexpr Colour kOrange = Colour::rgb(255, 192, 128);
    static constexpr Colour kHours = Colour::rgb(0, 255, 0);

    // The value labels of each engine's column (items 0..11).
    static constexpr const char* kValueLabels[kLeCount] = {"Label25", "Label26", "Label30",
                                                           "Label31", "Label35", "Label36"};

    explicit HourCountersWindow(Context& context);
    ~HourCountersWindow();
    HourCountersWindow(const HourCountersWindow&) = delete;
    HourCountersWindow& operator=(const HourCountersWindow&) = delete;

    forms::Form& form() { return form_; }

    // "Hardware Uptime": shown without blocking.
    void open() { form_.show(); }
    // Closed, when shown, as by its close box. Loaded unseen by a counter
    // frame, it keeps the counters for its next opening.
    void close() {
        if (form_.visible) {
            form_.unload();
        }
    }
    // A counter frame of engine index `le` (from the status decoder).
    void counterFrame(int le, const HourCounterBytes& counters);

    // The 200 ms tick: what shows and what may be used.
    void refresh();

private:
    // The controls as designed (hour_counters_window_layout.cpp), then what
    // each one does.
    void build();
    void wireControls();

    void onLoad();
    void onUnload();
    void loadCodes();
    void resetSection(bool activated);
    void readClicked(int le);
    void selectionClicked(int le);
    void resetClicked(int counter);
    void restoreResetButtons();
    bool selected(int le) const;

    Context& context_;
    forms::Form& form_;
    Channels& channels_;
    Timer& codesDelay_;    // Timer1: reads the access codes 50 ms after loading
    Timer& refreshTick_;   // Timer5: the columns and the reset section, every 200 ms
    Timer& restoreDelay_;  // Timer8: the reset buttons' colour back 2 s after a reset

    counter_codes_file::Codes codes_;
    forms::Control* check1_ = nullptr;
    std::array<forms::Control*, 3> codeBoxes_{};
    std::array<forms::Control*, 3> resetButtons_{};
    std::array<forms::Control*, kLeCount> selection_{};
    std::array<forms::Control*, kLeCount> readButtons_{};
    std::array<forms::Control*, kLeCount> headings_{};
};

}  // namespace lec

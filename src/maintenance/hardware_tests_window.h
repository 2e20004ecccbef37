#pragma once

#include <array>

#include "core/context.h"
#include "forms/control.h"
#include "forms/form.h"

namespace lec {

class EngineControl;
class FadecParamWindow;

// The hardware-test window `TestsMateriel`: runs the bulb motor and the fans
// of the selected engine (slot 31, `LeMode` 0..3) and switches its QTH and
// alarm relays (slots 6 and 8) while its lamp is off. The speeds the FADEC
// reports are written into its three speed lines by the main window's
// supervision tick. Either relay box keeps the idle rule of the QTH lamps
// off the relays from its first click until the window closes.
class HardwareTestsWindow {
public:
    static constexpr int kPortColoursMs = 200;  // Timer1
    static constexpr Colour kPortOpen = Colour::rgb(0, 224, 0);
    static constexpr Colour kPortClosed = Colour::rgb(255, 0, 0);
    static constexpr Colour kSpeedBack = Colour::rgb(192, 192, 255);
    static constexpr const char* kPhaseMessage = "Tests can be done when phase (0)! ";

    HardwareTestsWindow(Context& context, EngineControl& engines, FadecParamWindow& paramWindow);
    ~HardwareTestsWindow() = default;
    HardwareTestsWindow(const HardwareTestsWindow&) = delete;
    HardwareTestsWindow& operator=(const HardwareTestsWindow&) = delete;

    forms::Form& form() { return form_; }

    // "Hardward Tests": opens only while the selected engine is in phase 0.
    void open();
    // Closed as by its close box: every test and relay it switched on goes
    // off.
    void close() { form_.unload(); }

private:
    // The controls as designed (hardware_tests_window_layout.cpp), then what
    // each one does.
    void build();
    void wireControls();

    void onLoad();
    void onUnload();
    void portColours();
    void enableTests(bool on);
    void chooseLe(int le);
    void pointerOverEngines();
    void testChosen(int mode);
    int relayClicked(const forms::Control& box, int& switchedLe);
    void qthRelayClicked();
    void alarmRelayClicked();
    // The selected engine's index, or -1.
    int selected() const;
    // Motor and fans off for engine index `le`; a request waiting for its
    // counter frame in the same slot is left to finish.
    void testOff(int le);

    Context& context_;
    forms::Form& form_;
    Channels& channels_;
    EngineControl& engines_;
    FadecParamWindow& paramWindow_;
    Timer& portColoursTick_;  // Timer1: colours the engines by their ports every 200 ms

    std::array<forms::Control*, kLeCount> engineOptions_{};
    std::array<forms::Control*, 4> testOptions_{};
    std::array<forms::Control*, 3> speedLines_{};
    forms::Control* check1_ = nullptr;
    forms::Control* check2_ = nullptr;
    // The engine whose relay each box switched on (index), -1 while unticked.
    int qthRelayLe_ = -1;
    int alarmRelayLe_ = -1;
};

}  // namespace lec

#pragma once

#include "core/context.h"
#include "core/le_table.h"
#include "core/main_window.h"
#include "forms/form.h"
#include "link/fadec_link.h"

namespace lec {

class LightPower;

// The per-LE panel of the user layout: one frame `Frame1(i)` an engine with
// the value the selector `Combo1` ("Option") picks from the LE table, and one
// power slider `HScroll2(i)` an engine, applied when released. "Hold"
// (`Check2`) locks the sliders. Timer50 mirrors the table into the frames every
// 200 ms; moving a slider pauses it and Timer52 resumes it 5 s after the last
// movement. The selector shows "Version" from 250 ms after start-up (Timer51)
// and again when the link is started, and "LFC" 5 s after that (Timer53).
class PowerPanel : public LinkStartListener {
public:
    static constexpr int kMirrorMs = 200;
    static constexpr int kResumeMs = 5000;
    static constexpr int kVersionMs = 250;
    static constexpr int kBackToLfcMs = 5000;
    // The selector's entries; the mirror reads the LE table column of each.
    static constexpr int kLfcItem = 0;
    static constexpr int kVersionItem = 12;

    PowerPanel(Context& context, LightPower& power);

    // The panel's controls, hidden: the user layout shows them.
    static void addControls(MainWindow& main);

    // The mirror runs from program start.
    void start();
    // START (RS232) started the link.
    void linkStarted() override;
    // Each slider takes its engine's set-point of the file.
    void showSetPoints();

private:
    void mirror();
    void sliderDragged(int le);
    void sliderReleased(int le);
    void showSetting(int le);
    void pauseMirror();
    void select(int item);

    LightPower& power_;
    forms::Form& log_;
    LeTable& table_;
    Channels& channels_;
    Timer& mirrorTick_;    // Timer50: mirrors the LE table into the frames every 200 ms
    Timer& versionDelay_;  // Timer51: the selector on "Version" 250 ms after start-up
    Timer& resumeDelay_;   // Timer52: resumes the mirror 5 s after a slider moved
    Timer& lfcDelay_;      // Timer53: the selector back on "LFC" 5 s after a link start
};

}  // namespace lec

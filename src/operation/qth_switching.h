#pragma once

#include "core/context.h"
#include "forms/form.h"

namespace lec {

// The QTH lamps of all activated engines, switched together by the main
// window's QTH button ("QTH-Start" / "QTH-Stop"): the button, StartHalogen.ini
// that remembers the last choice across a restart and restores it 20 s after
// the start-up (Timer15), the switch-offs that the stops ask for, and the rule
// that shows or hides the button by the selected engine's state and forces
// every QTH and alarm relay off while all engines are off (on the light
// power's Timer47).
class QthSwitching {
public:
    static constexpr const char* kButton = "ComQTH";
    static constexpr Colour kOnOrange = Colour::rgb(255, 192, 128);
    static constexpr int kRestoreMs = 20000;

    explicit QthSwitching(Context& context);

    // The button on the main window, hidden until the visibility rule shows it.
    static void addButton(forms::Form& log);

    // StartHalogen.ini existed at start-up: the restore follows 20 s later.
    void armRestore() { restoreDelay_.start(); }

    // A stop from a Stop cell: every QTH lamp off, the button off, the file "0".
    void switchOffForStop();
    // A stop from a per-LE button: only the button's state goes back to off;
    // the relays, its colour and the file stay as they are.
    void releaseButton();
    // Each tick of Timer47.
    void visibilityAndIdleRule();

private:
    void clicked();
    void restore();
    void showButton(bool on);
    void writeFile(bool on);
    bool qthOptionTicked() const;

    Context& context_;
    forms::Form& log_;
    Channels& channels_;
    Timer& restoreDelay_;  // Timer15: restores the lamps' last choice 20 s after start-up
};

}  // namespace lec

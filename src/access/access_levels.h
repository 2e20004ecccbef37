#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "access/password_file.h"
#include "core/context.h"
#include "forms/form.h"

namespace lec {

class PowerPanel;
class SettingsWindow;
class Thermometer;

// The access levels (`AccessLevel`: 0 user, 1 service, 2 a password that
// matched neither) and the main window's layout for each.
//
// With the start password on, the password panel `Picture12` is shown 200 ms
// after start-up and at each click on the File entry `mnuStartperatorMode`;
// "Validation" compares the entry with the two passwords of Name.inc (in any
// letter case) and applies the user or the service layout; "Quitt" ends the
// program. The corner square `Picture14` grants nothing.
//
// The return to the user level: entered with the service password and with
// "Service -> User" on, the service level falls back to the user level after
// the set minutes (1 to 30) without any user action in the program's windows
// (Timer9 counts the minutes).
//
// Every change to the user level closes the windows that the user layout
// does not offer, each through its own closing, so that nothing of the
// service level stays open or keeps acting.
class AccessLevels {
public:
    static constexpr int kPanelDelayMs = 200;
    static constexpr int kFocusDelayMs = 30;
    static constexpr int kActivatedDelayMs = 100;  // Timer49
    static constexpr int kMinuteMs = 60000;        // Timer9

    AccessLevels(Context& context, SettingsWindow& settingsWindow, PowerPanel& powerPanel,
                 Thermometer& thermometer);

    // "Quitt": the program's end, as Quit does it once answered.
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    // How each window the user level does not offer is closed: its own
    // closing, as its close box or its "Quit" does it. The settings window
    // is closed first (it is a peer here), then these, in this order.
    using WindowClose = std::function<void()>;
    void setServiceWindows(std::vector<WindowClose> closes) { serviceWindows_ = std::move(closes); }

    // At program start: the panel follows 200 ms later when the start
    // password is on.
    void start();

    // Timer3, every second at every level: the Start and Stop cells of every
    // engine that is not off; above the user level, the column rule.
    void secondRule();

private:
    void showPanel();
    bool panelShown() const;
    void validate();
    void levelEntryClicked();
    std::optional<password_file::Passwords> readPasswords();

    void serviceLayout();
    void userLayout();
    void showActivatedEngines();

    void userInput();
    void minuteTick();
    void armReturn(bool on);

    Context& context_;
    SettingsWindow& settingsWindow_;
    PowerPanel& powerPanel_;
    Thermometer& thermometer_;
    forms::Form& log_;
    Channels& channels_;
    Timer& panelTimer_;
    Timer& focusTimer_;
    Timer& rowsTimer_;    // Timer49: shows the activated engines' rows after the user layout
    Timer& returnTimer_;  // Timer9: counts the idle minutes of the return to the user level
    std::function<void()> quit_;
    std::vector<WindowClose> serviceWindows_;

    // The service level was entered with its password: the return to the
    // user level may run.
    bool returnArmed_ = false;
    int idleMinutes_ = 0;
};

}  // namespace lec

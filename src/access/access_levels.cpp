#include "access/access_levels.h"

#include <algorithm>
#include <string>

#include "access/access_layout.h"
#include "access/settings_window.h"
#include "core/activity_log.h"
#include "core/le_table.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "link/thermometer.h"
#include "operation/power_panel.h"
#include "platform/text_file.h"

namespace lec {

namespace {

using namespace access_layout;

constexpr Byte kUserLevel = 0;
constexpr Byte kServiceLevel = 1;
constexpr Byte kNoMatch = 2;

constexpr const char* kToService = "Start in Service Mode";
constexpr const char* kToUser = "Start in User Mode";

constexpr int kMinReturnMinutes = 1;
constexpr int kMaxReturnMinutes = 30;

// The minutes field as a delay: a text that is no number, or one outside
// 1..30, is taken as the nearest delay the field allows.
int returnMinutes(const std::string& text) {
    const auto value = textfile::parseNumber(text);
    if (!value) {
        return kMinReturnMinutes;
    }
    return static_cast<int>(
        std::clamp(*value, double{kMinReturnMinutes}, double{kMaxReturnMinutes}));
}

}  // namespace

AccessLevels::AccessLevels(Context& context, SettingsWindow& settingsWindow, PowerPanel& powerPanel,
                           Thermometer& thermometer)
    : context_(context),
      settingsWindow_(settingsWindow),
      powerPanel_(powerPanel),
      thermometer_(thermometer),
      log_(context.log),
      channels_(context.channels),
      panelTimer_(log_.addTimer(
          context.platform.scheduler.createTimer("TimerPasswordPanel", kPanelDelayMs))),
      focusTimer_(log_.addTimer(
          context.platform.scheduler.createTimer("TimerPasswordFocus", kFocusDelayMs))),
      rowsTimer_(
          log_.addTimer(context.platform.scheduler.createTimer("Timer49", kActivatedDelayMs))),
      returnTimer_(log_.addTimer(context.platform.scheduler.createTimer("Timer9", kMinuteMs))) {
    panelTimer_.setHandler([this] {
        panelTimer_.stop();
        showPanel();
    });
    focusTimer_.setHandler([this] {
        focusTimer_.stop();
        log_.setFocus(log_.at(kPasswordField));
    });
    rowsTimer_.setHandler([this] {
        rowsTimer_.stop();
        showActivatedEngines();
    });
    returnTimer_.setHandler([this] { minuteTick(); });
    for (Timer* timer : {&panelTimer_, &focusTimer_, &rowsTimer_, &returnTimer_}) {
        context.quitTimers.add(*timer);
    }

    log_.at(kValidate).onClick = [this] { validate(); };
    log_.at(kQuitt).onClick = [this] {
        if (quit_) {
            quit_();
        }
    };
    // The corner square of the panel has no click: only a password changes
    // the level.
    log_.at(kLevelEntry).onClick = [this] { levelEntryClicked(); };
}

void AccessLevels::start() {
    // Any action in any window of the program counts as presence.
    for (const auto& form : context_.forms.all()) {
        form->onUserInput = [this] { userInput(); };
    }
    panelTimer_.start();
}

bool AccessLevels::panelShown() const {
    return log_.at(kPanel).visible;
}

void AccessLevels::showPanel() {
    const SoftwareSettings& s = context_.settings.settings();
    auto& panel = log_.at(kPanel);
    if (s.StartPassword != 1) {
        panel.visible = false;
        return;
    }
    panel.move((log_.width - panel.width) / 2, (log_.height - panel.height) / 2);
    auto& customer = log_.at(kCustomerLabel, kCustomerIndex);
    customer.caption = s.CustomerName;
    customer.fore =
        Colour::rgb(s.PanelTextColour.red, s.PanelTextColour.green, s.PanelTextColour.blue);
    customer.back =
        Colour::rgb(s.PanelBackColour.red, s.PanelBackColour.green, s.PanelBackColour.blue);

    log_.at(kBackdrop).setGeometry(0, 0, log_.width, kBackdropHeight);
    hideForPanel(log_, context_.table);

    // The level is being changed by hand: no return runs meanwhile.
    armReturn(false);
    panel.visible = true;
    log_.at(kValidate).isDefault = true;  // Enter validates
    focusTimer_.start();
}

void AccessLevels::levelEntryClicked() {
    if (context_.settings.settings().StartPassword == 1) {
        showPanel();
    }
}

// Name.inc, or nothing when it cannot be read: the user is told, and the
// level stays. The start-up creates it again when it is missing.
std::optional<password_file::Passwords> AccessLevels::readPasswords() {
    const std::string path =
        textfile::join(context_.platform.systemFolder, std::string(password_file::kFileName));
    const auto lines = textfile::readLines(path);
    auto passwords = lines ? password_file::read(*lines) : std::nullopt;
    if (!passwords) {
        const std::string text = "The password file " + path + " cannot be read ";
        context_.activityLog.WriteHisto(0, text);
        context_.platform.dialogs.message(" Warning!", text, BoxIcon::Critical);
    }
    return passwords;
}

void AccessLevels::validate() {
    // Enter reaches the button only through the panel.
    if (!panelShown()) {
        return;
    }
    const auto passwords = readPasswords();
    if (!passwords) {
        return;
    }
    const bool password = context_.settings.settings().StartPassword == 1;
    const std::string& entered = log_.at(kPasswordField).text;
    auto& entry = log_.at(kLevelEntry);
    channels_.AccessLevel = kNoMatch;
    if (password_file::matches(entered, passwords->user)) {
        channels_.AccessLevel = kUserLevel;
        if (password) {
            log_.at("mnuFunctions").visible = true;
            entry.caption = kToService;
        }
    }
    // When both passwords are the same, the service level wins.
    if (password_file::matches(entered, passwords->service)) {
        channels_.AccessLevel = kServiceLevel;
        if (password) {
            log_.at(kBackdrop).setGeometry(kBackdropLeft, kBackdropTop, kBackdropSquare,
                                           kBackdropSquare);
            log_.at("mnuFunctions").visible = true;
            log_.at("mnuQuit").visible = true;
        }
        entry.caption = kToUser;
    }
    if (channels_.AccessLevel == kNoMatch) {
        return;  // the panel stays, with what was typed
    }
    if (channels_.AccessLevel == kServiceLevel) {
        serviceLayout();
        armReturn(true);
    } else {
        userLayout();
    }
    log_.at(kPasswordField).text.clear();
    log_.at(kValidate).isDefault = false;
    log_.at(kPanel).visible = false;
}

void AccessLevels::serviceLayout() {
    applyService(log_, context_.table, context_.forms.find("ConfigurationRS232"),
                 context_.settings.settings());
    // The thermometer shows MAT, its selector chosen.
    thermometer_.choose(0);
    settingsWindow_.reload();
}

void AccessLevels::userLayout() {
    // Nothing of the settings is left open at the user level; closing the
    // window stores what it holds.
    settingsWindow_.form().unload();
    for (const WindowClose& close : serviceWindows_) {
        close();
    }
    applyUser(log_, context_.table, context_.forms.find("ConfigurationRS232"));
    powerPanel_.showSetPoints();
    rowsTimer_.start();
}

void AccessLevels::showActivatedEngines() {
    if (channels_.AccessLevel == kUserLevel) {
        access_layout::showActivatedEngines(log_, context_.settings.settings());
    }
}

void AccessLevels::secondRule() {
    for (int i = 0; i < kLeCount; ++i) {
        if (channels_.le[at(i)].LePhase != kPhaseOff) {
            context_.table.showOrderCells(i);
        }
    }
    if (channels_.AccessLevel != kUserLevel) {
        settingsWindow_.columnRule();
    }
}

void AccessLevels::armReturn(bool on) {
    returnArmed_ = on;
    idleMinutes_ = 0;
    returnTimer_.stop();
    if (on) {
        returnTimer_.start();
    }
}

// Every user action starts the count again.
void AccessLevels::userInput() {
    if (returnArmed_) {
        armReturn(true);
    }
}

void AccessLevels::minuteTick() {
    if (!returnArmed_ || channels_.AccessLevel != kServiceLevel) {
        armReturn(false);
        return;
    }
    const SoftwareSettings& s = context_.settings.settings();
    // Switched off meanwhile: nothing counts until it is on again.
    if (s.ServiceReturn != 1 || s.StartPassword != 1) {
        idleMinutes_ = 0;
        return;
    }
    if (++idleMinutes_ < returnMinutes(s.ServiceReturnMinutes)) {
        return;
    }
    armReturn(false);
    channels_.AccessLevel = kUserLevel;
    log_.at(kLevelEntry).caption = kToService;
    userLayout();
}

}  // namespace lec

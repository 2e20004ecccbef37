#pragma once

#include "core/channels.h"
#include "platform/platform.h"

namespace lec {

namespace forms {
class Form;
class FormSet;
}  // namespace forms
class ActivityLog;
class AlarmReport;
class ConfirmationWindow;
class EngineOrders;
class ErrorCodes;
class LeTable;
class QuestionWindow;
class QuitTimers;
class SettingsStore;
class TransferHandshake;
class WarningBox;

// The pieces that every window and every piece of behaviour may need, built
// once by the program before any of them. A piece takes the context and, at
// most, a few named peers of its own; it includes the header of what it
// calls.
struct Context {
    Platform& platform;
    forms::FormSet& forms;
    forms::Form& log;  // the main window
    // The main window's LE table and event list: every cell and line is
    // written through it.
    LeTable& table;
    Channels& channels;
    SettingsStore& settings;
    ActivityLog& activityLog;
    ErrorCodes& errorCodes;
    WarningBox& warningBox;
    QuestionWindow& question;
    ConfirmationWindow& confirmation;
    // The one way to read or write a FADEC's parameter table.
    TransferHandshake& transfers;
    // The one way to give an engine its start or stop order.
    EngineOrders& orders;
    // The one way to raise an alarm.
    AlarmReport& alarms;
    // What the Quit command stops.
    QuitTimers& quitTimers;
};

}  // namespace lec

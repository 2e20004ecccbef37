/*
 * Owns the whole program over a platform and builds it in the constructor in a fixed order. The
 * shared pieces come first and yield the Context that every later piece is given; then come link,
 * maintenance, records, operation, alarms, FADEC views, maintenance windows, frame route, data
 * logger and access, and last the start-up with its settings files. That order follows the
 * references each piece takes, such as engine control taking the charts and the frame route taking
 * the alarms and hour counters. start() then loads the main window and starts the timers, and the
 * accessors hand out the built pieces by reference.
 */
#pragma once

#include <memory>

#include "core/activity_log.h"
#include "core/channels.h"
#include "core/context.h"
#include "core/settings_store.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class AlarmReport;
class QuitTimers;
class MainWindow;
class ConfirmationWindow;
class TransferHandshake;
class EngineOrders;
class Startup;
class QuestionWindow;
class WarningBox;
class ErrorCodes;
class ActivityLogWindow;
class FadecLink;
class FadecParamWindow;
class StartTestBox;
class StopAllSequencer;
class EngineControl;
class QthSwitching;
class AlarmWindows;
class FadecAlarms;
class FrameRoute;
class LightPower;
class PowerPanel;
class SixSlidersWindow;
class LeSettingsWindow;
class IoPanel;
class StartDebugger;
class HourCountersWindow;
class HardwareTestsWindow;
class CoefficientsWindow;
class DataLogger;
class DataLoggerWindow;
class SettingsWindow;
class AccessLevels;
class Freeze;
class TrendCharts;

// The whole program over a platform: every window and every piece of
// behaviour. The windowed program, the headless one and the test rig all
// build this same object.
class Program {
public:
    // Builds every piece, so once it returns each unique_ptr below is set and the accessors may
    // dereference them without checks.
    explicit Program(Platform& platform);
    ~Program();
    // Copying is deleted because the pieces hold references to this object's members and the
    // duties registered in the build steps capture this, so a copy would drive the original's
    // state.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the main window; the rest follows on the program's timers.
    void start();

    Platform& platform() { return platform_; }
    Context& context() { return *context_; }
    forms::FormSet& forms() { return forms_; }
    Channels& channels() { return channels_; }
    SettingsStore& settings() { return settings_; }
    ActivityLog& activityLog() { return activityLog_; }
    Startup& startup() { return *startup_; }
    QuestionWindow& questionWindow() { return *question_; }
    WarningBox& warningBox() { return *warningBox_; }
    ErrorCodes& errorCodes() { return *errorCodes_; }
    EngineOrders& orders() { return *orders_; }
    AlarmReport& alarms() { return *alarms_; }
    // The ports, the decoder, the sender and the supervision.
    FadecLink& fadecLink() { return *fadecLink_; }
    FrameRoute& frameRoute() { return *frameRoute_; }
    ConfirmationWindow& confirmationWindow() { return *confirmation_; }
    FadecParamWindow& fadecParamWindow() { return *fadecParamWindow_; }
    // Not a member of its own: it is the test box held by the engine control.
    StartTestBox& startTestBox();
    EngineControl& engineControl() { return *engineControl_; }
    QthSwitching& qthSwitching() { return *qth_; }
    LightPower& lightPower() { return *lightPower_; }
    AlarmWindows& alarmWindows() { return *alarmWindows_; }
    SixSlidersWindow& sixSliders() { return *sixSliders_; }
    LeSettingsWindow& leSettingsWindow() { return *leSettings_; }
    StartDebugger& startDebugger() { return *startDebugger_; }
    HourCountersWindow& hourCounters() { return *hourCounters_; }
    HardwareTestsWindow& hardwareTests() { return *hardwareTests_; }
    CoefficientsWindow& coefficients() { return *coefficients_; }
    DataLogger& dataLogger() { return *dataLogger_; }
    SettingsWindow& settingsWindow() { return *settingsWindow_; }
    AccessLevels& accessLevels() { return *accessLevels_; }
    TrendCharts& trendCharts() { return *charts_; }

private:
    // Runs first because it makes context_, which every later build step dereferences.
    void buildSharedPieces();
    // Each piece's controls of the main window (main_window_layout.cpp).
    void layOutMainWindow();
    void buildLink();
    void buildOperation();
    void buildAlarms();
    // The views into the FADECs that read what the starts read.
    void buildFadecViews();
    void buildMaintenanceWindows();
    // The status frame's way from the link to the pieces that react to it.
    void buildFrameRoute();
    // Runs right after buildLink, since buildRecords, buildOperation and the later windows all
    // take the parameter window.
    void buildMaintenance();
    void buildRecords();
    void buildDataLogger();
    void buildAccess();
    // The settings files of the start-up, in its order (startup_files.cpp).
    void addStartupFiles();

    // Not owned: the platform must outlive the program.
    Platform& platform_;
    // These values are declared before every unique_ptr, so they are built before the pieces that
    // take references to them and destroyed after them.
    forms::FormSet forms_;
    Channels channels_;
    SettingsStore settings_;
    ActivityLog activityLog_;

    // Shared by every piece, through the context.
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<TransferHandshake> transfers_;
    std::unique_ptr<ConfirmationWindow> confirmation_;
    std::unique_ptr<QuestionWindow> question_;
    std::unique_ptr<WarningBox> warningBox_;
    std::unique_ptr<ErrorCodes> errorCodes_;
    std::unique_ptr<EngineOrders> orders_;
    std::unique_ptr<StopAllSequencer> stopAll_;
    std::unique_ptr<AlarmReport> alarms_;
    std::unique_ptr<QuitTimers> quitTimers_;
    // Built last in buildSharedPieces from the members above; every later piece is given it.
    std::unique_ptr<Context> context_;

    // Built in the constructor itself, right after the shared pieces and before buildLink.
    std::unique_ptr<ActivityLogWindow> activityLogWindow_;
    std::unique_ptr<FadecLink> fadecLink_;
    std::unique_ptr<FadecParamWindow> fadecParamWindow_;
    std::unique_ptr<QthSwitching> qth_;
    std::unique_ptr<LightPower> lightPower_;
    std::unique_ptr<PowerPanel> powerPanel_;
    std::unique_ptr<SixSlidersWindow> sixSliders_;
    // Built after the charts, the parameter window, the stop sequencer and the QTH switching,
    // which it takes; buildFadecViews and buildMaintenanceWindows need it already built.
    std::unique_ptr<EngineControl> engineControl_;
    std::unique_ptr<AlarmWindows> alarmWindows_;
    std::unique_ptr<FadecAlarms> fadecAlarms_;
    std::unique_ptr<LeSettingsWindow> leSettings_;
    std::unique_ptr<IoPanel> ioPanel_;
    std::unique_ptr<StartDebugger> startDebugger_;
    std::unique_ptr<HourCountersWindow> hourCounters_;
    std::unique_ptr<HardwareTestsWindow> hardwareTests_;
    std::unique_ptr<CoefficientsWindow> coefficients_;
    std::unique_ptr<DataLogger> dataLogger_;
    std::unique_ptr<DataLoggerWindow> dataLoggerWindow_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<AccessLevels> accessLevels_;
    std::unique_ptr<Freeze> freeze_;
    // Built in buildRecords, before engine control and the data logger, which both take it.
    std::unique_ptr<TrendCharts> charts_;
    std::unique_ptr<FrameRoute> frameRoute_;
    // Built after every build step and then given its settings files by addStartupFiles; the quit
    // lambdas set in buildAccess reach it only when they run, after construction.
    std::unique_ptr<Startup> startup_;
};

}  // namespace lec

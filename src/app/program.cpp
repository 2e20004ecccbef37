#include "app/program.h"

#include "access/access_levels.h"
#include "access/freeze.h"
#include "access/settings_window.h"
#include "alarms/alarm_report.h"
#include "alarms/alarm_windows.h"
#include "alarms/fadec_alarms.h"
#include "app/frame_route.h"
#include "core/confirmation_window.h"
#include "core/main_window.h"
#include "core/quit_timers.h"
#include "core/startup.h"
#include "core/transfer_handshake.h"
#include "core/warning_box.h"
#include "link/command_sender.h"
#include "link/fadec_link.h"
#include "link/link_supervision.h"
#include "link/port_window.h"
#include "link/serial_link.h"
#include "link/status_decoder.h"
#include "maintenance/coefficients_window.h"
#include "maintenance/fadec_param_window.h"
#include "maintenance/hardware_tests_window.h"
#include "maintenance/hour_counters_window.h"
#include "maintenance/io_panel.h"
#include "maintenance/le_settings_window.h"
#include "maintenance/start_debugger.h"
#include "operation/engine_control.h"
#include "operation/engine_orders.h"
#include "operation/light_power.h"
#include "operation/power_panel.h"
#include "operation/qth_switching.h"
#include "operation/six_sliders_window.h"
#include "operation/start_test_box.h"
#include "operation/stop_all.h"
#include "records/activity_log_window.h"
#include "records/datalogger.h"
#include "records/datalogger_window.h"
#include "records/error_codes.h"
#include "records/question_window.h"
#include "records/trend_charts.h"

namespace lec {

Program::Program(Platform& platform)
    : platform_(platform),
      settings_(platform.appFolder),
      activityLog_(platform.clock, platform.appFolder) {
    buildSharedPieces();
    activityLogWindow_ = std::make_unique<ActivityLogWindow>(*context_);
    buildLink();
    buildMaintenance();
    buildRecords();
    buildOperation();
    buildAlarms();
    buildFadecViews();
    buildMaintenanceWindows();
    buildFrameRoute();
    buildDataLogger();
    buildAccess();
    startup_ = std::make_unique<Startup>(*context_);
    addStartupFiles();
}

Program::~Program() = default;

// What every window may use: the main window, the small shared windows, the
// order API and the alarm report.
void Program::buildSharedPieces() {
    mainWindow_ = std::make_unique<MainWindow>(forms_, platform_);
    layOutMainWindow();
    forms::Form& log = mainWindow_->form();
    LeTable& table = mainWindow_->table();
    transfers_ = std::make_unique<TransferHandshake>(log, platform_, channels_);
    confirmation_ =
        std::make_unique<ConfirmationWindow>(forms_, log, platform_, channels_, *transfers_);
    question_ = std::make_unique<QuestionWindow>(forms_, platform_);
    warningBox_ = std::make_unique<WarningBox>(forms_, platform_, channels_);
    errorCodes_ =
        std::make_unique<ErrorCodes>(forms_, log, table, platform_, channels_, activityLog_);
    orders_ = std::make_unique<EngineOrders>(table, channels_, activityLog_);
    stopAll_ = std::make_unique<StopAllSequencer>(log, table, platform_, channels_, settings_,
                                                  activityLog_, *orders_);
    alarms_ = std::make_unique<AlarmReport>(log, table, channels_, activityLog_, *warningBox_,
                                            *errorCodes_, *stopAll_);
    quitTimers_ = std::make_unique<QuitTimers>();
    context_ = std::make_unique<Context>(Context{
        platform_, forms_, log, table, channels_, settings_, activityLog_, *errorCodes_,
        *warningBox_, *question_, *confirmation_, *transfers_, *orders_, *alarms_, *quitTimers_});
    quitTimers_->add(stopAll_->passTick());
    quitTimers_->add(transfers_->limitTimer());
    quitTimers_->add(mainWindow_->secondTick());
}

// The exchange with each FADEC: a status frame in, one command frame out.
// Quit closes its ports. What it tells the pieces above it is connected once
// they are built (buildFrameRoute).
void Program::buildLink() {
    fadecLink_ = std::make_unique<FadecLink>(*context_);
}

// The parameter table: read, edited and written through the exchange.
void Program::buildMaintenance() {
    fadecParamWindow_ = std::make_unique<FadecParamWindow>(*context_);
}

// The trend charts with their pictures, and what stands beside them: the
// clock, the motor labels, the thermometer's scale.
void Program::buildRecords() {
    charts_ = std::make_unique<TrendCharts>(*context_, *fadecParamWindow_);
    mainWindow_->addSecondDuty([this] { charts_->everySecond(); });
    mainWindow_->addSecondDuty([this] { fadecLink_->supervision().thermometer().everySecond(); });
}

// Starting and stopping, the starts that wait on a parameter read, and the
// light power set-points.
void Program::buildOperation() {
    qth_ = std::make_unique<QthSwitching>(*context_);
    lightPower_ = std::make_unique<LightPower>(*context_, *qth_);
    powerPanel_ = std::make_unique<PowerPanel>(*context_, *lightPower_);
    sixSliders_ = std::make_unique<SixSlidersWindow>(*context_, *lightPower_);
    engineControl_ = std::make_unique<EngineControl>(*context_, *alarms_, *fadecParamWindow_,
                                                     *stopAll_, *qth_, *lightPower_, *charts_,
                                                     fadecLink_->supervision().thermometer());
}

// The alarm windows, loaded by the start-up and by every start.
void Program::buildAlarms() {
    alarmWindows_ = std::make_unique<AlarmWindows>(*context_);
    fadecAlarms_ = std::make_unique<FadecAlarms>(*context_);
}

// The LE settings lists, the I/O panel and the start-up debugger. The lists'
// reads queue with the starts' reads; every start closes the lists.
void Program::buildFadecViews() {
    leSettings_ = std::make_unique<LeSettingsWindow>(*context_, engineControl_->parameterReads(),
                                                     *fadecParamWindow_);
    ioPanel_ = std::make_unique<IoPanel>(*context_, fadecLink_->supervision());
    startDebugger_ = std::make_unique<StartDebugger>(*context_, *fadecParamWindow_);
}

// The hour counters, the hardware tests and the coefficients.
void Program::buildMaintenanceWindows() {
    hourCounters_ = std::make_unique<HourCountersWindow>(*context_);
    hardwareTests_ =
        std::make_unique<HardwareTestsWindow>(*context_, *engineControl_, *fadecParamWindow_);
    coefficients_ = std::make_unique<CoefficientsWindow>(*context_);
}

// Where each status frame goes once the link has read it; the link's
// listeners.
void Program::buildFrameRoute() {
    frameRoute_ = std::make_unique<FrameRoute>(
        *context_, FrameRoute::Peers{fadecLink_->decoder(), engineControl_->restCountdown(),
                                     *lightPower_, *fadecAlarms_, *charts_, *fadecParamWindow_,
                                     *hourCounters_, fadecLink_->sender()});
    fadecLink_->connect({*frameRoute_, *fadecParamWindow_, *powerPanel_});
}

// The data logger and the window that prepares it; each pass marks the
// charts of the lit engines.
void Program::buildDataLogger() {
    dataLogger_ = std::make_unique<DataLogger>(*context_, *charts_);
    dataLoggerWindow_ = std::make_unique<DataLoggerWindow>(*context_, *dataLogger_);
}

// The settings window, the access levels with their layouts, and Freeze.
void Program::buildAccess() {
    settingsWindow_ = std::make_unique<SettingsWindow>(*context_, *sixSliders_);
    settingsWindow_->setEndProgram([this] { startup_->quit(); });
    accessLevels_ = std::make_unique<AccessLevels>(*context_, *settingsWindow_, *powerPanel_,
                                                   fadecLink_->supervision().thermometer());
    accessLevels_->setQuit([this] { startup_->quit(); });
    // Every window opened from the service view: the user layout offers none
    // of them. The hardware tests go first, their orders with them.
    accessLevels_->setServiceWindows({
        [this] { hardwareTests_->close(); },
        [this] { fadecParamWindow_->close(); },
        [this] { leSettings_->close(); },
        [this] { startDebugger_->close(); },
        [this] { hourCounters_->close(); },
        [this] { coefficients_->close(); },
        [this] { errorCodes_->closeCodeTable(); },
        [this] { activityLogWindow_->close(); },
        [this] { dataLoggerWindow_->close(); },
        [this] { alarmWindows_->hideAll(); },
        [this] { sixSliders_->close(); },
        [this] { fadecLink_->ports().portWindow().close(); },
    });
    freeze_ = std::make_unique<Freeze>(*context_);
    mainWindow_->addSecondDuty([this] {
        accessLevels_->secondRule();
        freeze_->offerRule();
    });
}

StartTestBox& Program::startTestBox() {
    return engineControl_->testBox();
}

void Program::start() {
    startup_->formLoad();
    fadecLink_->supervision().start();
    charts_->start();
    mainWindow_->secondTick().start();
    lightPower_->start();
    powerPanel_->start();
    accessLevels_->start();
    mainWindow_->form().show();
}

}  // namespace lec

// The settings files of the start-up, in the order it takes them, each with
// the piece that owns it: its defaults and where what it holds goes.

#include "access/password_file.h"
#include "access/settings_window.h"
#include "alarms/alarm_windows.h"
#include "alarms/lfc_alarm_files.h"
#include "alarms/qth_alarm_files.h"
#include "alarms/sht_alarm_files.h"
#include "app/program.h"
#include "core/activity_log.h"
#include "core/main_window.h"
#include "core/power_setpoints.h"
#include "core/software_settings.h"
#include "core/startup.h"
#include "link/port_table.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/fadec_param_window.h"
#include "maintenance/param_values.h"
#include "operation/light_power.h"
#include "operation/qth_start_file.h"
#include "operation/qth_switching.h"
#include "records/datalogger_files.h"
#include "records/error_codes.h"

namespace lec {

namespace {

using Lines = StartupFile::Lines;

// A file that is only created when missing, not read at start-up.
StartupFile createdOnly(std::string_view name, std::function<Lines()> defaults,
                        bool skipOnFailure) {
    return {name, false, false, skipOnFailure, std::move(defaults), {}};
}

// A file the start-up reads only to know that it can be read: the window
// that owns it reads it again when it is built.
template <typename Reader>
StartupFile checked(std::string_view name, std::function<Lines()> defaults, Reader reader,
                    bool skipOnFailure) {
    return {name, false, false, skipOnFailure, std::move(defaults), [reader](const Lines& lines) {
                return reader(lines).has_value();
            }};
}

}  // namespace

void Program::addStartupFiles() {
    Startup& s = *startup_;
    // Until CocheSelect.ini a file that cannot be read is replaced by its
    // defaults; from there on the step is skipped.
    s.addFile({power_setpoints::kFileName, false, false, false, power_setpoints::defaultLines,
               [this](const Lines& lines) {
                   const auto values = power_setpoints::readAtStartup(lines);
                   if (values) {
                       for (int i = 0; i < kLeCount; ++i) {
                           channels_.PowerSetFile[at(i)] =
                               static_cast<std::int16_t>((*values)[at(i)]);
                       }
                       lightPower_->fileReadAtStartup();
                   }
                   return values.has_value();
               }});
    s.addStep([this] { errorCodes_->fillTexts(); });
    s.addFile(checked(qth_alarm_files::kStatusFile, qth_alarm_files::defaultStatusLines,
                      qth_alarm_files::readStatus, false));
    s.addFile(createdOnly(port_table::kFileName, port_table::defaultLines, false));
    s.addFile(checked(qth_alarm_files::kThresholdFile, qth_alarm_files::defaultThresholdLines,
                      qth_alarm_files::readThreshold, false));
    s.addFile(checked(lfc_alarm_files::kFileName, lfc_alarm_files::defaultLines,
                      lfc_alarm_files::read, false));
    s.addFile(
        createdOnly(datalogger_files::kNumbersFile, datalogger_files::defaultNumbersLines, false));
    s.addFile(createdOnly(datalogger_files::kTypeFile, datalogger_files::defaultTypeLines, false));

    s.addFile({settings_file::kCoefficientView, false, false, true,
               settings_file::defaultCoefficientViewLines, [this](const Lines& lines) {
                   return settings_file::applyCoefficientView(lines, settings_.settings());
               }});
    s.addFile({coefficients_file::kFileName, false, false, true, coefficients_file::defaultLines,
               [this](const Lines& lines) {
                   const auto table = coefficients_file::read(lines);
                   if (table) {
                       channels_.LeCoefficients = *table;
                   }
                   return table.has_value();
               }});
    s.addFile(createdOnly(qth_start_file::kFileName, qth_start_file::defaultLines, true));
    // A file that was there brings the QTH lamps back as they were left.
    s.addStep([this] {
        if (startup_->wasPresent(qth_start_file::kFileName)) {
            qth_->armRestore();
        }
    });
    s.addFile(createdOnly(
        ActivityLog::kFileName, [] { return Lines{}; }, true));
    s.addFile({param_values::kFileName, false, false, true, param_values::defaultLines,
               [this](const Lines& lines) {
                   const auto values = param_values::readParamValues(lines);
                   if (values) {
                       fadecParamWindow_->loadValues(*values);
                   }
                   return values.has_value();
               }});
    s.addFile({password_file::kFileName, true, true, true, password_file::defaultLines, {}});
    s.addFile({settings_file::kMain, false, false, true, settings_file::defaultLines,
               [this](const Lines& lines) {
                   // The second reading: it ends at the first line it cannot read.
                   settings_file::apply(lines, settings_.settings(), settings_file::BadLine::Stop);
                   return true;
               }});
    s.addFile(checked(sht_alarm_files::kLevelFile, sht_alarm_files::defaultLevelLines,
                      sht_alarm_files::readLevel, true));
    s.addFile(checked(sht_alarm_files::kStatusFile, sht_alarm_files::defaultStatusLines,
                      sht_alarm_files::readStatus, true));
    // Only the activated engines' rows are shown.
    s.addStep([this] { settingsWindow_->ActivDesacLgGraphique(); });

    // The alarm windows whose settings were there supervise from now on.
    s.addFinalStep([this] { alarmWindows_->loadAtStartup(*startup_); });
    // The set-points once more, as the power column shows them.
    s.addFinalStep([this] {
        power_setpoints::load(channels_, platform_.appFolder);
        power_setpoints::showColumn(mainWindow_->table(), channels_);
    });
}

}  // namespace lec

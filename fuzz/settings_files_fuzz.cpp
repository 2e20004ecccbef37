// The settings files are edited by hand and written by older versions: every
// reader must take any content without harm, and a settings file written
// from what was read must read back to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "access/password_file.h"
#include "alarms/lfc_alarm_files.h"
#include "alarms/qth_alarm_files.h"
#include "alarms/sht_alarm_files.h"
#include "core/software_settings.h"
#include "link/port_table.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/param_values.h"
#include "operation/power_setpoints.h"
#include "operation/qth_start_file.h"
#include "platform/text_file.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines =
        lec::textfile::splitLines(std::string_view(reinterpret_cast<const char*>(data), size));

    lec::power_setpoints::readAtStartup(lines);
    lec::qth_alarm_files::readStatus(lines);
    lec::qth_alarm_files::readThreshold(lines);
    lec::lfc_alarm_files::read(lines);
    lec::coefficients_file::read(lines);
    lec::param_values::readParamValues(lines);
    lec::sht_alarm_files::readLevel(lines);
    lec::sht_alarm_files::readStatus(lines);
    lec::qth_start_file::read(lines);
    lec::port_table::fromLines(lines);
    if (const auto passwords = lec::password_file::read(lines)) {
        // A password always lets itself in, whatever its case.
        check(passwords->user.empty() ||
              lec::password_file::matches(passwords->user, passwords->user));
    }

    for (auto mode : {lec::settings_file::BadLine::Skip, lec::settings_file::BadLine::Stop}) {
        lec::SoftwareSettings settings;
        lec::settings_file::apply(lines, settings, mode);
        lec::settings_file::applyCoefficientView(lines, settings);
        // What was read, saved and read again, gives the same settings (the
        // customer name and the minutes stay one line each).
        if (settings.CustomerName.find_first_of("\r\n") == std::string::npos &&
            settings.ServiceReturnMinutes.find_first_of("\r\n") == std::string::npos &&
            !settings.ServiceReturnMinutes.empty()) {
            lec::SoftwareSettings again;
            check(lec::settings_file::apply(lec::settings_file::savedLines(settings), again,
                                            lec::settings_file::BadLine::Stop) == 0);
            again.CoefficientView = settings.CoefficientView;
            check(again == settings);
        }
    }
    return 0;
}

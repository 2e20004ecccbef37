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
#include "core/power_setpoints.h"
#include "core/software_settings.h"
#include "link/port_table.h"
#include "link/status_fields.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/counter_codes_file.h"
#include "maintenance/param_values.h"
#include "operation/qth_start_file.h"
#include "platform/text_file.h"
#include "records/datalogger_files.h"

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
    // Coefficients.ini as the LE data window writes it reads back the same.
    if (const auto table = lec::coefficients_file::read(lines)) {
        const auto again = lec::coefficients_file::read(lec::coefficients_file::lines(*table));
        check(again.has_value() &&
              lec::coefficients_file::lines(*again) == lec::coefficients_file::lines(*table));
    }
    // A text the window accepts as a number scales by that number.
    for (const auto& line : lines) {
        if (lec::coefficients_file::isNumber(line)) {
            check(lec::status::coefficientValue(line).has_value());
        }
    }
    lec::counter_codes_file::read(lines);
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

    // The data logger's files: what was read, written and read again, is the
    // same.
    namespace dl = lec::datalogger_files;
    dl::Numbers numbers = dl::readNumbers(lines);
    dl::Numbers numbersAgain = dl::readNumbers(dl::numbersLines(numbers));
    check(numbersAgain.complete);
    numbersAgain.complete = numbers.complete;
    check(numbersAgain == numbers);
    dl::Choices choices = dl::readChoices(lines);
    dl::Choices choicesAgain = dl::readChoices(dl::choicesLines(choices));
    check(choicesAgain.complete);
    choicesAgain.complete = choices.complete;
    check(choicesAgain == choices);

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

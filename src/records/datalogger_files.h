#pragma once

#include <string>
#include <string_view>
#include <vector>

// The data logger's settings files, as the start-up creates them when they
// are missing.
namespace lec::datalogger_files {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kNumbersFile = "NS.ini";
inline constexpr std::string_view kTypeFile = "TypeFile.ini";

Lines defaultNumbersLines();
// File type, the 16 sensor flags, the data file path (a single blank: none
// chosen), the 11 interval flags.
Lines defaultTypeLines();

}  // namespace lec::datalogger_files

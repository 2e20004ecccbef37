#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// StartHalogen.ini: one line, "1" after the QTH lamps were switched on with
// the QTH button, "0" after they were switched off; a restart restores them
// from it.
namespace lec::qth_start_file {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kFileName = "StartHalogen.ini";

// The first item read as a number: 1 on, anything else off. nullopt when the
// file has no number first.
std::optional<bool> read(const Lines& lines);
Lines lines(bool on);
Lines defaultLines();
// Writes the file of `appFolder` whole; false when it could not be written.
bool write(const std::string& appFolder, bool on);

}  // namespace lec::qth_start_file

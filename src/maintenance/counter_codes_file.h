#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// SWord.inx, in the system folder: the access codes that reset the hour
// counters, one a line: S-Lamp, H-Lamp, magnetron. Readable by its owner
// alone.
namespace lec::counter_codes_file {

using Lines = std::vector<std::string>;
using Codes = std::array<std::string, 3>;

inline constexpr std::string_view kFileName = "SWord.inx";

Codes defaults();  // "9317", "7193", "3951"
Lines defaultLines();

// Line k is the code of counter k, taken whole. A line the file lacks leaves
// its code empty: a code that was never set opens nothing.
Codes read(const Lines& lines);

// The codes of `systemFolder`'s file; when it is missing it is created with
// the defaults (owner only), which are then the codes. A file that exists but
// cannot be read gives no code at all.
Codes load(const std::string& systemFolder);

// A typed code opens counter `code` when both agree without regard to letter
// case; an empty code never does.
bool matches(std::string_view typed, std::string_view code);

}  // namespace lec::counter_codes_file

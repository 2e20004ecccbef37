#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"
#include "core/le_table.h"

// ConsignePW.ini: the light power set-point of each engine, LE-1 first, one
// whole number a line, in units of 10 We (50 = 500 We). The table
// `PowerSetFile` holds what was last read from it or written to it.
namespace lec::power_setpoints {

inline constexpr std::string_view kFileName = "ConsignePW.ini";
// Range of the main window's LE power slider `VScroll1`.
inline constexpr int kSliderMin = 30;
inline constexpr int kSliderMax = 130;
// The set-point of a file created at start-up, and of an engine that has
// none that could be sent.
inline constexpr int kDefault = 50;

using Values = std::array<int, kLeCount>;
// Each engine's line, or nullopt when it is missing or holds no whole number
// that fits the 16-bit table.
using LineValues = std::array<std::optional<int>, kLeCount>;
using Lines = std::vector<std::string>;

// The first six items, each a whole number that fits the 16-bit table;
// nullopt otherwise. Values outside the slider's range are kept as they are.
std::optional<Values> read(const Lines& lines);
// The start-up also puts the first value on the slider, so there it must lie
// in 30..130 as well.
std::optional<Values> readAtStartup(const Lines& lines);
Lines lines(const Values& values);
// Six times 50.
Lines defaultLines();

// Reads the file of `appFolder` into PowerSetFile; false, the table
// unchanged, when it cannot be read.
bool load(Channels& channels, const std::string& appFolder);
// The file of `appFolder` line by line.
LineValues readEachLine(const std::string& appFolder);
// Reads the file line by line into PowerSetFile: a line that is missing or
// holds no whole number that fits the table leaves that engine's value as it
// is (never 0, never a neighbour's). False when a line was not read.
bool loadKeeping(Channels& channels, const std::string& appFolder);
// The file's values as loadKeeping reads them, the table left as it is: a line
// that cannot be read gives PowerSetFile's value.
Values readKeeping(const Channels& channels, const std::string& appFolder);
// Writes the six lines from PowerSetFile, atomically; false when the file
// could not be written.
bool save(const Channels& channels, const std::string& appFolder);
// A set-point as it may go to a FADEC: within the slider's range.
int clamped(int value);
bool inRange(int value);
// The "PWR in" column (Label15) from PowerSetFile: "500 We".
void showColumn(LeTable& table, const Channels& channels);

}  // namespace lec::power_setpoints

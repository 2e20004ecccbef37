#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"

// What the data logger writes into a data file, and the names of its files:
// pure functions, no window, no file.
namespace lec::datalogger {

// The eight sensor boxes the window shows; flags 8 to 15 are only stored.
inline constexpr int kSensors = 8;
enum Sensor : int { kLpc, kLfc, kVis, kIr, kRh, kLos, kSht, kMat };

struct SensorRow {
    const char* box;          // the check box's caption
    const char* description;  // beside it in the window
    const char* unit;         // at the end of its row
    const char* headerName;   // in the header block's name line
    const char* headerUnit;   // in its unit line
};
inline constexpr SensorRow kSensorRows[kSensors] = {
    {"[LPC] ", "Lamp Plasma Control ........................", ".......[AU]", "[LPC ]", "[AU  ]"},
    {"[LFC]", "Light Flux Control ...............................", "........ [%]", "[LFC ]",
     "[%   ]"},
    {"[VIS]    ", "Light Intensity ....................................", "[W/m2]", "[VIS ]",
     "[W/m2]"},
    {"[IR]       ", "IR Light Intensity ...............................", ".......[%]", "[IR  ]",
     "[%   ]"},
    {"[RH]     ", "Relative Humidity At Samples ............", "[0-100%]", "[RH  ]", "[%   ]"},
    {"[LOS]   ", "Light Output Setting ..........................", "........[W]", "[LOS ]",
     "[We  ]"},
    {"[SHT]   ", "Sample Holder Temperature ..............", ".....[\u00B0C/F]", "[SHT ]",
     "[\u00B0C/F]"},
    {"[MAT]  ", "Magnetron Anode Temperature.........", ".....[\u00B0C/F]", "[MAT ]",
     "[\u00B0C/F]"},
};
// The descriptions of the hidden boxes 8 to 15.
inline constexpr const char* kHiddenDescriptions[8] = {
    "S-Lamp Burning Time [H]", "H-Lamp Burning Time [H]", "Magnetron Operating Time [H]",
    "Spare Channel",           "Spare Channel",           "Spare Channel",
    "Spare Channel",           "Spare Channel",
};

// The interval buttons: caption, minutes between two writing passes, and what
// the large label shows for it.
struct Interval {
    const char* button;
    int minutes;
    const char* text;
};
inline constexpr int kIntervalCount = 11;
inline constexpr int kFirstHourButton = 6;
inline constexpr Interval kIntervals[kIntervalCount] = {
    {"1", 1, "  [1 minute]"},     {"2", 2, "  [2 minutes]"},    {"5", 5, "  [5 minutes]"},
    {"10", 10, "  [10 minutes]"}, {"20", 20, "  [20 minutes]"}, {"30", 30, "  [30 minutes]"},
    {"1", 60, "  [1 hour]"},      {"2", 120, "  [2 hours]"},    {"3", 180, "  [3 hours]"},
    {"4", 240, "  [4 hours]"},    {"5", 300, "  [5 hours]"},
};

inline constexpr int kFileTypeCount = 4;
inline constexpr const char* kFileTypeCaptions[kFileTypeCount] = {
    "ASCII    (raw data)",
    "CSV      (raw data)",
    "ASCII    (phys. units)",
    "CSV      (phys. units)",
};

using SensorSet = std::array<bool, kSensors>;
using Values = std::array<std::string, kSensors>;

// `LogSeparator` 0 is ",", 1 is ";".
char separator(int logSeparator);
// Types 2 and 3 write physical values, 0 and 1 raw ones.
bool physicalUnits(int fileType);
// ".txt" for the ASCII types 0 and 2, ".csv" for 1 and 3.
std::string_view extension(int fileType);

// An empty line, the name line, the unit line and a line holding one blank.
// Every field is followed by the separator, except MAT's, which ends its line.
std::vector<std::string> headerBlock(const SensorSet& sensors, char separator);
// Pass number, date, time, then the selected sensors' values, each followed
// by the separator, except the MAT value, which is followed by one blank.
std::string recordLine(std::uint64_t pass, std::string_view date, std::string_view time,
                       const Values& values, const SensorSet& sensors, char separator);
// One engine's values: the raw readings or the physical texts the decoder
// keeps; LOS is the set-point (units of 10 W) in W either way.
Values sensorValues(const LeChannel& channel, int setPoint, bool physical);

// A name typed for the data file names a file of the Datalogger folder and
// nothing else: false when it holds "/", "\\", ".." or a control character
// (a line end would also split TypeFile.ini, which keeps the path on one line).
// Blanks, single dots and accented letters are fine.
bool isPlainFileName(std::string_view name);

// The chosen path ending in `extension`: appended unless the file name already
// ends with it (in any case).
std::string withExtension(const std::string& path, std::string_view extension);
// `LogFilePerLe`: the path without its extension, "_LE" and the engine's
// number, then the extension (run1.csv gives run1_LE1.csv .. run1_LE6.csv).
std::array<std::string, kLeCount> enginePaths(const std::string& logFilePath,
                                              std::string_view extension);

// Whether `name` ends with `tail`, ASCII letters compared without regard to
// case.
bool endsWithIgnoringCase(std::string_view name, std::string_view tail);

}  // namespace lec::datalogger

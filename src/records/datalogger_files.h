#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The data logger's two settings files: NS.ini (the separator and a spare
// number) and TypeFile.ini (file type, sensors, data file, interval). Both are
// read line by line: an item that is missing or holds no number where one is
// expected takes its default, and `complete` says so; the next save writes the
// whole file again.
namespace lec::datalogger_files {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kNumbersFile = "NS.ini";
inline constexpr std::string_view kTypeFile = "TypeFile.ini";

inline constexpr int kFileTypes = 4;
inline constexpr int kSensorFlags = 16;
inline constexpr int kIntervals = 11;

// NS.ini: lines 1 and 2 are free text, line 3 the spare number, line 4 the
// separator (0 ",", 1 ";").
struct Numbers {
    std::string spare = "0";  // `LogSpareValue`, kept as written
    int separator = 1;        // `LogSeparator`
    bool complete = true;

    friend bool operator==(const Numbers&, const Numbers&) = default;
};

// TypeFile.ini: the file type, the 16 sensor flags, the data file's path, the
// 11 interval flags.
struct Choices {
    int fileType = 0;  // `LogFileType`
    std::array<int, kSensorFlags> sensors{};
    std::string filePath;  // `LogFilePath`; empty: none chosen
    std::array<int, kIntervals> intervals{};
    bool complete = true;

    friend bool operator==(const Choices&, const Choices&) = default;
};

Lines defaultNumbersLines();
// File type, the 16 sensor flags, the data file path (a single blank: none
// chosen), the 11 interval flags.
Lines defaultTypeLines();

Numbers readNumbers(const Lines& lines);
// What a click on a separator writes: two empty lines, the spare number, the
// separator.
Lines numbersLines(const Numbers& numbers);

// A flag is on when its item reads as the number 1; any other number is off.
Choices readChoices(const Lines& lines);
// What "Press to START" writes: bare numbers, the path as it is (a single
// blank when there is none).
Lines choicesLines(const Choices& choices);

}  // namespace lec::datalogger_files

/*
 * Converts the lines of the two logger settings files into Numbers and Choices and back, and
 * supplies the lines a fresh file starts with. Reading never fails. Each item is the first item of
 * its line, passed through a number check, and a missing line or a non-number gives that field's
 * default and clears complete. The writers lay the lines out at the same indices the readers use.
 */
#include "records/datalogger_files.h"

#include <cstddef>
#include <optional>

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::datalogger_files {

namespace {

// Line numbers (from 0) of TypeFile.ini.
constexpr std::size_t kTypeLine = 0;
constexpr std::size_t kFirstSensorLine = 1;
constexpr std::size_t kPathLine = kFirstSensorLine + kSensorFlags;
constexpr std::size_t kFirstIntervalLine = kPathLine + 1;
// And of NS.ini.
constexpr std::size_t kSpareLine = 2;
constexpr std::size_t kSeparatorLine = 3;

// The item of line `index` as a sequential read takes it: blanks around it
// and quotes dropped. Empty when the line is missing.
std::string itemOf(const Lines& lines, std::size_t index) {
    if (index >= lines.size()) {
        return {};
    }
    const auto items = textfile::splitItems(lines[index]);
    return items.empty() ? std::string() : items.front();
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The whole line without the blanks around it: a path may hold commas.
std::string pathOf(const Lines& lines, std::size_t index) {
    return index < lines.size() ? trimmed(lines[index]) : std::string();
}

// A whole number in min..max, or `fallback` and the file marked incomplete.
int numberIn(const Lines& lines, std::size_t index, int min, int max, int fallback,
             bool& complete) {
    if (const auto v = items::wholeNumberIn(itemOf(lines, index), min, max)) {
        return *v;
    }
    complete = false;
    return fallback;
}

int flag(const Lines& lines, std::size_t index, bool& complete) {
    if (const auto v = items::decimalNumber(itemOf(lines, index))) {
        // A number other than 1, such as 2 or 0.5, is stored as 0 without clearing complete; only
        // a non-number does that.
        return *v == 1.0 ? 1 : 0;
    }
    complete = false;
    return 0;
}

}  // namespace

Lines defaultNumbersLines() {
    return {"1.01", "0", "0", "1"};
}

Lines defaultTypeLines() {
    Lines lines = {"0"};
    const Lines sensors = items::repeated("0", kSensorFlags);
    lines.insert(lines.end(), sensors.begin(), sensors.end());
    // pathOf trims this blank away, so the default file reads as having no path chosen.
    lines.emplace_back(" ");
    const Lines intervals = items::repeated("0", kIntervals);
    lines.insert(lines.end(), intervals.begin(), intervals.end());
    return lines;
}

Numbers readNumbers(const Lines& lines) {
    Numbers numbers;
    // The spare is kept as the text written, not as a parsed number, and is only checked to be a
    // number.
    const std::string spare = trimmed(itemOf(lines, kSpareLine));
    if (items::decimalNumber(spare)) {
        numbers.spare = spare;
    } else {
        numbers.complete = false;
    }
    // Only 0 or 1 is accepted; anything else gives 1 (";") and marks the file incomplete.
    numbers.separator = numberIn(lines, kSeparatorLine, 0, 1, 1, numbers.complete);
    return numbers;
}

Lines numbersLines(const Numbers& numbers) {
    return {"", "", numbers.spare, std::to_string(numbers.separator)};
}

Choices readChoices(const Lines& lines) {
    Choices choices;
    choices.fileType = numberIn(lines, kTypeLine, 0, kFileTypes - 1, 0, choices.complete);
    for (std::size_t k = 0; k < choices.sensors.size(); ++k) {
        choices.sensors[k] = flag(lines, kFirstSensorLine + k, choices.complete);
    }
    // A file too short to reach the path line is incomplete, even though an empty path is itself a
    // valid value.
    if (lines.size() <= kPathLine) {
        choices.complete = false;
    }
    choices.filePath = pathOf(lines, kPathLine);
    for (std::size_t k = 0; k < choices.intervals.size(); ++k) {
        choices.intervals[k] = flag(lines, kFirstIntervalLine + k, choices.complete);
    }
    return choices;
}

Lines choicesLines(const Choices& choices) {
    Lines lines = {std::to_string(choices.fileType)};
    for (const int f : choices.sensors) {
        lines.push_back(f == 1 ? "1" : "0");
    }
    lines.push_back(choices.filePath.empty() ? " " : choices.filePath);
    for (const int f : choices.intervals) {
        lines.push_back(f == 1 ? "1" : "0");
    }
    return lines;
}

}  // namespace lec::datalogger_files

/*
 * Reads, checks and writes ConsignePW.ini, the table of light power set-points, and moves it into
 * and out of `PowerSetFile`. read takes the file whole and fails on any bad value. readEachLine
 * takes it line by line, and fileKeeping fills each unreadable line from the table; loadKeeping
 * writes that result back, while readKeeping only returns it. save writes the table back through
 * lines().
 */
#include "core/power_setpoints.h"

#include <cstdint>
#include <limits>

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::power_setpoints {

std::optional<Values> read(const Lines& lines) {
    const Lines all = items::itemsOf(lines);
    // Fewer than six items fail at once; items past the sixth are ignored.
    if (all.size() < static_cast<std::size_t>(kLeCount)) {
        return std::nullopt;
    }
    Values values{};
    for (int i = 0; i < kLeCount; ++i) {
        const auto v = items::wholeNumberIn(all[at(i)], std::numeric_limits<std::int16_t>::min(),
                                            std::numeric_limits<std::int16_t>::max());
        if (!v) {
            return std::nullopt;
        }
        values[at(i)] = *v;
    }
    return values;
}

std::optional<Values> readAtStartup(const Lines& lines) {
    auto values = read(lines);
    // Only LE-1's value is held to 30..130, so 20 for LE-1 fails here while 20 for LE-2 passes.
    if (values && ((*values)[0] < kSliderMin || (*values)[0] > kSliderMax)) {
        return std::nullopt;
    }
    return values;
}

Lines lines(const Values& values) {
    Lines out;
    for (const int v : values) {
        out.push_back(std::to_string(v));
    }
    return out;
}

Lines defaultLines() {
    return items::repeated(std::to_string(kDefault), kLeCount);
}

bool load(Channels& channels, const std::string& appFolder) {
    const auto file = textfile::readLines(textfile::join(appFolder, std::string(kFileName)));
    // A file that cannot be read and one with a bad value both return false before the table is
    // touched.
    const auto values = file ? read(*file) : std::nullopt;
    if (!values) {
        return false;
    }
    for (int i = 0; i < kLeCount; ++i) {
        channels.PowerSetFile[at(i)] = static_cast<std::int16_t>((*values)[at(i)]);
    }
    return true;
}

namespace {
std::string pathIn(const std::string& appFolder) {
    return textfile::join(appFolder, std::string(kFileName));
}
}  // namespace

LineValues readEachLine(const std::string& appFolder) {
    const auto file = textfile::readLines(pathIn(appFolder));
    LineValues values{};
    // The loop stops at the end of the file, so a four-line file leaves engines 5 and 6 nullopt.
    for (int i = 0; file && i < kLeCount && at(i) < file->size(); ++i) {
        const Lines itemsOfLine = items::itemsOf({(*file)[at(i)]});
        // Only the first item of the line counts; a line with no items stays nullopt.
        if (!itemsOfLine.empty()) {
            values[at(i)] =
                items::wholeNumberIn(itemsOfLine[0], std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
        }
    }
    return values;
}

namespace {
// Line by line; `complete` false when a line was not read.
Values fileKeeping(const Channels& channels, const std::string& appFolder, bool& complete) {
    const LineValues lines = readEachLine(appFolder);
    Values values{};
    complete = true;
    for (int i = 0; i < kLeCount; ++i) {
        const auto& value = lines[at(i)];
        if (!value) {
            complete = false;
        }
        // An unreadable line takes the table's current value, so that engine's set-point is
        // written back unchanged.
        values[at(i)] = value.value_or(channels.PowerSetFile[at(i)]);
    }
    return values;
}
}  // namespace

bool loadKeeping(Channels& channels, const std::string& appFolder) {
    bool complete = true;
    const Values values = fileKeeping(channels, appFolder, complete);
    for (int i = 0; i < kLeCount; ++i) {
        channels.PowerSetFile[at(i)] = static_cast<std::int16_t>(values[at(i)]);
    }
    return complete;
}

Values readKeeping(const Channels& channels, const std::string& appFolder) {
    bool complete = true;
    return fileKeeping(channels, appFolder, complete);
}

bool save(const Channels& channels, const std::string& appFolder) {
    Values values{};
    for (int i = 0; i < kLeCount; ++i) {
        values[at(i)] = channels.PowerSetFile[at(i)];
    }
    return textfile::writeLines(pathIn(appFolder), lines(values));
}

int clamped(int value) {
    // For example, 20 gives 30, 150 gives 130 and 80 stays 80.
    return value < kSliderMin ? kSliderMin : (value > kSliderMax ? kSliderMax : value);
}

bool inRange(int value) {
    return value >= kSliderMin && value <= kSliderMax;
}

void showColumn(LeTable& table, const Channels& channels) {
    for (int i = 0; i < kLeCount; ++i) {
        // Each engine's value is shown as stored, without clamping to the slider's range.
        table.showPowerIn(i, channels.PowerSetFile[at(i)]);
    }
}

}  // namespace lec::power_setpoints

/*
 * Reads and writes the SHT alarm window's two text files. The level file holds one whole number
 * that must lie in 0..255. The status file holds a fixed list of 20 items, which readStatus
 * returns as raw text. checksOf turns those items into check marks and watchedLeOf finds the
 * watched engine index in them, while statusLines and levelLines build the lines that are saved
 * back.
 */
#include "alarms/sht_alarm_files.h"

#include "platform/item_values.h"

namespace lec::sht_alarm_files {

std::optional<int> readLevel(const Lines& lines) {
    return items::singleValue(lines, kLevelMin, kLevelMax);
}

Lines defaultLevelLines() {
    return {"40"};
}

std::optional<StatusItems> readStatus(const Lines& lines) {
    return items::textItems<kStatusItems>(lines, [](std::size_t i, const std::string& item) {
        // Items 0..11 must parse as decimal numbers for the file to be accepted; items 12 and
        // above may hold any text.
        return i >= 12 || items::decimalNumber(item).has_value();
    });
}

Lines defaultStatusLines() {
    // One "1" for LE1, ten "0" for items 1..10 (LE2..LE6, Unselect, channels 0..3), a "1" for SHT
    // at item 11, then eight reserved "0": 20 lines in all.
    Lines lines = {"1"};
    const Lines zeros = items::repeated("0", 10);
    lines.insert(lines.end(), zeros.begin(), zeros.end());
    lines.emplace_back("1");
    const Lines reserved = items::repeated("0", 8);
    lines.insert(lines.end(), reserved.begin(), reserved.end());
    return lines;
}

namespace {
// Where the check marks stand after the six LE entries.
constexpr std::size_t kUnselectItem = 6;
constexpr std::size_t kFirstChannelItem = 7;
constexpr std::size_t kShtItem = 11;

bool checks(const std::string& item) {
    const auto value = items::decimalNumber(item);
    return value.has_value() && *value != 0;
}
const char* flag(bool on) {
    return on ? "1" : "0";
}
}  // namespace

Checks checksOf(const StatusItems& items) {
    Checks out;
    for (std::size_t i = 0; i < out.le.size(); ++i) {
        out.le[i] = checks(items[i]);
    }
    out.unselect = checks(items[kUnselectItem]);
    for (std::size_t j = 0; j < out.channel.size(); ++j) {
        out.channel[j] = checks(items[kFirstChannelItem + j]);
    }
    out.sht = checks(items[kShtItem]);
    return out;
}

std::optional<int> watchedLeOf(const StatusItems& items) {
    std::optional<int> watched;
    for (int i = 0; i < kLeEntries; ++i) {
        // This needs exactly "1", while checksOf accepts any non-zero number, so a "2" checks an
        // LE entry without making it watched. A later match overwrites an earlier one, so with
        // items 0 and 3 both "1" the result is 3.
        if (items[static_cast<std::size_t>(i)] == "1") {
            watched = i;
        }
    }
    return watched;
}

Lines statusLines(const Checks& checks) {
    Lines lines;
    for (bool on : checks.le) {
        lines.emplace_back(flag(on));
    }
    lines.emplace_back(flag(checks.unselect));
    for (bool on : checks.channel) {
        lines.emplace_back(flag(on));
    }
    lines.emplace_back(flag(checks.sht));
    // The twelve flag lines written above leave 20 - 12 = 8 reserved "0" lines, so the file is
    // always 20 lines long.
    const Lines reserved = items::repeated("0", kStatusItems - static_cast<int>(lines.size()));
    lines.insert(lines.end(), reserved.begin(), reserved.end());
    return lines;
}

Lines levelLines(int level) {
    return {std::to_string(level)};
}

}  // namespace lec::sht_alarm_files

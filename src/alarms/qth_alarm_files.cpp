/*
 * Reads and writes the QTH alarm window's text files as lists of lines. readStatus checks the
 * eighteen status items by position; readSelections turns a valid list into the entry ticks,
 * watched engine and channel ticks that statusLines writes back as "1"/"0". The threshold file is
 * one number that must lie in 1..255; it is written bare, while its default is written in
 * printed-number form. Dialogue.txt gets a single empty quoted text.
 */
#include "alarms/qth_alarm_files.h"

#include <string_view>

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::qth_alarm_files {

// Every item must pass the check for its position: the entry items must be check texts, the
// channel items numbers, and the reserved items are taken as they are.
std::optional<StatusItems> readStatus(const Lines& lines) {
    return items::textItems<kStatusItems>(lines, [](std::size_t i, const std::string& item) {
        if (i < 6) {
            return items::isCheckText(item);  // a menu entry's check mark
        }
        if (i < 10) {
            return items::decimalNumber(item).has_value();  // a channel box
        }
        return true;
    });
}

Lines defaultStatusLines() {
    return items::repeated("0", kStatusItems);
}

namespace {

// Lowercases ASCII letters only. Texts of different lengths fail before any character is looked
// at.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A menu entry's check mark: a non-zero number or True.
bool checksEntry(const std::string& item) {
    const auto number = items::decimalNumber(item);
    // "2" checks and "0" does not; with no number, only "True" in any case checks, so "False"
    // leaves the entry clear.
    return number ? *number != 0 : sameIgnoringCase(item, "True");
}

const char* flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

std::optional<Selections> readSelections(const Lines& lines) {
    const auto status = readStatus(lines);
    if (!status) {
        return std::nullopt;
    }
    Selections s;
    for (int i = 0; i < kLeEntries; ++i) {
        const std::string& item = (*status)[static_cast<std::size_t>(i)];
        s.leChecked[static_cast<std::size_t>(i)] = checksEntry(item);
        // Only the exact text "1" names the watched engine: "01" or "True" check the entry without
        // it. A later match overwrites an earlier one, so the last wins.
        if (item == "1") {
            s.watchedLe = i;
        }
    }
    for (std::size_t j = 0; j < kChannels; ++j) {
        const auto number = items::decimalNumber((*status)[kLeEntries + j]);
        // Channels tick only on the number 1, so "2" leaves a box clear even though it would check
        // an engine entry.
        s.channelChecked[j] = number && *number == 1;
    }
    return s;
}

Lines statusLines(const Selections& selections) {
    Lines lines;
    lines.reserve(kStatusItems);
    // Six entry lines, then four channel lines, then "0" for each reserved item up to eighteen.
    // The reserved items read are not kept, so saving turns them all into "0".
    for (const bool on : selections.leChecked) {
        lines.emplace_back(flag(on));
    }
    for (const bool on : selections.channelChecked) {
        lines.emplace_back(flag(on));
    }
    while (lines.size() < static_cast<std::size_t>(kStatusItems)) {
        lines.emplace_back("0");
    }
    return lines;
}

std::optional<int> readThreshold(const Lines& lines) {
    // A value outside 1..255 is refused.
    return items::singleValue(lines, kThresholdMin, kThresholdMax);
}

Lines defaultThresholdLines() {
    // This writes the printed-number form, while thresholdLines writes the bare number;
    // readThreshold takes either.
    return {textfile::printedNumber(kDefaultThreshold)};
}

Lines thresholdLines(int threshold) {
    return {std::to_string(threshold)};
}

Lines dialogueLines() {
    return {textfile::quoted("")};
}

}  // namespace lec::qth_alarm_files

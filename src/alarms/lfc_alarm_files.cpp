/*
 * Converts between the LFC alarm window's settings and the lines of its file: Min, Max, one box
 * per engine, then the warning-indicator box. Reading rejects the whole file when any item is
 * missing or malformed, and the caller then takes the defaults.
 */
#include "alarms/lfc_alarm_files.h"

#include <algorithm>
#include <string>

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::lfc_alarm_files {

std::optional<Settings> read(const Lines& lines) {
    const Lines all = items::itemsOf(lines);
    // With six engines this is 2 + 6 + 1 = 9 items; any items after these are ignored.
    constexpr std::size_t kItems = 2 + kLeCount + 1;
    if (all.size() < kItems) {
        return std::nullopt;
    }
    const auto min = items::wholeNumberIn(all[0], kLimitMin, kLimitMax);
    const auto max = items::wholeNumberIn(all[1], kLimitMin, kLimitMax);
    if (!min || !max) {
        return std::nullopt;
    }
    std::array<bool, kLeCount + 1> ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const auto v = items::decimalNumber(all[2 + i]);
        if (!v) {
            return std::nullopt;
        }
        // An item of 1 or 1.0 ticks the box; 0, 2 or 0.5 leave it unticked, and a non-number
        // rejects the file.
        ticks[i] = *v == 1.0;
    }
    Settings s;
    s.min = *min;
    s.max = *max;
    // The first kLeCount ticks are the engine boxes, and the last one is the warning indicator.
    std::copy_n(ticks.begin(), kLeCount, s.leWatched.begin());
    s.warningIndicator = ticks[kLeCount];
    return s;
}

Settings defaults() {
    Settings s;
    s.min = 130;
    // Max is below Min, so the window shows its values in kLimitsCrossed until the sliders are
    // moved.
    s.max = 30;
    return s;
}

Lines defaultLines() {
    const Settings s = defaults();
    Lines lines = {textfile::printedNumber(s.min), textfile::printedNumber(s.max)};
    const Lines boxes = items::repeated("0", kLeCount + 1);
    lines.insert(lines.end(), boxes.begin(), boxes.end());
    return lines;
}

Lines lines(const Settings& settings) {
    Lines out = {std::to_string(settings.min), std::to_string(settings.max)};
    for (const bool watched : settings.leWatched) {
        out.emplace_back(watched ? "1" : "0");
    }
    out.emplace_back(settings.warningIndicator ? "1" : "0");
    return out;
}

}  // namespace lec::lfc_alarm_files

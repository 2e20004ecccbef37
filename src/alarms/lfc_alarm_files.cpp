#include "alarms/lfc_alarm_files.h"

#include <algorithm>

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::lfc_alarm_files {

std::optional<Settings> read(const Lines& lines) {
    const Lines all = items::itemsOf(lines);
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
        ticks[i] = *v == 1.0;
    }
    Settings s;
    s.min = *min;
    s.max = *max;
    std::copy_n(ticks.begin(), kLeCount, s.leWatched.begin());
    s.warningIndicator = ticks[kLeCount];
    return s;
}

Lines defaultLines() {
    Lines lines = {textfile::printedNumber(130), textfile::printedNumber(30)};
    const Lines boxes = items::repeated("0", kLeCount + 1);
    lines.insert(lines.end(), boxes.begin(), boxes.end());
    return lines;
}

}  // namespace lec::lfc_alarm_files

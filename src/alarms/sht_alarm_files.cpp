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
        return i >= 12 || items::decimalNumber(item).has_value();
    });
}

Lines defaultStatusLines() {
    Lines lines = {"1"};
    const Lines zeros = items::repeated("0", 10);
    lines.insert(lines.end(), zeros.begin(), zeros.end());
    lines.emplace_back("1");
    const Lines reserved = items::repeated("0", 8);
    lines.insert(lines.end(), reserved.begin(), reserved.end());
    return lines;
}

}  // namespace lec::sht_alarm_files

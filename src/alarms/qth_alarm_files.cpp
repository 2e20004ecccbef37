#include "alarms/qth_alarm_files.h"

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::qth_alarm_files {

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

std::optional<int> readThreshold(const Lines& lines) {
    return items::singleValue(lines, kThresholdMin, kThresholdMax);
}

Lines defaultThresholdLines() {
    return {textfile::printedNumber(220)};
}

}  // namespace lec::qth_alarm_files

/*
 * Reads and writes StartHalogen.ini's single line. read takes its first item as a number, and
 * write stores lines(on) under appFolder.
 */
#include "operation/qth_start_file.h"

#include "platform/item_values.h"
#include "platform/text_file.h"

namespace lec::qth_start_file {

std::optional<bool> read(const Lines& lines) {
    const Lines all = items::itemsOf(lines);
    if (all.empty()) {
        return std::nullopt;
    }
    const auto value = textfile::parseNumber(all[0]);
    if (!value) {
        return std::nullopt;
    }
    // Only exactly 1.0 counts as on: 2 or 0.5 read as off.
    return *value == 1.0;
}

Lines lines(bool on) {
    return {on ? "1" : "0"};
}

Lines defaultLines() {
    return lines(false);
}

bool write(const std::string& appFolder, bool on) {
    return textfile::writeLines(textfile::join(appFolder, std::string(kFileName)), lines(on));
}

}  // namespace lec::qth_start_file

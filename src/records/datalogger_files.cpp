#include "records/datalogger_files.h"

#include "platform/item_values.h"

namespace lec::datalogger_files {

Lines defaultNumbersLines() {
    return {"1.01", "0", "0", "1"};
}

Lines defaultTypeLines() {
    Lines lines = {"0"};
    const Lines sensors = items::repeated("0", 16);
    lines.insert(lines.end(), sensors.begin(), sensors.end());
    lines.emplace_back(" ");
    const Lines intervals = items::repeated("0", 11);
    lines.insert(lines.end(), intervals.begin(), intervals.end());
    return lines;
}

}  // namespace lec::datalogger_files

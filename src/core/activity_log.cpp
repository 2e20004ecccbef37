/*
 * Builds Histo.txt records from the clock's time and short date format and appends each one, then
 * tells an optional watcher about every attempt.
 */
#include "core/activity_log.h"

#include "platform/text_file.h"

namespace lec {

ActivityLog::ActivityLog(const Clock& clock, std::string appFolder)
    : clock_(clock), appFolder_(std::move(appFolder)) {
}

std::string ActivityLog::path() const {
    return textfile::join(appFolder_, kFileName);
}

std::string ActivityLog::record(const std::string& time, const std::string& date, int code,
                                const std::string& message) {
    // Only the last three characters are kept, so code 7 becomes "0007" and then "007", and code
    // 1234 becomes "234".
    const std::string padded = "000" + std::to_string(code);
    return "  " + time + "    " + date + "    " + padded.substr(padded.size() - 3) + "    " +
           message;
}

bool ActivityLog::WriteHisto(int code, const std::string& message) {
    const DateTime now = clock_.now();
    const ShortDateFormat format = clock_.dateFormat();
    const std::string line =
        record(formatShortTime(now), formatShortDate(now, format), code, message);
    const bool written = textfile::appendLine(path(), line);
    // The watcher is also called for failed writes, with written set to false.
    if (writeWatch_) {
        writeWatch_(line, written);
    }
    return written;
}

}  // namespace lec

#pragma once

#include <functional>
#include <string>

#include "platform/clock.h"

namespace lec {

// The permanent record of what happened: Histo.txt in the application folder,
// one record a line, appended and flushed by WriteHisto.
class ActivityLog {
public:
    static constexpr const char* kFileName = "Histo.txt";

    ActivityLog(const Clock& clock, std::string appFolder);

    // Appends "  <time>    <date>    <code>    <message>": the code with
    // leading zeros to three digits ("000" for everything but FADEC errors).
    // The record is on the disk when this returns; false when it could not be
    // written.
    bool WriteHisto(int code, const std::string& message);

    // The record as WriteHisto writes it, without the line end.
    static std::string record(const std::string& time, const std::string& date, int code,
                              const std::string& message);

    std::string path() const;

    // Called with each record WriteHisto is asked to write (without its line
    // end) and whether it reached the disk.
    void setWriteWatch(std::function<void(const std::string& record, bool written)> watch) {
        writeWatch_ = std::move(watch);
    }

private:
    const Clock& clock_;
    std::string appFolder_;
    std::function<void(const std::string&, bool)> writeWatch_;
};

}  // namespace lec

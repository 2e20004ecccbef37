/*
 * Builds the text the data logger writes and the names of its files. The header lines and record
 * lines share one layout: count, date and time, then each selected sensor in Sensor order.
 * sensorValues supplies one engine's values for a record, either raw numbers or the decoder's
 * texts. withExtension and enginePaths derive file names from the chosen path, and isPlainFileName
 * checks a typed name.
 */
#include "records/datalogger_lines.h"

#include <algorithm>
#include <cctype>

namespace lec::datalogger {

namespace {

// The fields of the name or unit line, after the count, date and time.
std::string headerLine(const SensorSet& sensors, char separator, const char* SensorRow::*column) {
    std::string line = "[CNT ]";
    line += separator;
    line += "[Date]";
    line += separator;
    line += "[Time]";
    line += separator;
    for (int k = 0; k < kSensors; ++k) {
        if (!sensors[at(k)]) {
            continue;
        }
        line += kSensorRows[k].*column;
        // MAT is the last sensor, so its field ends the line. When MAT is not selected, the last
        // selected field keeps its trailing separator.
        if (k != kMat) {
            line += separator;
        }
    }
    return line;
}

std::string number(long long n) {
    return std::to_string(n);
}

}  // namespace

char separator(int logSeparator) {
    return logSeparator == 0 ? ',' : ';';
}

bool physicalUnits(int fileType) {
    return fileType == 2 || fileType == 3;
}

std::string_view extension(int fileType) {
    return fileType == 1 || fileType == 3 ? ".csv" : ".txt";
}

std::vector<std::string> headerBlock(const SensorSet& sensors, char separator) {
    return {"", headerLine(sensors, separator, &SensorRow::headerName),
            headerLine(sensors, separator, &SensorRow::headerUnit), " "};
}

std::string recordLine(std::uint64_t pass, std::string_view date, std::string_view time,
                       const Values& values, const SensorSet& sensors, char separator) {
    std::string line = std::to_string(pass);
    line += separator;
    line += date;
    line += separator;
    line += time;
    line += separator;
    for (int k = 0; k < kSensors; ++k) {
        if (!sensors[at(k)]) {
            continue;
        }
        line += values[at(k)];
        line += k == kMat ? ' ' : separator;
    }
    return line;
}

Values sensorValues(const LeChannel& channel, int setPoint, bool physical) {
    Values v;
    // setPoint 25 gives "250". The 10LL makes the product long long, so the multiplication cannot
    // overflow int.
    v[kLos] = number(setPoint * 10LL);
    if (physical) {
        v[kLpc] = channel.LeLpcText;
        v[kLfc] = channel.LeLfcText;
        v[kVis] = channel.LeVisText;
        v[kIr] = channel.LeIrText;
        v[kRh] = channel.LeRhText;
        v[kSht] = channel.LeShtText;
        v[kMat] = channel.LeMatText;
    } else {
        v[kLpc] = number(channel.LeLpc);
        v[kLfc] = number(channel.LeLfc);
        v[kVis] = number(channel.LeVis);
        v[kIr] = number(channel.LeIr);
        v[kRh] = number(channel.LeRh);
        v[kSht] = number(channel.LeSht);
        v[kMat] = number(channel.LeMat);
    }
    return v;
}

bool isPlainFileName(std::string_view name) {
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // These are the ASCII control characters. The unsigned cast leaves bytes of 0x80 and
        // above, such as UTF-8 accented letters, outside this test.
        return b < 0x20 || b == 0x7F;
    });
    // A ".." anywhere is refused, so "a..b" is rejected as well as "..".
    return !control && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view tail) {
    if (tail.size() > name.size()) {
        return false;
    }
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // Only the last tail.size() characters of name are compared. tolower receives unsigned char
    // values, as it requires.
    return std::equal(tail.begin(), tail.end(),
                      name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string withExtension(const std::string& path, std::string_view extension) {
    // With ".csv": "run1.CSV" is returned unchanged, "run1" becomes "run1.csv", and "run1.txt"
    // becomes "run1.txt.csv".
    if (endsWithIgnoringCase(path, extension)) {
        return path;
    }
    return path + std::string(extension);
}

std::array<std::string, kLeCount> enginePaths(const std::string& logFilePath,
                                              std::string_view extension) {
    const std::string path = withExtension(logFilePath, extension);
    // The path now surely ends with extension, so cutting extension.size() characters leaves the
    // base. For example, "run1.CSV" gives "run1", then "run1_LE1.csv" with the extension given in
    // lower case.
    const std::string base = path.substr(0, path.size() - extension.size());
    std::array<std::string, kLeCount> paths;
    for (int le = 0; le < kLeCount; ++le) {
        paths[at(le)] = base + "_LE" + std::to_string(le + 1) + std::string(extension);
    }
    return paths;
}

}  // namespace lec::datalogger

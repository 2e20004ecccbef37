/*
 * Reads and builds chart-picture file names and saves chart surfaces under them. numberOf takes
 * the digits after the four-character "LEn-" prefix of a .bmp name, largestNumber keeps the
 * largest over a folder's listing, and saveNumbered starts one above it, asking textfile::writeNew
 * for one name after another until a file is written. savePhase6 writes the fixed number-0 name
 * straight away. Every failure passes through failed(), which logs it only for the first failure
 * in each folder, kept in reported_.
 */
#include "records/chart_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/activity_log.h"
#include "platform/text_file.h"

namespace lec {

namespace chart_pictures {

namespace {

// Compared against the name's tail lowered character by character, so ".BMP" and ".Bmp" match too.
constexpr std::string_view kExtension = ".bmp";
// "LE3-" comes before the number.
constexpr std::size_t kNumberStart = 4;
// More digits than this are not a count of ours (and would not fit).
constexpr std::size_t kMaxDigits = 15;

bool isBmpName(std::string_view name) {
    if (name.size() < kExtension.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    // Only the name's side is lowered, since kExtension is already lower case.
    return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

std::optional<long long> numberOf(std::string_view fileName) {
    if (!isBmpName(fileName)) {
        return std::nullopt;
    }
    long long number = 0;
    std::size_t digits = 0;
    // Reading stops at the first non-digit: "LE3-0012.bmp" gives 12, "LE3-.bmp" and the bare
    // ".bmp" give 0.
    for (std::size_t i = kNumberStart;
         i < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[i])) != 0; ++i) {
        if (++digits > kMaxDigits) {
            return std::nullopt;
        }
        number = number * 10 + (fileName[i] - '0');
    }
    return number;
}

long long largestNumber(const std::vector<std::string>& names) {
    long long largest = 0;
    for (const auto& name : names) {
        // Names that are not ours count as 0, so they never raise the largest.
        largest = std::max(largest, numberOf(name).value_or(0));
    }
    return largest;
}

std::string pictureName(int le, long long number) {
    char digits[24];
    // Pads to four digits: 12 becomes "0012", while 10000 keeps all five.
    std::snprintf(digits, sizeof digits, "%04lld", number);
    // `le` is an index, so le 2 gives a name starting "LE3-".
    return "LE" + std::to_string(le + 1) + "-" + digits + std::string(kExtension);
}

}  // namespace chart_pictures

namespace {
// Names found taken although the folder's list did not show them (a file
// written meanwhile, a folder of that name) before the picture is given up.
constexpr int kTakenNamesTried = 100;
}  // namespace

ChartPictures::ChartPictures(Context& context) : context_(context) {
}

std::string ChartPictures::folderPath(const char* folder) const {
    std::string path = textfile::join(context_.platform.appFolder, folder);
    // Checked on each save, so a folder removed during the run is made again.
    if (!textfile::exists(path)) {
        textfile::ensureFolder(path);
    }
    return path;
}

std::optional<std::string> ChartPictures::saveNumbered(int le, const Surface& surface,
                                                       const char* folder) {
    const std::string path = folderPath(folder);
    // A folder that cannot be listed counts as empty, and numbering starts at 1.
    const auto names = textfile::fileNames(path).value_or(std::vector<std::string>{});
    long long number = chart_pictures::largestNumber(names) + 1;
    std::string name;
    // `number` advances with each attempt: a name found taken moves on to the next, Failed stops
    // at once, and after 100 taken names the last one tried is reported.
    for (int attempt = 0; attempt < kTakenNamesTried; ++attempt, ++number) {
        name = chart_pictures::pictureName(le, number);
        const auto result = textfile::writeNew(
            textfile::join(path, name),
            [&surface](const std::string& temp) { return surface.saveBmp(temp); });
        if (result == textfile::NewFile::Written) {
            return name;
        }
        if (result == textfile::NewFile::Failed) {
            break;
        }
    }
    failed(le, folder, name);
    return std::nullopt;
}

bool ChartPictures::savePhase6(int le, const Surface& surface) {
    const char* folder = chart_pictures::kAutoSaveFolder;
    const std::string name = chart_pictures::pictureName(le, chart_pictures::kPhase6Number);
    // Written straight to its final name, replacing the engine's previous phase-6 picture.
    if (surface.saveBmp(textfile::join(folderPath(folder), name))) {
        return true;
    }
    failed(le, folder, name);
    return false;
}

void ChartPictures::failed(int le, const char* folder, const std::string& name) {
    // insert() returns false for a folder already reported, so failures of any engine in one
    // folder are logged once.
    if (!reported_.insert(folder).second) {
        return;
    }
    context_.activityLog.WriteHisto(0, leText(le) + "  Picture " + name +
                                           " could not be written in the folder " + folder + " ");
}

}  // namespace lec

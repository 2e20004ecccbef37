/*
 * Reads and writes the two settings files in the application folder, into and out of the one
 * SoftwareSettings it holds.
 */
#include "core/settings_store.h"

#include "platform/text_file.h"

namespace lec {

std::string SettingsStore::path(const char* fileName) const {
    return textfile::join(appFolder_, fileName);
}

int SettingsStore::loadMainFile(settings_file::BadLine mode) {
    const auto lines = textfile::readLines(path(settings_file::kMain));
    if (!lines) {
        return 1;  // nothing could be read: every setting keeps its value
    }
    return settings_file::apply(*lines, settings_, mode);
}

int SettingsStore::load(settings_file::BadLine mode) {
    const int bad = loadMainFile(mode);
    // A missing or unreadable CocheSelect.ini leaves CoefficientView as it is and does not change
    // the result, which reports ParamLogStart.ini alone.
    if (const auto lines = textfile::readLines(path(settings_file::kCoefficientView))) {
        settings_file::applyCoefficientView(*lines, settings_);
    }
    return bad;
}

std::vector<std::string> SettingsStore::saveFiles() const {
    std::vector<std::string> failed;
    // Each write is tried even when the one before it failed, so both names can come back.
    if (!textfile::writeLines(path(settings_file::kMain), settings_file::savedLines(settings_))) {
        failed.emplace_back(settings_file::kMain);
    }
    const std::string view = textfile::printedNumber(settings_.CoefficientView);
    if (!textfile::writeLines(path(settings_file::kCoefficientView), {view})) {
        failed.emplace_back(settings_file::kCoefficientView);
    }
    return failed;
}

bool SettingsStore::save(std::string& failedFile) const {
    const auto failed = saveFiles();
    if (!failed.empty()) {
        // Only the first name is given; a second failure is not reported here.
        failedFile = failed.front();
    }
    return failed.empty();
}

}  // namespace lec

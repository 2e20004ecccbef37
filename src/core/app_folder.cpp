#include "core/app_folder.h"

#include <filesystem>
#include <system_error>

namespace lec {

std::string appFolderFromDrive(const std::vector<std::string>& rootEntries,
                               const std::string& workingFolder) {
    std::string found;
    for (const std::string& entry : rootEntries) {
        const std::string candidate = "C:\\" + entry;
        // This is a plain text prefix test. With entries "App" then "App2" and working folder
        // C:\App2\bin, both match, and the later one, C:\App2, is kept.
        if (workingFolder.compare(0, candidate.size(), candidate) == 0) {
            found = candidate;
        }
    }
    return found;
}

std::string defaultAppFolder() {
    // Errors go into ec rather than throwing, which leaves an empty path or no entries.
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
#ifdef _WIN32
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator("C:\\", ec)) {
        entries.push_back(e.path().filename().string());
    }
    const std::string folder = appFolderFromDrive(entries, cwd);
    return folder.empty() ? std::string("\\") : folder;
#else
    return cwd;
#endif
}

}  // namespace lec

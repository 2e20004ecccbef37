/*
 * Keeps the three counter reset codes in a small file. load reads the file when it exists; when it
 * is missing, load writes the defaults and limits the file to its owner. matches compares a typed
 * text with one code, ignoring case.
 */
#include "maintenance/counter_codes_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text_file.h"

namespace lec::counter_codes_file {

namespace {

char lower(char c) {
    // Only the ASCII letters A to Z are folded, so case is ignored just for those.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Codes defaults() {
    return {"9317", "7193", "3951"};
}

Lines defaultLines() {
    const Codes codes = defaults();
    return {codes.begin(), codes.end()};
}

Codes read(const Lines& lines) {
    Codes codes;
    // Lines past the third are ignored.
    const std::size_t n = std::min(lines.size(), codes.size());
    std::copy_n(lines.begin(), n, codes.begin());
    return codes;
}

Codes load(const std::string& systemFolder) {
    const std::string path = textfile::join(systemFolder, std::string(kFileName));
    if (textfile::exists(path)) {
        const auto lines = textfile::readLines(path);
        return lines ? read(*lines) : Codes{};
    }
    // The defaults are the codes in force whether or not the file could be
    // written.
    textfile::ensureFolder(systemFolder);
    if (textfile::writeLines(path, defaultLines())) {
        std::error_code ec;
        // A failure to set the permissions is left in ec and does not change what load returns.
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ec);
    }
    return defaults();
}

bool matches(std::string_view typed, std::string_view code) {
    // Lengths are compared before characters, so "9317" against "93170" fails at once.
    return !code.empty() && typed.size() == code.size() &&
           std::equal(typed.begin(), typed.end(), code.begin(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace lec::counter_codes_file

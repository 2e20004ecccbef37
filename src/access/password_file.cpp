/*
 * Turns the password file's two lines into the user and service passwords, supplies the lines to
 * write when the file is missing, and compares an entered text with a stored password, ignoring
 * the case of letters.
 */
#include "access/password_file.h"

#include <algorithm>

#include "platform/text_file.h"

namespace lec::password_file {

namespace {

std::string firstItem(const std::string& line) {
    const auto items = textfile::splitItems(line);
    return items.empty() ? std::string() : items.front();
}

// Only A to Z are folded, so any other byte must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Lines defaultLines() {
    return {textfile::quoted(kDefaultUserPassword), textfile::quoted(kDefaultServicePassword)};
}

std::optional<Passwords> read(const Lines& lines) {
    if (lines.size() < 2) {
        return std::nullopt;
    }
    return Passwords{firstItem(lines[0]), firstItem(lines[1])};
}

bool matches(std::string_view entered, std::string_view password) {
    // The four-iterator form of equal also requires equal lengths, so a prefix of the password is
    // refused.
    return !password.empty() &&
           std::equal(entered.begin(), entered.end(), password.begin(), password.end(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace lec::password_file

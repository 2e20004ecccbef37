#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Name.inc, in the system folder: the two passwords, the user's then the
// service's, each a quoted text as `Write #` writes it. Readable by its owner
// alone.
namespace lec::password_file {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kFileName = "Name.inc";
inline constexpr std::string_view kDefaultUserPassword = "bluewing";
inline constexpr std::string_view kDefaultServicePassword = "harbour";

Lines defaultLines();

struct Passwords {
    std::string user;
    std::string service;
};

// The first item of line 1 and of line 2, quotes removed; nullopt when the
// file has fewer than two lines.
std::optional<Passwords> read(const Lines& lines);

// The entered text is the password, letters in any case. An empty password
// (a damaged line) lets nobody in.
bool matches(std::string_view entered, std::string_view password);

}  // namespace lec::password_file

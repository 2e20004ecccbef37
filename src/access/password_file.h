#pragma once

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

}  // namespace lec::password_file

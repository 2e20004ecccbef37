#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"

// Coefficients.ini: the conversion coefficients `LeCoefficients`, 90 lines,
// LE-major (LE-1 rows 0..14, then LE-2...).
namespace lec::coefficients_file {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kFileName = "Coefficients.ini";
inline constexpr int kRows = 15;

// Each line is one entry, taken whole: the file is read line by line and an
// entry that is not a number counts as 0 only when it is used, so only a
// file of fewer than 90 lines is refused.
std::optional<LeCoefficientTable> read(const Lines& lines);
// Per LE, rows 0..14: "1" x5, "0" x5, "4", "2", "0" x3; row 15 and the
// unused LE 6 empty.
LeCoefficientTable defaults();
Lines lines(const LeCoefficientTable& table);
Lines defaultLines();

// The whole text is a decimal number (blanks around it and a sign allowed):
// what the LE data window takes from a box. An entry of another kind, as an
// older file may hold, is still used for its leading number, or as 0 without
// one; the window shows it red and keeps it until a number is typed over it.
bool isNumber(std::string_view text);

}  // namespace lec::coefficients_file

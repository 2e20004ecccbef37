#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts the LE table shows from a status frame's values. No state, no
// window; the frame itself is cut by core/frame_codec.h.
namespace lec::status {

// A coefficient text read as a decimal number; nullopt when it holds none.
std::optional<double> coefficientValue(std::string_view text);

// A number written as the LE table and the data logger write it: no leading
// blank, no trailing zeros, at most 15 significant digits (30 x 0.4 is "12").
std::string numberText(double value);

// The VCC cell with coefficients: the decimal point goes after the first
// character of the scaled number (120 -> "1.20", 48 -> "4.8").
std::string vccText(double scaled);

// The 8-character binary text of a byte, most significant bit first.
std::string Dec_Bin(std::uint8_t value);

// Hours of a FADEC counter: minutes within the current four-hour block, then
// the low and high bytes of the number of blocks.
long counterHours(int minutes, int low, int high);

}  // namespace lec::status

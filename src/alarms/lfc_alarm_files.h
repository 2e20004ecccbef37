#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"

// ConsSliderLCF.ini, the settings of the LFC alarm window.
namespace lec::lfc_alarm_files {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kFileName = "ConsSliderLCF.ini";

// Range of the window's Min and Max sliders.
inline constexpr int kLimitMin = 0;
inline constexpr int kLimitMax = 255;

struct Settings {
    int min = 0;  // the Min slider
    int max = 0;  // the Max slider
    // A box is ticked exactly when its item reads as the number 1; any other
    // number leaves it unticked.
    std::array<bool, kLeCount> leWatched{};
    bool warningIndicator = false;  // the hidden box "Warning Indicator Active "

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Min and Max (whole numbers in 0..255), then the six LE boxes and the
// warning indicator box, each a number.
std::optional<Settings> read(const Lines& lines);
// Min 130 above Max 30, nothing ticked: what a new installation has.
Settings defaults();
// The defaults with " 130 ", " 30 " as `Print #` writes numbers, then seven
// "0".
Lines defaultLines();
// What "Quit" writes: Min and Max as bare numbers, then "1" or "0" for each
// box.
Lines lines(const Settings& settings);

}  // namespace lec::lfc_alarm_files

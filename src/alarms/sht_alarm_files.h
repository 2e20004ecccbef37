#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files of the SHT alarm window: its reference level (SHTConsigne.ini)
// and its selections (SHTPCStatusHal.ini).
namespace lec::sht_alarm_files {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kLevelFile = "SHTConsigne.ini";
inline constexpr std::string_view kStatusFile = "SHTPCStatusHal.ini";

// Range of the reference-level slider when its file is read: the window sets
// 0..255 for a channel and 0..128 for the SHT sensor only on its ticks, after
// the start-up, so the wider range is the one a stored level must fit.
inline constexpr int kLevelMin = 0;
inline constexpr int kLevelMax = 255;

// SHTConsigne.ini: the reference level, a whole number in 0..255.
std::optional<int> readLevel(const Lines& lines);
Lines defaultLevelLines();

// SHTPCStatusHal.ini, the selections, as texts:
//   items 0..5   "LE1 active" .. "LE6 active";
//   item 6       "Unselect";
//   items 7..10  "Channel 0 (AD1)" .. "Channel 3 (AD1)";
//   item 11      "SHT";
//   items 12..19 reserved, read and ignored.
// Items 0..11 check their entry when they read as a non-zero number, so they
// must read as numbers; the watched LE is the last of items 0..5 that is
// exactly "1".
inline constexpr int kStatusItems = 20;
using StatusItems = std::array<std::string, kStatusItems>;
std::optional<StatusItems> readStatus(const Lines& lines);
// LE1 watched, the SHT sensor as input.
Lines defaultStatusLines();

// The check marks SHTPCStatusHal.ini keeps, in the order of its lines.
inline constexpr int kLeEntries = 6;
inline constexpr int kChannels = 4;
struct Checks {
    std::array<bool, kLeEntries> le{};
    bool unselect = false;
    std::array<bool, kChannels> channel{};
    bool sht = false;
    friend bool operator==(const Checks&, const Checks&) = default;
};
// Items 0..11 as check marks: an item that reads as a non-zero number checks.
Checks checksOf(const StatusItems& items);
// The watched LE (index): the last of items 0..5 that is exactly "1".
std::optional<int> watchedLeOf(const StatusItems& items);
// What "Quit" writes: "1" or "0" a line, the reserved lines "0".
Lines statusLines(const Checks& checks);
// What "Quit" writes: the bare number.
Lines levelLines(int level);

}  // namespace lec::sht_alarm_files

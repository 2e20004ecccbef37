#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files of the QTH alarm window: its selections (StatusHalogen.ini) and
// its threshold (Consigne.ini), and the reset's Dialogue.txt.
namespace lec::qth_alarm_files {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kStatusFile = "StatusHalogen.ini";
inline constexpr std::string_view kThresholdFile = "Consigne.ini";
// In the system folder; emptied by each alarm reset, read by nothing here.
inline constexpr std::string_view kDialogueFile = "Dialogue.txt";

// Range of the window's threshold slider, and its value without a file.
inline constexpr int kThresholdMin = 1;
inline constexpr int kThresholdMax = 255;
inline constexpr int kDefaultThreshold = 220;

inline constexpr int kLeEntries = 6;
inline constexpr int kChannels = 4;  // AD1-0 .. AD1-3

// StatusHalogen.ini, the selections, as texts:
//   items 0..5   "LE1 active" .. "LE6 active": a text that reads as a non-zero
//                number, or "True", checks the entry; the watched LE is the
//                last of them that is exactly "1";
//   items 6..9   the channel boxes AD1-0 .. AD1-3: read as a number, 1 ticks;
//   items 10..17 reserved, read and ignored.
// Items 0..5 must read as a number or as True/False, items 6..9 as a number.
inline constexpr int kStatusItems = 18;
using StatusItems = std::array<std::string, kStatusItems>;
std::optional<StatusItems> readStatus(const Lines& lines);
Lines defaultStatusLines();

// What StatusHalogen.ini selects, as the window takes it.
struct Selections {
    std::array<bool, kLeEntries> leChecked{};
    // The last entry whose item is exactly "1" (index); none when no item is.
    std::optional<int> watchedLe;
    std::array<bool, kChannels> channelChecked{};

    friend bool operator==(const Selections&, const Selections&) = default;
};
std::optional<Selections> readSelections(const Lines& lines);
// Eighteen lines "1" / "0": the six entries, the four boxes, eight reserved.
Lines statusLines(const Selections& selections);

// Consigne.ini: the threshold, a whole number in 1..255, written as `Print #`
// writes a number (" 220 ").
std::optional<int> readThreshold(const Lines& lines);
Lines defaultThresholdLines();
// As "Quit" writes it: the bare number ("200").
Lines thresholdLines(int threshold);

// Dialogue.txt after a reset: one empty quoted text.
Lines dialogueLines();

}  // namespace lec::qth_alarm_files

#pragma once

#include <array>

#include "core/channels.h"

// The Read LE Settings window's layout in twips: one column a light engine,
// a list of the 32 parameters above its read button. The activated engines'
// columns stand side by side from the left, in LE order.
namespace lec::le_settings_layout {

// Where the j-th shown column stands; the seventh entry is where the window
// ends after six columns.
inline constexpr std::array<int, kLeCount + 1> kColumnLeft = {120,  1200, 2280, 3360,
                                                              4440, 5520, 6570};
// The window's width past the last column's place, and with no column shown.
inline constexpr int kRightMargin = 155;
inline constexpr int kEmptyWidth = 1355;

inline constexpr int kListTop = 120;
inline constexpr int kListWidth = 975;
// All 32 lines in view.
inline constexpr int kListHeight = 7440;
inline constexpr int kButtonTop = kListTop + kListHeight + 120;
inline constexpr int kButtonHeight = 375;
inline constexpr int kHeight = kButtonTop + kButtonHeight + 120;

constexpr int windowWidth(int shownColumns) {
    return shownColumns == 0 ? kEmptyWidth : kColumnLeft[shownColumns] + kRightMargin;
}

}  // namespace lec::le_settings_layout

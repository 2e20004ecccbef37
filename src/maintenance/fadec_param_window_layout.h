#pragma once

#include "core/fadec_param_table.h"

// The parameter window's layout in twips, shared by its building and by the
// input dialog, which opens beside the row pressed. Row 0 is the bottom line,
// row 31 the top one.
namespace lec::fadec_param_layout {

inline constexpr int kWidth = 7680;
inline constexpr int kHeight = 9330;
inline constexpr int kRow0Top = 8160;
inline constexpr int kRowPitch = 255;
inline constexpr int kNumberLeft = 120;
inline constexpr int kNumberWidth = 495;
inline constexpr int kTitleLeft = 660;
inline constexpr int kTitleWidth = 3735;
inline constexpr int kValueLeft = 4440;
inline constexpr int kValueWidth = 855;
inline constexpr int kButtonLeft = 5520;
inline constexpr int kButtonWidth = 1935;
inline constexpr int kButtonHeight = 495;
inline constexpr int kBottomTop = 8520;

struct Button {
    const char* name;
    const char* caption;
    int top;
};
// The six that need a selected engine; "Quit" is always there.
inline constexpr Button kActionButtons[] = {
    {"ReadConfig", "Read Settings", 255},       {"WriteConfig", "Write Settings", 855},
    {"ParamDefault", "Default Settings", 1695}, {"ParamZero", "Reset Display", 2295},
    {"ReadParamHdd", "Read Settings ", 3135},   {"WriteConfHdd", "Store New Settings ", 3735},
};

// The label index of row `row` (parameter number 32 + row).
constexpr int item(int row) {
    return fadec_param::kFirstNumber + row;
}
constexpr int rowTop(int row) {
    return kRow0Top - kRowPitch * row;
}

}  // namespace lec::fadec_param_layout

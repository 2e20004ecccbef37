#pragma once

// The SHT alarm window's layout in twips. The level line and the red FADEC
// limit line are drawn in window coordinates (y = 6440 - scale x value, from
// x = 480 to 3100); the scale picture that carries them lies under the other
// controls and starts at kScaleLeft, kScaleTop. The bar box's inside starts
// at kBarInsideTop, so that its value and the level line meet at the same
// height on the SHT scale.
namespace lec::sht_alarm_layout {

inline constexpr int kMenuBarHeight = 300;
inline constexpr int kClientWidth = 6000;
inline constexpr int kClientHeight = 6720;
inline constexpr int kWidth = kClientWidth;
inline constexpr int kHeight = kClientHeight + kMenuBarHeight;

// Where the lines run, and the twips a count on each scale.
inline constexpr int kLineBase = 6440;
inline constexpr int kLineLeft = 480;
inline constexpr int kLineRight = 3100;
inline constexpr int kShtScale = 36;
inline constexpr int kChannelScale = 18;

inline constexpr int kScaleLeft = kLineLeft;
inline constexpr int kScaleTop = 1800;
inline constexpr int kScaleWidth = 2640;
inline constexpr int kScaleHeight = 4680;

// The bar box, with a one-pixel border; its filling starts from the bottom up
// to y = 4750 - 36 x value (SHT) or 4804 - 18 x value (a channel), counted
// from the inside's top.
inline constexpr int kBorder = 15;
inline constexpr int kBarLeft = 1560;
inline constexpr int kBarInsideTop = kLineBase - 4750;
inline constexpr int kBarTop = kBarInsideTop - kBorder;
inline constexpr int kBarWidth = 480;
inline constexpr int kBarHeight = 4800;
inline constexpr int kShtBarBase = 4750;
inline constexpr int kChannelBarBase = 4804;

// The reference-level bar, beside the scale.
inline constexpr int kScrollLeft = 120;
inline constexpr int kScrollWidth = 255;

// The FADEC limit box: at x = 3150, its top 120 above the red line.
inline constexpr int kLimitLeft = 3150;
inline constexpr int kLimitAbove = 120;
inline constexpr int kLimitWidth = 2700;
inline constexpr int kLimitHeight = 240;

// The alarm picture.
inline constexpr int kAlarmLeft = 4560;
inline constexpr int kAlarmTop = 480;
inline constexpr int kAlarmSize = 720;

}  // namespace lec::sht_alarm_layout

#pragma once

#include "core/channels.h"

// The six-slider window's layout in twips. Each slider is a bare picture box
// whose inside is 4120 high: a thumb 120 high runs from top 0 (130) to top
// 4000 (30), 40 a step of the set-point.
namespace lec::six_sliders_layout {

inline constexpr int kWidth = 8700;
inline constexpr int kHeight = 5820;

inline constexpr int kSliderLeft = 840;
inline constexpr int kSliderPitch = 960;
inline constexpr int kSliderTop = 360;
inline constexpr int kSliderWidth = 495;
inline constexpr int kSliderHeight = 4150;
inline constexpr int kSliderBorder = 15;  // one pixel each side

inline constexpr int kThumbWidth = kSliderWidth - 2 * kSliderBorder;
inline constexpr int kThumbHeight = 120;

inline constexpr int kValueTop = kSliderTop + kSliderHeight + 90;
inline constexpr int kCaptionTop = kValueTop + 315;
inline constexpr int kLabelHeight = 255;

// The frame around LE-1's slider in group mode.
inline constexpr int kFrameGap = 60;
inline constexpr int kFrameThickness = 30;

// The dotted scale behind the sliders, with the set-points at its left.
inline constexpr int kScaleLeft = 120;
inline constexpr int kScaleWidth =
    kSliderLeft - kScaleLeft + kSliderPitch * (kLeCount - 1) + kSliderWidth + 120;

inline constexpr int kButtonLeft = kScaleLeft + kScaleWidth + 240;
inline constexpr int kButtonWidth = 1695;
inline constexpr int kButtonHeight = 495;

constexpr int sliderLeft(int le) {
    return kSliderLeft + kSliderPitch * le;
}

}  // namespace lec::six_sliders_layout

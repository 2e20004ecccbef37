#pragma once

#include "core/protocol.h"

// The QTH alarm window's layout in twips. The four bars and the threshold line
// share one vertical scale of 18 twips a step: a bar of reading r reaches
// kBarScaleBase - 18 r inside its box, the line of threshold t lies at
// kLineScaleBase - 18 t in the window, and the boxes' tops are placed so that
// the two meet when r = t.
namespace lec::qth_alarm_layout {

inline constexpr int kWidth = 6000;
inline constexpr int kHeight = 7380;

inline constexpr int kTwipsPerStep = 18;
inline constexpr int kBarScaleBase = 4708;
inline constexpr int kLineScaleBase = 6440;

// The red line "QTH-Lamp Activated" above the channel frame.
inline constexpr int kBlinkLeft = 240;
inline constexpr int kBlinkTop = 60;
inline constexpr int kBlinkWidth = 3840;

// The frame " Channel  (AD1-X) ": a number and a box above each bar.
inline constexpr int kFrameLeft = 240;
inline constexpr int kFrameTop = 420;
inline constexpr int kFrameWidth = 3840;
inline constexpr int kFrameHeight = 1080;
inline constexpr int kNumberTop = 300;  // inside the frame
inline constexpr int kBoxTop = 660;     // inside the frame
inline constexpr int kBoxSize = 255;

// The bars: 135 x 4830 each, standing on the same line.
inline constexpr int kBarTop = kLineScaleBase - kBarScaleBase;
inline constexpr int kBarWidth = 135;
inline constexpr int kBarHeight = 4830;
inline constexpr int kBarLeft = 840;
inline constexpr int kBarPitch = 840;

// The threshold line runs across the bars, from x 380 to 4100; the canvas
// behind the bars holds it.
inline constexpr int kLineLeft = 380;
inline constexpr int kLineRight = 4100;
inline constexpr int kCanvasLeft = 360;
inline constexpr int kCanvasTop = kBarTop;
inline constexpr int kCanvasWidth = 3780;
inline constexpr int kCanvasHeight = kBarHeight;

// The threshold's scroll bar at the line's right end, over the same height.
inline constexpr int kScrollLeft = 4200;
inline constexpr int kScrollWidth = 255;

// The readings under the bars and the threshold under its scroll bar.
inline constexpr int kValueTop = kBarTop + kBarHeight + 60;
inline constexpr int kValueWidth = 495;
inline constexpr int kValueHeight = 255;

// The alarm picture, the blank one under it, and "Alarm  (Reset)".
inline constexpr int kPictureLeft = 4800;
inline constexpr int kPictureTop = kBarTop;
inline constexpr int kPictureSize = 855;
inline constexpr int kResetLabelLeft = 4560;
inline constexpr int kResetLabelWidth = 1335;

constexpr int barLeft(int channel) {
    return kBarLeft + kBarPitch * channel;
}
constexpr int barCentre(int channel) {
    return barLeft(channel) + kBarWidth / 2;
}

constexpr int toPixels(int twips) {
    return twips / kTwipsPerPixel;
}

}  // namespace lec::qth_alarm_layout

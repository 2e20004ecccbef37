#pragma once

#include "core/channels.h"

// The LFC alarm window's layout in twips. The limit lines and the bars are
// drawn in the window's own coordinates: a reading r stands at
// y = 7640 - 18 x r on the canvas and 4750 - 19 x r up a bar, so a bar's top
// sits 2890 below the window's top for both to start at the same height.
namespace lec::lfc_alarm_layout {

inline constexpr int kWidth = 9360;
inline constexpr int kHeight = 9090;

// The canvas behind the bars, where the Min and Max lines run.
inline constexpr int kCanvasLeft = 360;
inline constexpr int kCanvasTop = 2880;
inline constexpr int kCanvasWidth = 6720;
inline constexpr int kCanvasHeight = 4950;

// A limit at value v: y = kLineBase - kLineStep x v, from kLineLeft to the
// line's own end.
inline constexpr int kLineBase = 7640;
inline constexpr int kLineStep = 18;
inline constexpr int kLineLeft = 480;
inline constexpr int kMinLineRight = 6000;
inline constexpr int kMaxLineRight = 7000;

// A bar: the reading r fills from kBarBase up to kBarBase - kBarStep x r.
inline constexpr int kBarLeft = 1080;
inline constexpr int kBarPitch = 840;
inline constexpr int kBarTop = 2890;
inline constexpr int kBarWidth = 135;
inline constexpr int kBarHeight = 4864;
inline constexpr int kBarBase = 4750;
inline constexpr int kBarStep = 19;

inline constexpr int kLabelHeight = 255;
inline constexpr int kCheckTop = kCanvasTop + kCanvasHeight + 60;
inline constexpr int kCheckWidth = 255;

// The column headings' frame, just above the bars.
inline constexpr int kReadFrameLeft = 480;
inline constexpr int kReadFrameTop = 2040;
inline constexpr int kReadFrameWidth = 5640;
inline constexpr int kReadFrameHeight = 720;
inline constexpr int kHeadingWidth = 600;

// The frame of the two limit scroll bars, right of the canvas.
inline constexpr int kAdjustLeft = 7200;
inline constexpr int kAdjustTop = 1080;
inline constexpr int kAdjustWidth = 1800;
inline constexpr int kAdjustHeight = 6780;

inline constexpr int kPictureSide = 480;

constexpr int barLeft(int le) {
    return kBarLeft + kBarPitch * le;
}

}  // namespace lec::lfc_alarm_layout

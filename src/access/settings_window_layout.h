#pragma once

#include <cstddef>

#include "core/le_table.h"
#include "core/software_settings.h"

// The software settings window's layout in twips and the table of its
// check boxes: which setting each one holds and the caption it shows for
// each value. Frames hold the boxes one row under the other.
namespace lec::settings_layout {

inline constexpr int kWidth = 9480;
inline constexpr int kHeight = 7350;

inline constexpr int kRowTop = 240;     // the first box's top in its frame
inline constexpr int kRowPitch = 285;   // from one box to the next
inline constexpr int kBoxLeft = 120;    // a box's left in its frame
inline constexpr int kBoxHeight = 255;  // a box's height
inline constexpr int kFrameGap = 120;   // between two frames

struct FramePlace {
    const char* name;
    const char* caption;
    int left;
    int top;
    int width;
    int rows;
    int extraHeight;  // below the rows of boxes
};

// A frame's height for `rows` rows of boxes.
constexpr int frameHeight(const FramePlace& f) {
    return kRowTop + f.rows * kRowPitch + 60 + f.extraHeight;
}

inline constexpr int kColumnA = 120;
inline constexpr int kColumnB = 3135;
inline constexpr int kColumnC = 6150;
inline constexpr int kColumnWidth = 2895;
inline constexpr int kColumnCWidth = 3210;

// Frames in the order they are built.
inline constexpr FramePlace kFrames[] = {
    {"Frame1", " Activated Light Engine (LE) ", kColumnA, 120, kColumnWidth, 6, 0},
    {"Frame2", "Sample Holder Temp. (SHT) ", kColumnA, 2250, kColumnWidth, 7, 0},
    {"Frame3", " Display Num/Coeff ", kColumnA, 4665, kColumnWidth, 1, 0},
    {"Frame4", " Alarm COM Port ", kColumnA, 5400, kColumnWidth, 1, 0},
    {"Frame5", " Setup Battery Voltage ", kColumnA, 6135, kColumnWidth, 1, 0},
    {"Frame6", " QTH Option ", kColumnB, 120, kColumnWidth, 1, 0},
    {"Frame7", " MAT Indicator ", kColumnB, 855, kColumnWidth, 1, 0},
    {"Frame8", " Bulb Motor RPM Control ", kColumnB, 1590, kColumnWidth, 1, 0},
    {"Frame9", " Password (Program Start) ", kColumnB, 2325, kColumnWidth, 1, 0},
    {"Frame10", "Service -> User", kColumnB, 3060, kColumnWidth, 1, 360},
    {"Frame11", " FAN Alarm  ", kColumnB, 4155, kColumnWidth, 2, 0},
    {"Frame12", "", kColumnC, 120, kColumnCWidth, 7, 0},
};
inline constexpr const char* kFanFrame = "Frame11";  // stored only: hidden

// A check box that holds one flag of the settings: checked = 1.
struct FlagBox {
    const char* name;
    int SoftwareSettings::*flag;
    const char* checked;
    const char* unchecked;
    const char* frame;
    int index;  // -1 outside a control array
    int row;
};

using S = SoftwareSettings;
inline constexpr FlagBox kFlagBoxes[] = {
    {"Check2", &S::CoefficientView, "Display with coefficients", "Normal view", "Frame3", -1, 0},
    {"Check3", &S::LinkLossAlarm, "Activated   ", "Deactivated", "Frame4", -1, 0},
    {"Check4", &S::BatteryCheck, "Deactivated", "Activated   ", "Frame5", -1, 0},
    {"Check5", &S::QthOption, "ON     ", "OFF    ", "Frame6", -1, 0},
    {"Check8", &S::MatWaterCooling, " 70°C Water Cooling", "120°C Air Cooling   ", "Frame7", -1, 0},
    {"Check6", &S::MotorRpmControl, "Activated   ", "Deactivated", "Frame8", -1, 0},
    {"Check18", &S::StartPassword, "Activated   ", "Deactivated", "Frame9", -1, 0},
    {"Check17", &S::ServiceReturn, "Activated   ", "Deactivated", "Frame10", -1, 0},
    {"Check21", &S::FanAlarmV1, " Activated V1 ", " Activated V1 ", "Frame11", 0, 0},
    {"Check21", &S::FanAlarmV2, " Activated V2 ", " Activated V2 ", "Frame11", 1, 1},
    {"Check9", &S::HideLfc, "LFC Invisible", "LFC Visible  ", "Frame12", -1, 0},
    {"Check10", &S::HideVis, "VIS Invisible", "VIS Visible  ", "Frame12", -1, 1},
    {"Check11", &S::HideIr, "IR Invisible", "IR Visible  ", "Frame12", -1, 2},
    {"Check12", &S::HideRh, "RH Invisible", "RH Visible  ", "Frame12", -1, 3},
    {"Check13", &S::HideBat, "Li Invisible", "Li Visible  ", "Frame12", -1, 4},
    {"Check14", &S::HideVcc, "VCC Invisible", "VCC Visible  ", "Frame12", -1, 5},
    {"Check16", &S::HideSht, "SHT Invisible", "SHT Visible  ", "Frame12", -1, 6},
};

// The hide box of each column of the LE table the column rule governs.
struct HiddenColumn {
    int SoftwareSettings::*hide;
    LeColumn column;
};
inline constexpr HiddenColumn kHiddenColumns[] = {
    {&S::HideLfc, LeColumn::Lfc}, {&S::HideVis, LeColumn::Vis}, {&S::HideIr, LeColumn::Ir},
    {&S::HideRh, LeColumn::Rh},   {&S::HideBat, LeColumn::Bat}, {&S::HideVcc, LeColumn::Vcc},
    {&S::HideSht, LeColumn::Sht},
};

// The engine options of the sample holder, then "Not Installed".
inline constexpr int kNotInstalled = 6;

// The colour sliders under "text" (VScroll1..3) and "Background"
// (VScroll4..6), red, green, blue, with their previews Picture1 and Picture2.
inline constexpr int kColourTop = 3660;
inline constexpr int kSliderWidth = 255;
inline constexpr int kSliderPitch = 285;
inline constexpr int kSliderHeight = 1695;
inline constexpr int kTextColoursLeft = kColumnC;
inline constexpr int kBackColoursLeft = kColumnC + 1650;
inline constexpr int kPreviewWidth = 495;

}  // namespace lec::settings_layout

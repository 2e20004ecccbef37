// The hour-counter window's controls as designed: step 1 (the reset section:
// "Activated", the three code boxes, the reset buttons, the engine
// selection) above step 2 (the table of the three counters of each engine,
// with its "Read" buttons).
#include <string>

#include "core/protocol.h"
#include "forms/window_frame.h"
#include "maintenance/hour_counters_window.h"

namespace lec {

using forms::Kind;

namespace {

// These are the form's inside size in twips; setInsideSize converts with kTwipsPerPixel and adds
// the frame.
constexpr int kWidth = 9030;
constexpr int kHeight = 8130;
constexpr int kMargin = 120;
constexpr int kLabelHeight = 255;
constexpr int kButtonHeight = 375;

// Step 1: one row a counter (code box, reset button, arrow), the engine
// buttons in two rows of three at their right.
constexpr int kStep1Top = 120;
// The Write and Selection heads sit above the first counter row.
constexpr int kSectionHeadTop = 600;
// Counter row c starts at 960 + 480c, which gives 960, 1440 and 1920. The two rows of engine
// buttons use the same pitch, and the ERASE label sits in the third row, 60 lower.
constexpr int kCounterRowTop = 960;
constexpr int kCounterRowPitch = 480;
constexpr int kCodeLeft = 1440;
constexpr int kCodeWidth = 1095;
constexpr int kResetLeft = 2760;
constexpr int kResetWidth = 1815;
constexpr int kArrowLeft = 4695;
constexpr int kArrowWidth = 360;
// Engine button le sits at 5160 + (le % 3) * 1200 in row le / 3, so engine 4 is at 6360 in the
// second row. The Selection and ERASE labels span 2 * 1200 + 1095 = 3495, from the first column's
// left edge to the third's right edge.
constexpr int kEraseLeft = 5160;
constexpr int kErasePitch = 1200;
constexpr int kEraseWidth = 1095;

// Step 2: a column an engine, a row a byte or the hours, the three counters
// a little apart.
constexpr int kStep2Top = 2640;
constexpr int kTableHeadTop = 3000;
constexpr int kTableTop = 3360;
constexpr int kRowPitch = 300;
constexpr int kGroupGap = 120;
// Column le starts at 1920 + 1140le; the last one, le 5, starts at 7620 and ends at 8715, inside
// the 9030 width.
constexpr int kColumnLeft = 1920;
constexpr int kColumnPitch = 1140;
constexpr int kColumnWidth = 1095;
constexpr int kGroupLeft = kMargin;
constexpr int kRowLabelLeft = 1200;

// Each name is placed at the first row of its group, rowTop(4c).
constexpr const char* kCounterNames[3] = {"S_Lamp", "H_Lamp", "Magnetron"};
constexpr const char* kRowNames[4] = {"L", "M", "H", "Hours"};
constexpr const char* kResetCaptions[3] = {"Counter S-Lamp", "Counter H-Lamp", "Counter Magnetron"};

// Each row is 300 below the last, with 120 more after every fourth row to set the counters apart.
// Row 5 gives 3360 + 1500 + 120 = 4980, and row 12 gives 7320, below which the Read buttons start
// at 7440.
constexpr int rowTop(int row) {
    return kTableTop + row * kRowPitch + (row / 4) * kGroupGap;
}

}  // namespace

void HourCountersWindow::build() {
    form_.caption = "       Hardware uptimes in hours";
    form_.border = forms::BorderStyle::FixedDialog;
    // The layout's numbers are the inside; the frame comes on top.
    forms::setInsideSize(form_, kWidth, kHeight, kTwipsPerPixel);
    form_.minButton = false;
    form_.maxButton = false;
    form_.showInTaskbar = false;
    form_.centred = true;
    form_.back = colours::kPaleBlue;

    const auto label = [this](const std::string& name, const std::string& caption, int left,
                              int top, int width, int index = -1) -> forms::Control& {
        // Each label takes the form's background and the common label height; an index is given
        // where the window's code finds labels by name and index, as for Arrow and LabelRow.
        auto& l = form_.add(Kind::Label, name, index);
        l.caption = caption;
        l.back = form_.back;
        l.setGeometry(left, top, width, kLabelHeight);
        return l;
    };

    // --- Step 1 ---
    label("LabelStep1", " Step 1", kMargin, kStep1Top, 1095).font.bold = true;
    label("LabelHead1", "Password --> For resetting the counters  (active in Phase 5)", 1440,
          kStep1Top, 6600);

    auto& check = form_.add(Kind::CheckBox, "Check1");
    check.caption = "Activated";
    check.back = form_.back;
    check.setGeometry(kMargin, kCounterRowTop, 1215, kLabelHeight);
    // refresh reads this box's checked value to switch the reset section.
    check1_ = &check;

    auto& write = label("LabelWrite", "Write", kResetLeft, kSectionHeadTop, kResetWidth);
    write.alignment = forms::Alignment::Center;
    auto& selection = label("LabelSelection", "Selection", kEraseLeft, kSectionHeadTop,
                            2 * kErasePitch + kEraseWidth);
    selection.alignment = forms::Alignment::Center;

    for (int c = 0; c < 3; ++c) {
        const int top = kCounterRowTop + c * kCounterRowPitch;
        auto& code = form_.add(Kind::TextBox, "Text1", c);
        // Typed codes show as asterisks.
        code.passwordChar = "*";
        code.setGeometry(kCodeLeft, top + 30, kCodeWidth, 315);
        // Code boxes and reset buttons are kept by counter index for resetSection and
        // resetClicked.
        codeBoxes_[at(c)] = &code;

        auto& reset = form_.add(Kind::CommandButton, "Activation", c);
        reset.caption = kResetCaptions[c];
        reset.setGeometry(kResetLeft, top, kResetWidth, kButtonHeight);
        resetButtons_[at(c)] = &reset;

        // The index c lets resetSection reach each arrow as form_.at("Arrow", c).
        label("Arrow", "--->", kArrowLeft, top + 60, kArrowWidth, c);
    }
    for (int le = 0; le < kLeCount; ++le) {
        auto& erase = form_.add(Kind::CommandButton, "BoutonErase", le);
        erase.caption = leCaption(le);
        erase.setGeometry(kEraseLeft + (le % 3) * kErasePitch,
                          kCounterRowTop + (le / 3) * kCounterRowPitch, kEraseWidth, kButtonHeight);
        // These engine buttons are the selection_ that selectionClicked colours and selected()
        // tests.
        selection_[at(le)] = &erase;
    }
    auto& erase = label("LabelErase", "ERASE", kEraseLeft,
                        kCounterRowTop + 2 * kCounterRowPitch + 60, 2 * kErasePitch + kEraseWidth);
    erase.alignment = forms::Alignment::Center;
    erase.fore = Colour::rgb(255, 0, 0);
    erase.font.bold = true;

    // --- Step 2 ---
    label("LabelStep2", " Step 2", kMargin, kStep2Top, 1095).font.bold = true;
    label("LabelHead2", "Read Counters (3)    [Stamp]                    ( active in Phase 5)",
          1440, kStep2Top, 6600);

    for (int c = 0; c < 3; ++c) {
        label("LabelCounter", kCounterNames[c], kGroupLeft, rowTop(4 * c), 1035, c).font.bold =
            true;
    }
    for (int row = 0; row < 12; ++row) {
        label("LabelRow", kRowNames[row % 4], kRowLabelLeft, rowTop(row), 600, row);
    }
    for (int le = 0; le < kLeCount; ++le) {
        const int left = kColumnLeft + le * kColumnPitch;
        auto& heading = label("LabelLe", leCaption(le), left, kTableHeadTop, kColumnWidth, le);
        heading.alignment = forms::Alignment::Center;
        heading.font.bold = true;
        headings_[at(le)] = &heading;
        for (int row = 0; row < 12; ++row) {
            // Named kValueLabels[le] with index row, so the window's code reaches them with
            // form_.at(kValueLabels[le], row).
            auto& value = form_.add(Kind::Label, kValueLabels[le], row);
            value.border = true;
            value.alignment = forms::Alignment::Center;
            value.back = colours::kWhite;
            // Row 3 of each group of four is the hours row, shown bold.
            value.font.bold = row % 4 == 3;  // the hours
            value.setGeometry(left, rowTop(row), kColumnWidth, kLabelHeight);
        }
        auto& read = form_.add(Kind::CommandButton, "ReadCDM", le);
        read.caption = "Read";
        // The Read button sits one group gap below the last row, rowTop(12).
        read.setGeometry(left, rowTop(12) + kGroupGap, kColumnWidth, kButtonHeight);
        readButtons_[at(le)] = &read;
    }
}

}  // namespace lec

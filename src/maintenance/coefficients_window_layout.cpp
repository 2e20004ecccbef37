// The LE data window's controls as designed: the two sections of rows (short
// label, meaning, unit), a heading and a column of 15 boxes for each engine.
#include <string>

#include "maintenance/coefficients_window.h"

namespace lec {

using forms::Kind;

namespace {

constexpr int kHeight = 3960;
constexpr int kCaptionBlanks = 60;
constexpr int kLabelHeight = 255;
constexpr int kBoxWidth = 675;
constexpr int kBoxHeight = 315;

constexpr int kHeadTop = 240;
// Rows 0 to 4 start at 600 and rows 10 to 14 at 2880, each 360 below the last, so row 4 stands at
// 2040.
constexpr int kDataTop = 600;  // row 0
constexpr int kVoltagesHeadTop = 2520;
constexpr int kVoltagesTop = 2880;  // row 10
constexpr int kRowPitch = 360;
// Between the last data row (its box ends at 2355) and the first voltage row.
constexpr int kWhyTop = 2385;
constexpr int kWhyHeight = 465;

constexpr int kShortLeft = 120;
constexpr int kShortWidth = 735;
constexpr int kMeaningLeft = 900;
constexpr int kMeaningWidth = 3480;
constexpr int kUnitLeft = 4440;
constexpr int kUnitWidth = 660;
constexpr std::size_t kMeaningLength = 44;  // the meaning, then dots

struct Row {
    const char* label;
    const char* meaning;
    const char* unit;
};
// Indexed by coefficient row; the empty entries are the spare rows, whose labels are built but
// hidden.
constexpr Row kRows[coefficients_file::kRows] = {
    {"[LPC]", "Lamp Plasma Control", "[AU]"},
    {"[LFC]", "Light Flux Control", "[%]"},
    {"[VIS]", "Light Intensity [W/m2]", "[W/m2]"},
    {"[RH]", "Relative Humidity at Samples", "[%]"},
    {"[IR]", "IR Light Intensity", "[%]"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"[VCC]", "Processor Supply Power", "[+5V]"},
    {"[BAT]", "Setup Battery Voltage (Li)", "[+3V]"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
};

// The spare rows 5..9 share the places of rows 10..14: they never show.
constexpr int rowTop(int row) {
    // Row 3 gives 600 + 3 x 360 = 1680; row 12 gives 2880 + 2 x 360 = 3600, the same place as row
    // 7.
    return row < 5 ? kDataTop + row * kRowPitch : kVoltagesTop + (row % 5) * kRowPitch;
}

std::string dotted(const char* meaning) {
    // The meaning and one blank are filled with dots up to 44 characters. "Light Flux Control " is
    // 19 characters and takes 25 dots; a longer text is kept whole with no dots.
    std::string text = std::string(meaning) + " ";
    if (text.size() < kMeaningLength) {
        text.append(kMeaningLength - text.size(), '.');
    }
    return text;
}

}  // namespace

void CoefficientsWindow::build() {
    // Sixty blanks stand between the title and the save hint in the caption.
    form_.caption = "  LE Data" + std::string(kCaptionBlanks, ' ') + "---- Save ---> ";
    // The window starts wide enough for every engine's column; layOut narrows it to the activated
    // ones on its first tick.
    form_.setSize(kFirstColumn + kLeCount * kColumnPitch + kRightMargin, kHeight);
    form_.border = forms::BorderStyle::FixedSingle;
    form_.minButton = false;
    form_.maxButton = false;
    form_.showInTaskbar = false;
    form_.centred = true;
    form_.back = colours::kPaleBlue;

    // Every label takes the form's background and the one label height; the caller sets the rest
    // on the control returned.
    const auto label = [this](const char* name, const std::string& caption, int index, int left,
                              int top, int width) -> forms::Control& {
        auto& l = form_.add(Kind::Label, name, index);
        l.caption = caption;
        l.back = form_.back;
        l.setGeometry(left, top, width, kLabelHeight);
        return l;
    };

    label("Label4", "Data From LE", -1, kShortLeft, kHeadTop, kMeaningWidth).font.bold = true;
    label("Label5", "FADEC Voltages", -1, kShortLeft, kVoltagesHeadTop, kMeaningWidth).font.bold =
        true;
    for (int row = 0; row < coefficients_file::kRows; ++row) {
        const Row& r = kRows[row];
        const bool spare = spareRow(row);
        // A row's labels stand 30 lower than its boxes.
        const int top = rowTop(row) + 30;
        label("Label1", r.label, row, kShortLeft, top, kShortWidth).visible = !spare;
        label("Label2", spare ? "" : dotted(r.meaning), row, kMeaningLeft, top, kMeaningWidth)
            .visible = !spare;
        label("Label3", r.unit, row, kUnitLeft, top, kUnitWidth).visible = !spare;
    }

    for (int le = 0; le < kLeCount; ++le) {
        const int left = kFirstColumn + le * kColumnPitch;
        // Each heading and column is first placed as if all engines were active; layOut moves them
        // left when some are off.
        auto& heading = label("Label6", leCaption(le), le, left, kHeadTop, kBoxWidth);
        heading.alignment = forms::Alignment::Center;
        heading.font.bold = true;
        headings_[at(le)] = &heading;
        for (int row = 0; row < coefficients_file::kRows; ++row) {
            auto& text = form_.add(Kind::TextBox, kBoxes[le], row);
            text.alignment = forms::Alignment::Center;
            text.visible = !spareRow(row);
            // Spare rows are hidden in every column but disabled only in LE-1's.
            text.enabled = le != 0 || !spareRow(row);
            text.setGeometry(left, rowTop(row), kBoxWidth, kBoxHeight);
            boxes_[at(le)][at(row)] = &text;
        }
    }

    // Empty while every box in view holds a number.
    auto& why = form_.add(Kind::Label, kWhyLine);
    why.back = form_.back;
    why.fore = kNotANumber;
    // The label starts 0 wide; fitWhyLine sets its width from the window's client width on the
    // next line.
    why.setGeometry(kWhyLeft, kWhyTop, 0, kWhyHeight);
    fitWhyLine();
}

}  // namespace lec

// The parameter window's controls as designed: 32 rows of number, title and
// value, the action buttons, the heading of the selected engine and the date
// of the parameter set.
#include "maintenance/fadec_param_window_layout.h"
#include "maintenance/fadec_param_window.h"

namespace lec {

using forms::Kind;
using namespace fadec_param_layout;
namespace fp = fadec_param;

// Creates every control of the window with its caption, colours and geometry; the handlers come
// later from wireControls, which finds these controls through the names and indexes given here.
void FadecParamWindow::build() {
    window_.caption = " FADEC Parameters";
    window_.setSize(kWidth, kHeight);
    window_.back = colours::kPaleBlue;
    window_.border = forms::BorderStyle::FixedDialog;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;

    // Titles are indexed by row (0..31), while values and numbers use item(row), so any lookup
    // must use the same index. rowTop puts row 0 at 8160 and row 31 at 8160 - 255 * 31 = 255,
    // level with the first button.
    for (int row = 0; row < fp::kRows; ++row) {
        auto& title = window_.add(Kind::Label, "Label61", row);
        title.setGeometry(kTitleLeft, rowTop(row), kTitleWidth, kRowPitch);
    }
    for (int row = 0; row < fp::kRows; ++row) {
        auto& value = window_.add(Kind::Label, "Label59", item(row));
        // Every value starts as "0", the same display that zeroValues gives.
        value.caption = "0";
        value.back = colours::kWhite;
        value.alignment = forms::Alignment::Center;
        value.border = true;
        value.setGeometry(kValueLeft, rowTop(row), kValueWidth, kRowPitch);
    }
    for (int row = 0; row < fp::kRows; ++row) {
        auto& number = window_.add(Kind::Label, "Label58", item(row));
        number.caption = std::to_string(item(row));
        number.back = colours::kPaleBlue;
        number.alignment = forms::Alignment::Center;
        number.setGeometry(kNumberLeft, rowTop(row), kNumberWidth, kRowPitch);
    }

    for (const auto& b : kActionButtons) {
        auto& button = window_.add(Kind::CommandButton, b.name);
        button.caption = b.caption;
        button.setGeometry(kButtonLeft, b.top, kButtonWidth, kButtonHeight);
    }

    auto& quit = window_.add(Kind::CommandButton, "CDMQuitter");
    quit.caption = "Quit";
    // The top is 8160 - 495 + 255 = 7920, so Quit ends at 8415, level with the bottom of row 0.
    quit.setGeometry(kButtonLeft, kRow0Top - kButtonHeight + kRowPitch, kButtonWidth,
                     kButtonHeight);

    auto& selected = window_.add(Kind::Label, "Label64");
    selected.back = colours::kPaleBlue;
    selected.font.bold = true;
    // Starts empty; the hardware-test window writes "LP Selected : n" into this label by name.
    selected.setGeometry(kNumberLeft, kBottomTop, 3000, kRowPitch);

    auto& date = window_.add(Kind::Label, "LabelParamDate");
    date.caption = "Param : 03.03.2011";
    date.back = colours::kPaleBlue;
    date.setGeometry(kButtonLeft, kBottomTop, kButtonWidth, kRowPitch);
}

}  // namespace lec

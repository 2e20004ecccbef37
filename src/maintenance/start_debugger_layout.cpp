// The start-up debugger's controls as designed: the trace list, the two
// language options and the two buttons beneath it.
#include "core/protocol.h"
#include "forms/window_frame.h"
#include "maintenance/start_debugger.h"

namespace lec {

using forms::Kind;

namespace {

constexpr int kMargin = 120;
constexpr int kListWidth = 9735;
constexpr int kListHeight = 5700;
constexpr int kBottomTop = kMargin + kListHeight + 120;
constexpr int kOptionWidth = 1215;
constexpr int kOptionHeight = 255;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kWidth = kMargin + kListWidth + kMargin;
constexpr int kHeight = kBottomTop + kButtonHeight + kMargin;

constexpr Colour kDarkGrey = Colour::rgb(64, 64, 64);

}  // namespace

void StartDebugger::build() {
    window_.caption = "  Debugger startup (Start LE)";
    window_.border = forms::BorderStyle::FixedSingle;
    // The layout's numbers are the inside; the frame comes on top.
    forms::setInsideSize(window_, kWidth, kHeight, kTwipsPerPixel);
    window_.minButton = false;
    window_.maxButton = false;
    window_.centred = true;

    auto& list = window_.add(Kind::ListBox, "List1");
    list.back = kDarkGrey;
    list.fore = colours::kWhite;
    // Fixed pitch, so that the step numbers and readings stand in columns.
    list.font.name = "Courier New";
    list.setGeometry(kMargin, kMargin, kListWidth, kListHeight);

    auto& english = window_.add(Kind::OptionButton, "OptionAnglais");
    english.caption = "Anglais";
    english.checked = 1;
    english.setGeometry(kMargin, kBottomTop + 60, kOptionWidth, kOptionHeight);
    auto& french = window_.add(Kind::OptionButton, "OptionFrancais");
    french.caption = "Français";
    french.setGeometry(kMargin + kOptionWidth + 120, kBottomTop + 60, kOptionWidth, kOptionHeight);

    const int right = kMargin + kListWidth;
    auto& empty = window_.add(Kind::CommandButton, "ViderLaListe");
    empty.caption = "Empty list";
    empty.setGeometry(right - 2 * kButtonWidth - 120, kBottomTop, kButtonWidth, kButtonHeight);
    auto& print = window_.add(Kind::CommandButton, "PrintList1");
    print.caption = "Print List";
    print.enabled = false;
    print.setGeometry(right - kButtonWidth, kBottomTop, kButtonWidth, kButtonHeight);
}

}  // namespace lec

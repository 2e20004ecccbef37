// The software settings window's controls as designed: the frames with their
// boxes and options, the minutes field of the return to the user level, the
// customer name, and the six colour sliders with their two previews.
#include "access/settings_window_layout.h"

#include <string>
#include <string_view>

#include "access/settings_window.h"

namespace lec {

using forms::Kind;
using namespace settings_layout;

namespace {

// A box fills its frame less the left margin on both sides: 2895 - 2 × 120 = 2655 twips.
constexpr int kBoxWidth = kColumnWidth - 2 * kBoxLeft;

// An unknown name falls back to the first frame, Frame1.
const FramePlace& framePlace(std::string_view name) {
    for (const auto& f : kFrames) {
        if (name == f.name) {
            return f;
        }
    }
    return kFrames[0];
}

// Places a box in row `row` of its frame at top 240 + row × 285, so row 2 sits at 810 twips. It
// takes the window's background colour.
forms::Control& addBox(forms::Form& window, Kind kind, const std::string& name, int index,
                       const char* frame, int row) {
    auto& box = window.add(kind, name, index);
    box.back = window.back;
    // The frame must already exist, which is why build adds every frame before any box.
    box.container = &window.at(frame);
    box.setGeometry(kBoxLeft, kRowTop + row * kRowPitch, kBoxWidth, kBoxHeight);
    return box;
}

forms::Control& addLabel(forms::Form& window, const std::string& name, const char* caption,
                         int left, int top, int width) {
    auto& label = window.add(Kind::Label, name);
    label.caption = caption;
    label.back = window.back;
    label.setGeometry(left, top, width, kBoxHeight);
    return label;
}

}  // namespace

void SettingsWindow::build() {
    window_.caption = "  Software Settings                                              Save --->";
    window_.setSize(kWidth, kHeight);
    window_.back = colours::kPaleBlue;
    window_.border = forms::BorderStyle::FixedSingle;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;

    // Frames are built in the order of kFrames, each with a height from its rows; for example,
    // Frame1 is 240 + 6 × 285 + 60 = 2010 twips.
    for (const auto& f : kFrames) {
        auto& frame = window_.add(Kind::Frame, f.name);
        frame.caption = f.caption;
        frame.back = window_.back;
        frame.setGeometry(f.left, f.top, f.width, frameHeight(f));
    }
    // The FAN frame's boxes are still built and wired, so their flags are shown and stored, but
    // the frame is never visible.
    window_.at(kFanFrame).visible = false;

    for (int i = 0; i < kLeCount; ++i) {
        auto& box = addBox(window_, Kind::CheckBox, "Check1", i, "Frame1", i);
        box.caption = leText(i) + ", Deactivated";
    }
    // Indexes 0 to 5 are the engines and index 6 is "Not Installed", so showShtOptions and
    // shtChosen use the same indexes.
    for (int i = 0; i <= kNotInstalled; ++i) {
        auto& option = addBox(window_, Kind::OptionButton, "Option1", i, "Frame2", i);
        option.caption = i == kNotInstalled ? "Not Installed" : leText(i) + " Deactivated ";
        option.toolTip = i == kNotInstalled ? "Not used" : "Stop if the holder temp > Ref Param";
    }
    for (const auto& b : kFlagBoxes) {
        auto& box = addBox(window_, Kind::CheckBox, b.name, b.index, b.frame, b.row);
        box.caption = b.unchecked;
    }
    // The Hide boxes' frame is wider than the others.
    for (const auto& b : kFlagBoxes) {
        if (std::string_view(b.frame) == "Frame12") {
            // The box is widened to 3210 - 2 × 120 = 2970 twips.
            window_.at(b.name, b.index).width = kColumnCWidth - 2 * kBoxLeft;
        }
    }

    // The minutes of the return to the user level, shown while it is on.
    auto& minutes =
        addLabel(window_, "Label1", "Minutes  [1-30]", kBoxLeft, kRowTop + kRowPitch + 75, 1455);
    minutes.container = &window_.at("Frame10");
    auto& field = window_.add(Kind::TextBox, "Text1");
    field.container = &window_.at("Frame10");
    field.alignment = forms::Alignment::Center;
    // Two characters are enough for the 1 to 30 that the label names.
    field.maxLength = 2;
    field.text = "1";
    // The field sits 30 twips below the second row (240 + 285 + 30 = 555), and the label sits at
    // 600, beside it on the left.
    field.setGeometry(kBoxLeft + 1560, kRowTop + kRowPitch + 30, 615, 315);

    const FramePlace& hides = framePlace("Frame12");
    // The name sits below the Hide frame: 120 + (240 + 7 × 285 + 60) + 120 = 2535 twips, and the
    // text box goes at 2820.
    const int nameTop = hides.top + frameHeight(hides) + kFrameGap;
    addLabel(window_, "Label2", "Customer Name :", kColumnC, nameTop, kColumnCWidth);
    auto& customer = window_.add(Kind::TextBox, "Text2");
    customer.font.bold = true;
    customer.setGeometry(kColumnC, nameTop + 285, kColumnCWidth, 375);

    struct Group {
        const char* title;
        const char* titleName;
        int left;
        int firstSlider;
        const char* preview;
    };
    constexpr Group kGroups[] = {
        {"text", "Label3", kTextColoursLeft, 1, "Picture1"},
        {"Background", "Label4", kBackColoursLeft, 4, "Picture2"},
    };
    constexpr const char* kParts[] = {"R", "V", "B"};
    // The R, V, B labels are numbered on from Label5: Label5 to 7 for the text group and Label8 to
    // 10 for the background.
    int partLabel = 5;
    for (const auto& g : kGroups) {
        addLabel(window_, g.titleName, g.title, g.left, kColourTop - 300, 1560);
        for (int k = 0; k < 3; ++k) {
            const int left = g.left + k * kSliderPitch;
            auto& slider =
                window_.add(Kind::VScrollBar, "VScroll" + std::to_string(g.firstSlider + k));
            // With min 255 and max 0, the top of the slider is full strength and the bottom is
            // zero.
            slider.min = 255;  // 255 at the top
            slider.max = 0;
            slider.largeChange = 10;
            slider.setGeometry(left, kColourTop, kSliderWidth, kSliderHeight);
            auto& part = addLabel(window_, "Label" + std::to_string(partLabel++), kParts[k], left,
                                  kColourTop + kSliderHeight + 30, kSliderWidth);
            part.alignment = forms::Alignment::Center;
        }
        auto& preview = window_.add(Kind::PictureBox, g.preview);
        preview.border = true;
        // The preview follows the three sliders with a 60 twip gap; for the text group that is
        // 6150 + 855 + 60 = 7065.
        preview.setGeometry(g.left + 3 * kSliderPitch + 60, kColourTop, kPreviewWidth,
                            kSliderHeight);
    }
}

}  // namespace lec

// The six-slider window's controls as designed: the dotted scale, six
// sliders with their thumbs, values and captions, the frame around LE-1's
// slider, the mode check box and the three buttons.
#include "operation/six_sliders_window_layout.h"

#include <string>

#include "operation/six_sliders_window.h"

namespace lec {

using forms::Kind;
using namespace six_sliders_layout;

// Runs once, from the constructor and before wireControls, which finds these controls by the same
// names and indexes. A name changed here must change there too.
void SixSlidersWindow::build() {
    window_.caption = " PWe in Individual or Group";
    window_.setSize(kWidth, kHeight);
    window_.border = forms::BorderStyle::FixedSingle;
    window_.minButton = false;
    window_.maxButton = false;
    window_.centred = true;

    // First, so that the sliders stand in front of it.
    auto& scale = window_.add(Kind::PictureBox, "Scale");
    scale.back = window_.back;
    // The picture box shows scale_, which drawScale repaints on every reload.
    scale.surface = scale_.get();
    scale.setGeometry(kScaleLeft, kSliderTop, kScaleWidth, kSliderHeight);

    for (int le = 0; le < kLeCount; ++le) {
        auto& slider = window_.add(Kind::PictureBox, "Picture1", le);
        slider.back = window_.back;
        slider.border = true;
        slider.setGeometry(sliderLeft(le), kSliderTop, kSliderWidth, kSliderHeight);

        auto& thumb = window_.add(Kind::Label, "Label1", le);
        thumb.back = kThumb;
        thumb.border = true;
        // With the slider as container, the thumb's top is in slider coordinates, which is what
        // thumbTop and the mouse handler's y use.
        thumb.container = &slider;
        // At 40 twips a step with 30 at 4000, set-point 50 sits at 4000 - 20 × 40 = 3200 until the
        // first load moves the thumb to the file's value.
        thumb.setGeometry(0, thumbTop(50), kThumbWidth, kThumbHeight);

        auto& value = window_.add(Kind::Label, "Label8", le);
        value.alignment = forms::Alignment::Center;
        value.back = colours::kWhite;
        value.border = true;
        value.setGeometry(sliderLeft(le), kValueTop, kSliderWidth, kLabelHeight);

        auto& caption = window_.add(Kind::Label, "LabelLe", le);
        caption.caption = "LE" + std::to_string(le + 1);
        caption.alignment = forms::Alignment::Center;
        caption.setGeometry(sliderLeft(le), kCaptionTop, kSliderWidth, kLabelHeight);
    }

    // The frame around LE-1's slider: top, bottom, left, right.
    const int outerLeft = sliderLeft(0) - kFrameGap;
    // Traced with the layout: left 840 - 60 = 780, top 360 - 60 = 300, width 495 + 120 = 615,
    // height 4150 + 120 = 4270. So the bottom line's top is 4540 and the right line's left is
    // 1365.
    const int outerTop = kSliderTop - kFrameGap;
    const int outerWidth = kSliderWidth + 2 * kFrameGap;
    const int outerHeight = kSliderHeight + 2 * kFrameGap;
    struct Line {
        int left;
        int top;
        int width;
        int height;
    };
    const Line lines[] = {
        {outerLeft, outerTop, outerWidth, kFrameThickness},
        {outerLeft, outerTop + outerHeight - kFrameThickness, outerWidth, kFrameThickness},
        {outerLeft, outerTop, kFrameThickness, outerHeight},
        {outerLeft + outerWidth - kFrameThickness, outerTop, kFrameThickness, outerHeight},
    };
    int number = 1;
    for (const auto& l : lines) {
        // The names come out as Line1..Line4 in this order, the names that modeClicked shows in
        // group mode and hides otherwise.
        auto& line = window_.add(Kind::Label, "Line" + std::to_string(number++));
        line.back = colours::kBlack;
        line.visible = false;
        line.setGeometry(l.left, l.top, l.width, l.height);
    }

    auto& mode = window_.add(Kind::CheckBox, "Check2");
    // Same text as kIndividual, the caption modeClicked gives an unchecked box.
    mode.caption = "PWe Individuel";
    mode.setGeometry(kButtonLeft, kSliderTop, kButtonWidth, kButtonHeight);

    struct Button {
        const char* name;
        const char* caption;
        int top;
    };
    constexpr Button kButtons[] = {
        {"PresetEgal", "Preset (=)", kSliderTop + 960},
        {"PWValide", "Valide PW", kSliderTop + 1560},
        {"FermerPW6FR", "Quit", kSliderTop + kSliderHeight - kButtonHeight},
    };
    for (const auto& b : kButtons) {
        auto& button = window_.add(Kind::CommandButton, b.name);
        button.caption = b.caption;
        button.setGeometry(kButtonLeft, b.top, kButtonWidth, kButtonHeight);
    }
}

}  // namespace lec

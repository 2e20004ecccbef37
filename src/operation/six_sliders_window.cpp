#include "operation/six_sliders_window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/power_setpoints.h"
#include "core/protocol.h"
#include "forms/user_actions.h"
#include "operation/light_power.h"
#include "operation/six_sliders_window_layout.h"

namespace lec {

using forms::MouseAction;
using forms::MouseButton;
using namespace six_sliders_layout;

namespace {

// The pointer's reach on a slider: 130 at 60, 30 at 4050.
constexpr int kPointerTop = 60;
constexpr int kPointerBottom = 4050;
constexpr int kTwipsPerStep = 40;
constexpr int kBottomTop = 4000;  // the thumb's top at set-point 30

constexpr const char* kIndividual = "PWe Individuel";
constexpr const char* kGroup = "PWe Group";

bool leftHeld(MouseButton button) {
    return (static_cast<int>(button) & static_cast<int>(MouseButton::Left)) != 0;
}

}  // namespace

SixSlidersWindow::SixSlidersWindow(Context& context, LightPower& power)
    : power_(power),
      window_(context.forms.create("PW6Sliders")),
      channels_(context.channels),
      scale_(context.platform.surfaces.createSurface(kScaleWidth / kTwipsPerPixel,
                                                     kSliderHeight / kTwipsPerPixel,
                                                     resolveColour(window_.back))),
      reloadDelay_(window_.addTimer(context.platform.scheduler.createTimer("Timer1", kReloadMs))) {
    build();
    wireControls();
    reloadDelay_.setHandler([this] {
        reloadDelay_.stop();
        reload();
    });
    window_.onLoad = [this] { reload(); };
    window_.onUnload = [this] { reloadDelay_.stop(); };
    // The close box does what "Quit" does: nothing set here is lost with it.
    window_.onCloseRequest = [this] {
        quit();
        return false;
    };
    context.log.at("PWCollectif").onClick = [this] { open(); };
}

SixSlidersWindow::~SixSlidersWindow() = default;

void SixSlidersWindow::wireControls() {
    for (int le = 0; le < kLeCount; ++le) {
        auto& slider = window_.at("Picture1", le);
        slider.onMouse = [this, le](MouseAction action, MouseButton button, int /*x*/, int y) {
            mouse(le, action, button, y);
        };
        // The thumb takes the pointer that is over it: it passes it on to its
        // slider, at the slider's height.
        auto& thumb = window_.at("Label1", le);
        thumb.onMouse = [&slider, &thumb](MouseAction action, MouseButton button, int x, int y) {
            forms::userMouse(slider, action, button, thumb.left + x, thumb.top + y);
        };
    }
    window_.at("Check2").onClick = [this] { modeClicked(); };
    window_.at("PresetEgal").onClick = [this] { preset(); };
    window_.at("PWValide").onClick = [this] { validate(); };
    window_.at("FermerPW6FR").onClick = [this] { quit(); };
}

void SixSlidersWindow::open() {
    window_.show();
}

void SixSlidersWindow::showEngine(int le, bool on) {
    for (const char* name : {"Picture1", "Label8", "LabelLe"}) {
        window_.at(name, le).visible = on;
    }
}

int SixSlidersWindow::thumbTop(int value) {
    return kBottomTop -
           kTwipsPerStep * (power_setpoints::clamped(value) - power_setpoints::kSliderMin);
}

int SixSlidersWindow::valueAt(int y) {
    return power_setpoints::kSliderMax + 1 - y / kTwipsPerStep;
}

// The label shows the value as it is; only the thumb stays inside.
void SixSlidersWindow::show(int le, int value) {
    showValue(le, value);
    window_.at("Label1", le).top = thumbTop(value);
}

// Whatever puts a value on a label, the file at an opening or a reload
// included, marks its slider when the value lies outside 30..130.
void SixSlidersWindow::showValue(int le, int value) {
    values_[at(le)] = value;
    window_.at("Label8", le).caption = std::to_string(value);
    const bool outside = value > power_setpoints::kSliderMax || value < power_setpoints::kSliderMin;
    window_.at("Picture1", le).back = outside ? kOutOfRange : window_.back;
}

// On opening and 100 ms after each mode change: the file's values.
void SixSlidersWindow::reload() {
    drawScale();
    power_.readFile();
    for (int le = 0; le < kLeCount; ++le) {
        show(le, channels_.PowerSetFile[at(le)]);
    }
}

// A row of dots at each tenth of the range, its set-point at the left.
void SixSlidersWindow::drawScale() {
    constexpr int kDotSpacing = 4;
    scale_->clear(resolveColour(window_.back));
    const int sliderOffset = sliderLeft(0) - kScaleLeft;
    for (int value = power_setpoints::kSliderMin; value <= power_setpoints::kSliderMax;
         value += 10) {
        const int y = (kSliderBorder + thumbTop(value) + kThumbHeight / 2) / kTwipsPerPixel;
        scale_->text(0, y - 7, std::to_string(value), kScaleDots);
        for (int x = sliderOffset / kTwipsPerPixel; x < scale_->width(); x += kDotSpacing) {
            scale_->point(x, y, kScaleDots);
        }
    }
}

void SixSlidersWindow::mouse(int le, MouseAction action, MouseButton button, int y) {
    if (action == MouseAction::Up) {
        return;
    }
    y = std::clamp(y, kPointerTop, kPointerBottom);
    for (int other = 0; other < kLeCount; ++other) {
        window_.at("Label1", other).back = other == le ? kThumbHeld : kThumb;
    }
    if (leftHeld(button)) {
        showValue(le, valueAt(y));
        window_.at("Label1", le).top = y - kThumbHeight / 2;
    }
    // Only a movement takes the offsets or moves the group: a press alone
    // leaves them.
    if (action == MouseAction::Move) {
        if (groupMode()) {
            followLe1();
        } else {
            takeOffsets();
        }
    }
}

void SixSlidersWindow::takeOffsets() {
    GroupBase = values_[0];
    for (int le = 1; le < kLeCount; ++le) {
        const int difference = GroupBase - values_[at(le)];
        GroupOffset[at(le)] = std::abs(difference);
        GroupSign[at(le)] = (difference > 0) - (difference < 0);
    }
}

void SixSlidersWindow::followLe1() {
    GroupBase = values_[0];
    for (int le = 1; le < kLeCount; ++le) {
        const int offset = GroupOffset[at(le)];
        show(le, GroupSign[at(le)] == -1 ? GroupBase + offset : GroupBase - offset);
    }
}

// Group mode: LE-1's slider leads the others, which the user cannot reach.
void SixSlidersWindow::modeClicked() {
    const bool group = groupMode();
    auto& mode = window_.at("Check2");
    mode.caption = group ? kGroup : kIndividual;
    for (int le = 1; le < kLeCount; ++le) {
        window_.at("Picture1", le).enabled = !group;
    }
    for (const char* line : {"Line1", "Line2", "Line3", "Line4"}) {
        window_.at(line).visible = group;
    }
    if (!group) {
        GroupBase = values_[0];
        GroupOffset[0] = 0;
        GroupSign[0] = 0;
    }
    // The thumbs go back to the file's values shortly after.
    reloadDelay_.stop();
    reloadDelay_.start();
}

void SixSlidersWindow::preset() {
    GroupBase = values_[0];
    GroupOffset.fill(0);
    GroupSign.fill(0);
    for (int le = 1; le < kLeCount; ++le) {
        show(le, GroupBase);
    }
}

// Each engine takes its value, brought into 30..130; the file gets all six
// lines at once.
void SixSlidersWindow::validate() {
    for (int le = 0; le < kLeCount; ++le) {
        const int value = power_setpoints::clamped(values_[at(le)]);
        show(le, value);
        channels_.le[at(le)].LePowerSet = static_cast<Byte>(value);
        channels_.PowerSetFile[at(le)] = static_cast<std::int16_t>(value);
    }
    power_.writeFile();
    power_.refreshColumn();
}

void SixSlidersWindow::quit() {
    window_.hide();
}

}  // namespace lec

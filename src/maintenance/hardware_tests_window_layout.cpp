// The hardware-test window's controls as designed: the engine options, the
// four test options with the three speed lines, and the two relay boxes, each
// group in its frame.
#include <string>

#include "core/protocol.h"
#include "forms/window_frame.h"
#include "maintenance/hardware_tests_window.h"

namespace lec {

using forms::Kind;

namespace {

// These sizes are in twips.
constexpr int kWidth = 5025;
constexpr int kHeight = 5160;
constexpr int kMargin = 120;
constexpr int kFrameWidth = 4695;
constexpr int kLabelHeight = 255;
constexpr int kOptionHeight = 285;

// Each engine option sits at 120 + le * 750 and is 690 wide, leaving a 60-twip gap. With six
// engines, the last one ends at 4560, inside the 4695-wide frame.
constexpr int kEngineFrameTop = 480;
constexpr int kEngineFrameHeight = 840;
constexpr int kEngineLeft = 120;
constexpr int kEnginePitch = 750;
constexpr int kEngineWidth = 690;

// The test heading sits 360 above this frame, at 1440. That is below the engine frame, which ends
// at 480 + 840 = 1320.
constexpr int kTestFrameTop = 1800;
constexpr int kTestFrameHeight = 1905;
constexpr int kTestTop = 360;
constexpr int kTestPitch = 375;
constexpr int kTestWidth = 2055;
// Speed lines step by 480 while test options step by 375, so the three lines (tops 360, 840, 1320)
// are not level with the four options.
constexpr int kSpeedLeft = 2400;
constexpr int kSpeedWidth = 2175;
constexpr int kSpeedPitch = 480;

constexpr int kRelayFrameTop = 3840;
constexpr int kRelayFrameHeight = 1080;

// The index of each caption is the mode that testChosen writes into LeMode. Index 0 "All Off"
// equals kTestAllOff, so reordering these changes the test each option runs.
constexpr const char* kTestCaptions[4] = {"All Off", "All On", "Motor (M) On", "FAN (V1, V2) On"};
constexpr const char* kSpeedLabels[3] = {"Label4", "Label5", "Label6"};

}  // namespace

void HardwareTestsWindow::build() {
    form_.caption = "  Hardward Tests";
    form_.border = forms::BorderStyle::FixedSingle;
    // The layout's numbers are the inside; the frame comes on top.
    forms::setInsideSize(form_, kWidth, kHeight, kTwipsPerPixel);
    form_.minButton = false;
    form_.maxButton = false;
    form_.showInTaskbar = false;
    form_.alwaysOnTop = true;
    form_.centred = true;
    form_.back = colours::kPaleBlue;

    // Bold headings span the frame width at the left margin and take the form's background.
    const auto heading = [this](const char* name, const char* caption, int top) {
        auto& l = form_.add(Kind::Label, name);
        l.caption = caption;
        l.back = form_.back;
        l.font.bold = true;
        l.setGeometry(kMargin, top, kFrameWidth, kLabelHeight);
    };
    const auto frame = [this](const char* name, const char* caption, int top,
                              int height) -> forms::Control& {
        auto& f = form_.add(Kind::Frame, name);
        f.caption = caption;
        f.back = form_.back;
        f.setGeometry(kMargin, top, kFrameWidth, height);
        return f;
    };

    heading("Label1", "(1)  Select Light Engine", kMargin);
    auto& engines = frame("Frame1", "Light Engine Selection ", kEngineFrameTop, kEngineFrameHeight);
    for (int le = 0; le < kLeCount; ++le) {
        // All engine options share the name "Option2" with index le. engineOptions_ keeps pointers
        // so that wireControls, onLoad and portColours address them by engine index.
        auto& option = form_.add(Kind::OptionButton, "Option2", le);
        option.caption = leText(le);
        option.container = &engines;
        // Every option starts red; portColours recolours each option from its port state on load
        // and on every tick.
        option.back = kPortClosed;
        option.setGeometry(kEngineLeft + le * kEnginePitch, 360, kEngineWidth, kOptionHeight);
        engineOptions_[at(le)] = &option;
    }

    heading("Label2", "(2)  Select and Activate Test", kTestFrameTop - 360);
    auto& tests = frame("Frame2", "Tests V1, V2, M ", kTestFrameTop, kTestFrameHeight);
    for (int k = 0; k < 4; ++k) {
        auto& option = form_.add(Kind::OptionButton, "Option1", k);
        option.caption = kTestCaptions[k];
        option.container = &tests;
        option.back = form_.back;
        // Disabled until onLoad or chooseLe finds the chosen engine's port open.
        option.enabled = false;
        option.setGeometry(kMargin, kTestTop + k * kTestPitch, kTestWidth, kOptionHeight);
        testOptions_[at(k)] = &option;
    }
    for (int k = 0; k < 3; ++k) {
        auto& speed = form_.add(Kind::Label, kSpeedLabels[k]);
        speed.back = kSpeedBack;
        speed.border = true;
        speed.container = &tests;
        speed.setGeometry(kSpeedLeft, kTestTop + k * kSpeedPitch, kSpeedWidth, kOptionHeight);
        speedLines_[at(k)] = &speed;
    }

    auto& relays = frame("Frame3", " Add ON Relais ", kRelayFrameTop, kRelayFrameHeight);
    // Captures by reference to reach the relays frame. Boxes are 2055 + 360 = 2415 wide, and like
    // the tests they stay disabled until enableTests.
    const auto relay = [&](const char* name, const char* caption, int top) -> forms::Control& {
        auto& box = form_.add(Kind::CheckBox, name);
        box.caption = caption;
        box.container = &relays;
        box.back = form_.back;
        box.enabled = false;
        box.setGeometry(kMargin, top, kTestWidth + 360, kOptionHeight);
        return box;
    };
    // check1_ drives the QTH relay and check2_ the alarm relay; the click handlers and
    // relayClicked read these pointers.
    check1_ = &relay("Check1", "Relais (LE-x) QTH", 330);
    check2_ = &relay("Check2", "Relais (LE-x) Alarm", 660);
}

}  // namespace lec

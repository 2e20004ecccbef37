// The data-logger window's controls as designed, top to bottom: step 1 (the
// file type and separator groups, "Create data logging file" and the chosen
// path), step 2 (the sensor boxes with their descriptions and units), step 3
// (the interval buttons and the large label of the chosen one), step 4
// ("Press to START"), and the panel " This file exists already" over them.
#include <string>

#include "records/datalogger_files.h"
#include "records/datalogger_lines.h"
#include "records/datalogger_window.h"

namespace lec {

using forms::Kind;
namespace dl = datalogger;

namespace {

// The window's outer size, in the units of every geometry below. The steps span kLeft 960 to 960 +
// 7260 = 8220, which leaves 240 of the 8460 width as the right margin.
constexpr int kWidth = 8460;
constexpr int kHeight = 8280;
constexpr int kStepLeft = 120;
constexpr int kStepWidth = 780;
// 960 = kStepLeft 120 + kStepWidth 780 + 60, so each "Step n" label ends just before its frame.
constexpr int kLeft = 960;         // the steps' frames and controls
constexpr int kInnerWidth = 7260;  // from kLeft to the right margin
constexpr int kRowHeight = 255;

// Step tops.
constexpr int kStep1Top = 120;
// Each top clears the step above. Step 1's path label ends at 120 + 1620 + 285 = 2025. With eight
// sensors, step 2's frame ends at 2220 + 360 + 8 × 300 = 4980. Step 3's frame ends at 5160 + 1740
// = 6900.
constexpr int kStep2Top = 2220;
constexpr int kStep3Top = 5160;
constexpr int kStep4Top = 7080;

constexpr int kOptionPitch = 285;
constexpr int kSensorPitch = 300;
constexpr int kIntervalPitch = 570;
constexpr int kIntervalWidth = 495;

// Adds a frame on the form's background. Later controls go into it through inside(), or by having
// their container set to the returned control.
forms::Control& frame(forms::Form& w, const std::string& name, const char* caption, int left,
                      int top, int width, int height) {
    auto& f = w.add(Kind::Frame, name);
    f.caption = caption;
    f.back = w.back;
    f.setGeometry(left, top, width, height);
    return f;
}

// Adds member `index` of the control array `name` inside `container`, coloured like the form. The
// caller sets the geometry on the returned control.
forms::Control& inside(forms::Form& w, Kind kind, const std::string& name, int index,
                       forms::Control& container, const std::string& caption) {
    auto& c = w.add(kind, name, index);
    c.caption = caption;
    c.back = w.back;
    c.container = &container;
    return c;
}

}  // namespace

void DataLoggerWindow::build() {
    form_.caption = "Datalogger";
    form_.setSize(kWidth, kHeight);
    form_.border = forms::BorderStyle::FixedSingle;
    form_.maxButton = false;
    form_.centred = true;
    form_.back = colours::kPaleBlue;

    // The labels form the array LabelStep, indices 0 to 3, each placed 180 below its step's top,
    // left of the frame.
    for (int s = 0; s < 4; ++s) {
        constexpr int kTops[] = {kStep1Top, kStep2Top, kStep3Top, kStep4Top};
        auto& step = form_.add(Kind::Label, "LabelStep", s);
        step.caption = "Step " + std::to_string(s + 1);
        step.back = form_.back;
        step.font.bold = true;
        step.setGeometry(kStepLeft, kTops[s] + 180, kStepWidth, kRowHeight);
    }

    // Step 1.
    auto& types = frame(form_, "FrameType", "File Type", kLeft, kStep1Top, 3000, 1500);
    for (int k = 0; k < dl::kFileTypeCount; ++k) {
        inside(form_, Kind::OptionButton, "Option1", k, types, dl::kFileTypeCaptions[k])
            .setGeometry(120, 300 + k * kOptionPitch, 2760, kRowHeight);
    }
    auto& separators =
        frame(form_, "FrameSeparator", "Separator", kLeft + 3120, kStep1Top, 1440, 1500);
    const char* separatorCaptions[] = {" ( , )  ", " ( ; )  "};
    // The two separator options stand at 300 and 300 + 2 × 285 = 870, spread over the same
    // 1500-high frame as the file types.
    for (int k = 0; k < 2; ++k) {
        inside(form_, Kind::OptionButton, "Option2", k, separators, separatorCaptions[k])
            .setGeometry(120, 300 + k * 2 * kOptionPitch, 1200, kRowHeight);
    }
    auto& create = form_.add(Kind::CommandButton, "Command1");
    create.caption = "Create data logging file";
    // Its left, 960 + 4680 = 5640, follows the separator frame (4080 to 5520) by 120. Its width of
    // 2580 ends it at 8220, the right edge of the steps.
    create.setGeometry(kLeft + 4680, kStep1Top + 180, 2580, 615);
    auto& path = form_.add(Kind::Label, "LabelPath");
    path.border = true;
    path.back = colours::kWhite;
    path.setGeometry(kLeft, kStep1Top + 1620, kInnerWidth, 285);

    // Step 2: the eight sensors shown, the eight spare boxes hidden.
    auto& sensors = frame(form_, "FrameSensors", "Sensor selection", kLeft, kStep2Top, kInnerWidth,
                          360 + dl::kSensors * kSensorPitch);
    // Spare boxes reuse the rows of the shown ones through k % kSensors. With eight sensors, box 9
    // sits at 300 + 1 × 300 = 600 like box 1, but hidden, with a blank caption and its description
    // taken from kHiddenDescriptions[1].
    for (int k = 0; k < datalogger_files::kSensorFlags; ++k) {
        const bool shown = k < dl::kSensors;
        const int top = 300 + (k % dl::kSensors) * kSensorPitch;
        auto& box = inside(form_, Kind::CheckBox, "Check1", k, sensors,
                           shown ? dl::kSensorRows[k].box : " ");
        box.setGeometry(120, top, 1140, kRowHeight);
        box.visible = shown;
        auto& description = inside(
            form_, Kind::Label, "LabelSensor", k, sensors,
            shown ? dl::kSensorRows[k].description : dl::kHiddenDescriptions[k - dl::kSensors]);
        description.setGeometry(1320, top, 4200, kRowHeight);
        description.visible = shown;
        // Only shown sensors get a unit label, so the LabelUnit array stops at index kSensors - 1.
        if (shown) {
            inside(form_, Kind::Label, "LabelUnit", k, sensors, dl::kSensorRows[k].unit)
                .setGeometry(5580, top, 1500, kRowHeight);
        }
    }

    // Step 3.
    auto& intervals = frame(form_, "FrameInterval", "Select time interval between measurements",
                            kLeft, kStep3Top, kInnerWidth, 1740);
    inside(form_, Kind::Label, "LabelMinutes", -1, intervals, "Minute(s)")
        .setGeometry(120, 300, 3300, kRowHeight);
    // The hours group starts one pitch after the last minute button, plus 240. Were
    // kFirstHourButton 6, that is 120 + 6 × 570 + 240 = 3780, where the Hours label also starts.
    const int hoursLeft = 120 + dl::kFirstHourButton * kIntervalPitch + 240;
    inside(form_, Kind::Label, "LabelHours", -1, intervals, "Hours")
        .setGeometry(hoursLeft, 300, 2800, kRowHeight);
    for (int k = 0; k < dl::kIntervalCount; ++k) {
        const int left = k < dl::kFirstHourButton
                             ? 120 + k * kIntervalPitch
                             : hoursLeft + (k - dl::kFirstHourButton) * kIntervalPitch;
        // These buttons are added without inside(), so they do not take the form's pale blue; only
        // their container is set.
        auto& button = form_.add(Kind::CommandButton, "CmdInterval", k);
        button.caption = dl::kIntervals[k].button;
        button.container = &intervals;
        button.setGeometry(left, 600, kIntervalWidth, 375);
    }
    auto& chosen = inside(form_, Kind::Label, "LabelInterval", -1, intervals, "");
    chosen.font.size = 14;
    chosen.font.bold = true;
    chosen.setGeometry(120, 1080, 6960, 495);

    // Step 4.
    auto& start = form_.add(Kind::CommandButton, "Activation");
    start.caption = kStartCaption;
    start.back = kGreen;
    start.font.bold = true;
    start.setGeometry(kLeft, kStep4Top, kInnerWidth, 615);

    // Over the steps when the chosen file is there already.
    auto& exists = frame(form_, "FrameExists", " This file exists already", 1800, 1200, 5400, 3840);
    exists.visible = false;
    exists.back = colours::kButtonFace;
    auto& list = form_.add(Kind::ListBox, "List1");
    list.sorted = true;
    list.container = &exists;
    list.setGeometry(240, 360, 4920, 2640);
    auto& append = form_.add(Kind::CommandButton, "CmdAppend");
    append.caption = "Append to file";
    append.container = &exists;
    append.setGeometry(240, 3120, 2340, 495);
    // Append and Overwrite sit side by side, from 240 to 2580 and from 2820 to 5160, inside the
    // 5400-wide frame.
    auto& overwrite = form_.add(Kind::CommandButton, "CmdOverwrite");
    overwrite.caption = "Overwrite file";
    overwrite.container = &exists;
    overwrite.setGeometry(2820, 3120, 2340, 495);
}

}  // namespace lec

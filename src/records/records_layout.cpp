#include "records/records_layout.h"

#include "core/le_table.h"
#include "core/protocol.h"

namespace lec::records_layout {

namespace {
using forms::Kind;

constexpr Colour kRed = Colour::rgb(255, 0, 0);

// The chart area under the LE table: one surface an engine (467 x 281 pixels).
constexpr int kChartLeft = 120;
constexpr int kChartTop = 3840;
constexpr int kChartWidthPx = 467;
constexpr int kChartHeightPx = 281;

// Above the thermometer, between the LE table and the chart: the PC clock.
constexpr int kClockLeft = 7125;
constexpr int kClockTop = 3585;
// Under the detail area of the selected LE: the bulb motor's two labels.
constexpr int kMotorLeft = 8640;
constexpr int kMotorTop = 5040;
constexpr int kMotorPitch = 360;
}  // namespace

void addCharts(MainWindow& main) {
    for (int i = 0; i < kLeCount; ++i) {
        auto& chart =
            main.addPicture(kChartPictures[i], -1, kChartWidthPx, kChartHeightPx, colours::kBlack);
        chart.setGeometry(kChartLeft, kChartTop, kChartWidthPx * kTwipsPerPixel,
                          kChartHeightPx * kTwipsPerPixel);
        chart.visible = i == 0;
    }
}

void addChartMenu(forms::Form& log) {
    // Opened by a right click on a chart, never in the menu bar.
    auto& menu = log.add(Kind::Menu, "mnuFonctions");
    menu.caption = "Fonctions";
    menu.visible = false;
    struct Entry {
        const char* name;
        int index;
        const char* caption;
    };
    constexpr Entry kEntries[] = {
        {"mnuTimeBase", 0, "50    ms/pixel Time"},
        {"mnuTimeBase", 1, "100  ms/pixel Time"},
        {"mnuTimeBase", 2, "200  ms/pixel Time"},
        {"mnuTimeBase", 3, "400  ms/pixel Time"},
        {"mnuTimeBase", 4, "800  ms/pixel Time"},
        {"mnuSepGraph1", -1, "-"},
        {"mnuScroll", -1, "Scroll"},
        {"mnuAutoSaveScreen", -1, "Auto-Save (Out of screen)"},
        {"mnuScreenShotpermanent", -1, "ScreenShot permanent"},
        {"mnuSepGraph2", -1, "-"},
        {"mnuClearScreen", -1, "Clear Screen"},
        {"mnuEraseListe4", -1, "Erase (List error)"},
    };
    for (const auto& [name, index, caption] : kEntries) {
        auto& entry = log.add(Kind::Menu, name, index);
        entry.caption = caption;
        entry.parentMenu = &menu;
    }
    // 400 ms a column and scrolling at start.
    log.at("mnuTimeBase", 3).checked = 1;
    log.at("mnuScroll").checked = 1;
}

void addChartLabels(forms::Form& log) {
    auto& clock = log.add(Kind::Label, "Label25");
    clock.back = colours::kPaleBlue;
    clock.setGeometry(kClockLeft, kClockTop, 2295, 255);

    // Shown once a second while the bulb motor option is on; a click on the
    // speed opens its input.
    int top = kMotorTop;
    for (const char* name : {"Label9", "Label22"}) {
        auto& label = log.add(Kind::Label, name);
        label.back = colours::kPaleBlue;
        label.visible = false;
        label.setGeometry(kMotorLeft, top, 2415, 255);
        top += kMotorPitch;
    }
}

void addErrorList(forms::Form& log) {
    auto& errors = log.add(Kind::ListBox, LeTable::kEventList);
    errors.fore = kRed;
    errors.back = colours::kBlack;
    errors.setGeometry(5640, 8640, 4600, 1800);
}

}  // namespace lec::records_layout

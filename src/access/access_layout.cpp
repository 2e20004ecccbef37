/*
 * Builds the grey backdrop and the green password panel on the main window, and switches the
 * window between its service and user layouts. It does this by showing, hiding, enabling and
 * moving controls named in constant tables. Each Ref or Place entry names a control, and for
 * arrays a range of indices, which the helpers show and enable and placeUserLayout walk.
 * hideForPanel hides what either layout may have shown. applyService and applyUser then each set
 * visibility, menu state, places and window size for their level, so either can follow the panel
 * or the other layout.
 */
#include "access/access_layout.h"

#include <span>
#include <string>
#include <string_view>

#include "core/le_table.h"
#include "core/protocol.h"

namespace lec::access_layout {

namespace {

using forms::Kind;

// A control of the main window by name, or the elements first..last of a
// control array.
struct Ref {
    const char* name;
    // With both bounds left at -1, show makes a single lookup at index -1, the same index the
    // places give to controls outside an array.
    int first = -1;
    int last = -1;
};

// The last index of a per-engine control array, so a range 0..kLast reaches every engine.
constexpr int kLast = kLeCount - 1;

// Visits each index from first to last inclusive, looks it up with find and passes over any that
// comes back null.
void show(forms::Form& log, std::span<const Ref> refs, bool on) {
    for (const Ref& r : refs) {
        for (int i = r.first; i <= r.last; ++i) {
            if (forms::Control* c = log.find(r.name, i)) {
                c->visible = on;
            }
        }
    }
}

void enable(forms::Form& log, std::span<const char* const> names, bool on) {
    for (const char* name : names) {
        if (forms::Control* c = log.find(name)) {
            c->enabled = on;
        }
    }
}

// Uses at rather than find, so unlike show it has no null check for the chart pictures.
void showCharts(forms::Form& log, bool on) {
    for (const char* chart : kChartPictures) {
        log.at(chart).visible = on;
    }
}

void showRows(LeTable& table, bool on) {
    for (int i = 0; i < kLeCount; ++i) {
        table.showRow(i, on);
    }
}

// The thermometer's title has no name of its own: found by its caption.
forms::Control* temperatureTitle(forms::Form& log) {
    for (const auto& c : log.controls()) {
        // The caption must match exactly; the first such label is returned, and callers check for
        // null.
        if (c->kind() == Kind::Label && c->caption == "Temperature") {
            return c.get();
        }
    }
    return nullptr;
}

forms::Control* menuEntry(forms::Form& log, std::string_view caption) {
    for (const auto& c : log.controls()) {
        if (c->kind() == Kind::Menu && c->caption == caption) {
            return c.get();
        }
    }
    return nullptr;
}

// The port window's "COMx" title and its six port fields: shown at both levels.
void showPortFields(forms::Form* ports) {
    // A null port window, as the callers' forms lookup may give, leaves the port fields as they
    // are.
    if (ports == nullptr) {
        return;
    }
    ports->at("Label1").visible = true;
    for (int i = 0; i < kLeCount; ++i) {
        ports->at("Text1", i).visible = true;
    }
}

// --- What each step shows or hides ---

constexpr Ref kUserControls[] = {
    {"ComOperStartRS232"},
    {"ComOperStartLE1"},
    {"ComOperStartLE2"},
    {"ComOperStartLE3"},
    {"ComOperStartLE4"},
    {"ComOperStartLE5"},
    {"ComOperStartLE6"},
    {"LabelOption"},
    {"Combo1"},
    {"Check2"},
    {"HScroll2", 0, kLast},
    {"Frame1", 0, kLast},
};

// Shown by applyService and hidden by applyUser; four of them are also among the panel covers.
constexpr Ref kPowerControls[] = {
    {"LabelPower"},   {"VScroll1"},      {"LabelPowerValue"},
    {"PWIndividuel"}, {"CopiePWSlider"}, {"PWCollectif"},
};

// hideForPanel hides all of these; applyService shows most of them again through kServiceShows,
// kPowerControls, kWaterCoolingOnly and kSelectors.
constexpr Ref kPanelCovers[] = {
    {"VScroll1"},
    {"PWIndividuel"},
    {"CopiePWSlider"},
    {"PWCollectif"},
    {"Picture6", 0, 1},
    {"Picture11"},
    {LeTable::kEventList},
    {"Picture9"},
    {"Picture22"},
    {"ActiveDesactiveRS232"},
    {"mnuFunctions"},
    {"Picture4", 0, kLast},
    {"List3"},
    // Nobody has entered a password yet: no alarm switch either (the user
    // level has none).
    {"mnuAlarms"},
    {"mnuLfcControlAlarm"},
};

// The MAT and SHT selectors of the thermometer.
constexpr Ref kSelectors[] = {{"Picture6", 0, 1}};
// The ShtSupervisedLe value for which applyService hides both selectors.
constexpr int kShtNotInstalled = 6;

// The thermometer: column, scale, bands, value, selectors.
constexpr Ref kThermometer[] = {
    {"Picture1"}, {"Label79", 0, 9}, {"Label45"}, {"Picture2", 2, 2}, {"Picture8"},
    {"Picture7"}, {"Picture9"},      {"Label68"}, {"Picture6", 0, 1},
};

// Above the chart: "Step", "Ph", "Selected LE", the PC clock and the motor
// labels.
constexpr Ref kChartLabels[] = {
    {"Label5"}, {"Label7"}, {"Label66"}, {"Label25"}, {"Label9"}, {"Label22"},
};

// Only Label79 0..4 are here; 5..9 go with the air-cooled parts. An air-cooled setup therefore
// shows Label79 0 to 9, and a water-cooled one shows 0 to 4 plus Picture9.
constexpr Ref kServiceShows[] = {
    {"mnuAlarms"},
    {"mnuLfcControlAlarm"},
    {"ActiveDesactiveRS232"},
    {"mnuFunctions"},
    {"Label5"},
    {"Label7"},
    {"Label66"},
    {"Label25"},
    {LeTable::kEventList},
    {"Picture1"},
    {"Label79", 0, 4},
    {"Picture8"},
    {"Picture7"},
    {"Label68"},
    {"Picture4", 0, kLast},
    {"List3"},
    {"Picture11"},
    {kLevelEntry},
};
// Shown by the service layout as the settings want them, so that the
// thermometer's and the motor's own once-a-second rules find them so.
constexpr Ref kAirCoolingOnly[] = {{"Label79", 5, 9}, {"Label45"}, {"Picture2", 2, 2}};
constexpr Ref kWaterCoolingOnly[] = {{"Picture9"}};
// Label9 and Label22 are also in kChartLabels, which the user layout hides.
constexpr Ref kMotorLabels[] = {{"Label9"}, {"Label22"}};

// Hidden by applyUser after kUserControls is shown; none of these names is in kUserControls, so
// the hiding undoes no show.
constexpr Ref kUserHides[] = {
    {"ActiveDesactiveRS232"}, {"mnuAlarms"},         {"mnuLfcControlAlarm"},
    {"mnuFunctions"},         {LeTable::kEventList}, {"Picture22"},
};

// Enabled by applyService and disabled by applyUser; hideForPanel leaves them as they are.
constexpr const char* kServiceEntries[] = {
    "mnuParameterVB", "mnuCodeError",        "mnuHalogen", "mnuTestMateriel",
    "mnuCoeff",       "mnuCreateDataLogger", "mnuhisto",
};
// Enabled again by the open ports (the serial link's Timer46).
constexpr const char* kPortEntries[] = {"mnuFadecParameters", "mnuReadLeSettings"};

// The menus of the service view. Hidden, they are also disabled, so that no
// entry under them (some are enabled by other rules) can be reached.
constexpr const char* kServiceMenus[] = {"mnuFunctions", "mnuAlarms"};

// The user layout's places, left/top.
struct Place {
    const char* name;
    int index;
    int left;
    int top;
};
// Engine i's row top is 1460 + 720·i: engine 0 at 1460, engine 1 at 2180, engine 2 at 2900.
constexpr int kUserRowTop = 1460;
// Each slider sits 120 twips lower in its row than the button and frame, e.g. 1580 for engine 0
// and 2300 for engine 1.
constexpr int kUserSliderTop = 1580;
constexpr int kUserRowPitch = 720;
constexpr Place kUserPlaces[] = {
    {"ComOperStartRS232", -1, 470, 500}, {"LabelOption", -1, 2390, 500}, {"Combo1", -1, 2390, 740},
    {"Check2", -1, 3830, 740},           {"ComQTH", -1, 4890, 500},
};
constexpr int kStartButtonLeft = 470;
// The button spans 470 to 2285, leaving 105 twips before the value frame at 2390, which shares its
// left with LabelOption and Combo1.
constexpr int kStartButtonWidth = 1815;
constexpr int kStartButtonHeight = 615;  // as high as the value frames beside it
constexpr int kFrameLeft = 2390;
// The same left as Check2 above the rows.
constexpr int kSliderLeft = 3830;
// applyService keeps ComQTH's left and resets only its top, because placeUserLayout moves it to
// 4890, 500.
constexpr int kServiceQthTop = 120;

// Takes a zero-based engine index and builds the one-based name: 0 gives ComOperStartLE1.
std::string startButton(int le) {
    return "ComOperStartLE" + std::to_string(le + 1);
}

// Only the START buttons get a size here, so every engine's button takes one width and height
// whatever it had before; the other controls are only moved.
void placeUserLayout(forms::Form& log) {
    for (const Place& p : kUserPlaces) {
        if (forms::Control* c = log.find(p.name, p.index)) {
            c->move(p.left, p.top);
        }
    }
    for (int i = 0; i < kLeCount; ++i) {
        const int top = kUserRowTop + i * kUserRowPitch;
        if (forms::Control* button = log.find(startButton(i))) {
            button->setGeometry(kStartButtonLeft, top, kStartButtonWidth, kStartButtonHeight);
        }
        if (forms::Control* frame = log.find("Frame1", i)) {
            frame->move(kFrameLeft, top);
        }
        if (forms::Control* slider = log.find("HScroll2", i)) {
            slider->move(kSliderLeft, kUserSliderTop + i * kUserRowPitch);
        }
    }
}

}  // namespace

// Starts as the small square that validate shrinks it back to after the service password;
// showPanel stretches it over the window.
void addBackdrop(MainWindow& main) {
    auto& backdrop = main.form().add(Kind::PictureBox, kBackdrop);
    backdrop.back = kBackdropGrey;
    backdrop.setGeometry(kBackdropLeft, kBackdropTop, kBackdropSquare, kBackdropSquare);
}

// The panel is built hidden at the origin; showPanel centres and shows it and fills the customer
// label from the settings.
void addPasswordPanel(MainWindow& main) {
    forms::Form& log = main.form();
    auto& panel = log.add(Kind::PictureBox, kPanel);
    panel.back = kPanelGreen;
    panel.border = true;
    panel.visible = false;
    panel.setGeometry(0, 0, kPanelWidth, kPanelHeight);

    auto inPanel = [&](Kind kind, const char* name, int index, int left, int top, int width,
                       int height) -> forms::Control& {
        auto& c = log.add(kind, name, index);
        c.container = &panel;
        c.setGeometry(left, top, width, height);
        return c;
    };
    // This leaves 120 twips on each side: the title and customer label span 120 to 3660 of the
    // panel's 3780.
    constexpr int kInsideWidth = kPanelWidth - 240;
    auto& title = inPanel(Kind::Label, "Label2", 1, 120, 240, kInsideWidth, 375);
    title.caption = "FADEC";
    title.back = kPanelGreen;
    title.alignment = forms::Alignment::Center;
    title.font.size = 13.5;

    auto& customer =
        inPanel(Kind::Label, kCustomerLabel, kCustomerIndex, 120, 780, kInsideWidth, 615);
    customer.alignment = forms::Alignment::Center;
    customer.font.size = 24;
    customer.font.bold = true;

    // The prompt and the field are 480 narrower and start at 360, so they end 360 from the right,
    // at 3420.
    auto& prompt = inPanel(Kind::Label, "Label30", 6, 360, 1680, kInsideWidth - 480, 255);
    prompt.caption = "Password :";
    prompt.back = kPanelGreen;

    auto& field = inPanel(Kind::TextBox, kPasswordField, -1, 360, 1980, kInsideWidth - 480, 435);
    field.passwordChar = "*";
    // At most 30 characters can be typed, each shown as an asterisk.
    field.maxLength = 30;
    field.font.size = 12;

    auto& quitt = inPanel(Kind::CommandButton, kQuitt, -1, 360, 3120, 1335, 495);
    quitt.caption = "Quitt";
    // Validation ends at 2085 + 1335 = 3420, in line with the field, while Quitt starts at the
    // field's left of 360.
    auto& validate = inPanel(Kind::CommandButton, kValidate, -1, 2085, 3120, 1335, 495);
    validate.caption = "Validation";

    // A square of the panel's colour in its top right corner.
    auto& corner = inPanel(Kind::PictureBox, kCorner, -1, kPanelWidth - 255 - 30, 0, 255, 255);
    // The corner starts at 3780 - 255 - 30 = 3495 and ends 30 twips inside the panel's right edge.
    corner.back = kPanelGreen;
}

// Every step only hides or disables, so their order does not change the result.
void hideForPanel(forms::Form& log, LeTable& table) {
    show(log, kPanelCovers, false);
    enable(log, kServiceMenus, false);
    showCharts(log, false);
    showRows(table, false);
    show(log, kUserControls, false);
}

void applyService(forms::Form& log, LeTable& table, forms::Form* ports,
                  const SoftwareSettings& settings) {
    // setSize comes before centreOnScreen so that the centring uses the service size.
    log.setSize(kServiceWidth, kServiceHeight);
    log.centreOnScreen();

    show(log, kServiceShows, true);
    show(log, kPowerControls, true);
    showCharts(log, true);
    table.showHeaders(true);
    // Any non-zero MatWaterCooling counts as water cooling: it hides the air-only scale parts and
    // shows Picture9.
    const bool water = settings.MatWaterCooling != 0;
    show(log, kAirCoolingOnly, !water);
    show(log, kWaterCoolingOnly, water);
    show(log, kMotorLabels, settings.MotorRpmControl != 0);
    if (forms::Control* title = temperatureTitle(log)) {
        title->visible = true;
    }
    showPortFields(ports);
    if (forms::Control* qth = log.find("ComQTH")) {
        qth->move(qth->left, kServiceQthTop);
    }

    // Hides the START buttons, frames and sliders that an earlier user layout left shown.
    show(log, kUserControls, false);

    enable(log, kServiceMenus, true);
    enable(log, kServiceEntries, true);
    enable(log, kPortEntries, false);

    // Without a sample-holder thermometer only MAT can be shown.
    show(log, kSelectors, settings.ShtSupervisedLe != kShtNotInstalled);
}

// Shows every engine's START button, frame and slider; showActivatedEngines, run afterwards
// through Timer49, narrows them to the activated engines.
void applyUser(forms::Form& log, LeTable& table, forms::Form* ports) {
    show(log, kUserControls, true);
    showPortFields(ports);
    if (forms::Control* entry = log.find(kLevelEntry)) {
        entry->visible = true;
    }

    show(log, kUserHides, false);
    show(log, kThermometer, false);
    if (forms::Control* title = temperatureTitle(log)) {
        title->visible = false;
    }
    show(log, kPowerControls, false);
    table.showHeaders(false);
    showRows(table, false);
    showCharts(log, false);
    show(log, kChartLabels, false);
    // The entry is found by its exact caption and unchecked only if it exists.
    if (forms::Control* io = menuEntry(log, "Read FADEC I/O")) {
        io->checked = 0;
    }

    enable(log, kServiceMenus, false);
    enable(log, kServiceEntries, false);
    enable(log, kPortEntries, false);

    // The controls are placed first, then the window is sized and centred, so the centring uses
    // the user size.
    placeUserLayout(log);
    log.setSize(kUserWidth, kUserHeight);
    log.centreOnScreen();
}

// The RS232 START button and the option controls keep what applyUser gave them; a non-zero
// LeActivated shows an engine's controls and zero hides them.
void showActivatedEngines(forms::Form& log, const SoftwareSettings& settings) {
    for (int i = 0; i < kLeCount; ++i) {
        const bool on = settings.LeActivated[at(i)] != 0;
        for (forms::Control* c :
             {log.find(startButton(i)), log.find("Frame1", i), log.find("HScroll2", i)}) {
            if (c != nullptr) {
                c->visible = on;
            }
        }
    }
}

}  // namespace lec::access_layout

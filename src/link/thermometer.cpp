/*
 * Draws the MAT or SHT column of one engine on a picture control, with two selectors, each a
 * picture and its label, that switch between the two readings. Once a second it shows or hides the
 * scale marks and coloured bands for air or water cooling. A click on a selector only sets
 * ThermoShowsSht and the colours; the column follows on the next redraw call. A control missing
 * from the form is skipped, or it ends the step that needs it.
 */
#include "link/thermometer.h"

#include "core/protocol.h"

#include <iterator>
#include <string>
#include <tuple>

#include "platform/surface.h"

namespace lec {

namespace {

// The bar rises two pixels a degree from this pixel row.
constexpr int kBase = 256;
constexpr Colour kBar = Colour::rgb(0, 255, 255);
constexpr Colour kSelectorOn = Colour::rgb(0, 255, 0);
constexpr Colour kSelectorOff{0x00FFFFC0u};

struct Selector {
    const char* holder;  // Picture6(index)
    int index;
    const char* label;
};
// Entry k is the value ThermoShowsSht takes when either of its controls is clicked: 0 for MAT, 1
// for SHT.
constexpr Selector kSelectors[] = {{"Picture6", 0, "Label72"}, {"Picture6", 1, "Label75"}};

}  // namespace

Thermometer::Thermometer(forms::Form& log, Channels& channels, const SettingsStore& settings)
    : log_(log), channels_(channels), settings_(settings) {
    for (Byte k = 0; k < 2; ++k) {
        const Selector& s = kSelectors[k];
        if (auto* holder = log_.find(s.holder, s.index)) {
            // The picture and its label both choose the same reading; k is captured by value for
            // each handler.
            holder->onClick = [this, k] { choose(k); };
        }
        if (auto* label = log_.find(s.label)) {
            label->onClick = [this, k] { choose(k); };
        }
    }
}

void Thermometer::choose(Byte showsSht) {
    ThermoShowsSht = showsSht;
    for (Byte k = 0; k < 2; ++k) {
        // Only the chosen selector turns green; the other goes back to its off colour.
        const Colour back = k == showsSht ? kSelectorOn : kSelectorOff;
        const Selector& s = kSelectors[k];
        if (auto* holder = log_.find(s.holder, s.index)) {
            holder->back = back;
        }
        if (auto* label = log_.find(s.label)) {
            label->back = back;
        }
    }
}

void Thermometer::redraw(int le) {
    forms::Control* column = log_.find("Picture1");
    forms::Control* value = log_.find("Label68");
    if (column == nullptr || column->surface == nullptr || value == nullptr) {
        return;
    }
    Surface& surface = *column->surface;
    // The column is cleared and its outline redrawn on every call: left, top and right edges of a
    // tube 7 pixels wide and 300 rows tall.
    surface.clear(colours::kWhite);
    surface.line(0, 0, 0, 300, colours::kBlack);
    surface.line(0, 0, 7, 0, colours::kBlack);
    surface.line(7, 0, 7, 300, colours::kBlack);

    const auto& channel = channels_.le[at(le)];
    const bool sht = ThermoShowsSht == 1;
    const int t = sht ? channel.LeSht : channel.LeMat;
    // An SHT with no sensor shows "---" and leaves the cleared column empty; a MAT is drawn
    // whatever its value.
    if (sht && t == kNoSensor) {
        value->caption = "---";
        return;
    }
    // While the link is lost the bar keeps the last value; the number does not.
    value->caption = channel.LeLinkLost != 0 ? "---" : std::to_string(t) + "°C";
    // The bar rises from row 256 at two pixels a degree: 30 °C fills up to row 196.
    surface.fillBox(1, kBase, 6, kBase - 2 * t, kBar);
}

void Thermometer::everySecond() {
    if (channels_.AccessLevel != 0) {
        showScale(settings_.settings().MatWaterCooling != 0);
    }
}

void Thermometer::showScale(bool waterCooling) {
    const bool air = !waterCooling;
    for (int k = 0; k < static_cast<int>(std::size(kScale)); ++k) {
        forms::Control* mark = log_.find("Label79", k);
        forms::Control* tick = log_.find("LineScale", k);
        if (mark == nullptr || tick == nullptr) {
            return;
        }
        // Water cooling shows marks 0 to 4 (0 to 70 °C) and air cooling all ten. A hidden mark
        // keeps the caption it last had.
        const bool shown = k < kWaterMarks || air;
        if (shown) {
            mark->caption = kScale[k].caption;
        }
        mark->visible = shown;
        tick->visible = shown;
    }
    // The red and orange bands of the air-cooled scale's top, or the red
    // band above 70 °C of the water-cooled one.
    for (auto [name, index, shown] :
         {std::tuple{"Label45", -1, air}, std::tuple{"Picture2", 2, air},
          std::tuple{"Picture9", -1, waterCooling}}) {
        if (auto* band = log_.find(name, index)) {
            band->visible = shown;
        }
    }
    if (auto* green = log_.find("Picture7")) {
        // Only the green band's top and height change; its left and width stay as they are.
        green->setGeometry(green->left, air ? kGreenTopAir : kGreenTopWater, green->width,
                           air ? kGreenHeightAir : kGreenHeightWater);
    }
}

}  // namespace lec

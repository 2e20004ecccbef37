#include "link/link_layout.h"

#include <algorithm>

#include "core/protocol.h"
#include "link/thermometer.h"

namespace lec::link_layout {

namespace {
using forms::Kind;

constexpr Colour kRed = Colour::rgb(255, 0, 0);

// The thermometer beside the chart: a white column of 8 x 258 pixels whose
// bar rises 2 pixels a degree from pixel row 256.
constexpr int kThermoLeft = 7305;
constexpr int kThermoTop = 3960;
constexpr int kThermoWidthPx = 8;
constexpr int kThermoHeightPx = 258;
constexpr int kThermoBase = 256;
constexpr Colour kSelectorOff{0x00FFFFC0u};
constexpr Colour kSelectorOn = Colour::rgb(0, 255, 0);

// The scale's ticks right of the column, the coloured bands left of it.
constexpr int kTickLeft = kThermoLeft + kThermoWidthPx * kTwipsPerPixel;
constexpr int kTickWidth = 60;
constexpr double kScaleFontSize = 6.75;
constexpr int kScaleLabelHeight = 165;
constexpr int kBandLeft = kThermoLeft - 105;
constexpr int kBandWidth = 90;
constexpr Colour kBandOrange = Colour::rgb(255, 128, 0);
constexpr Colour kBandGreen = Colour::rgb(0, 192, 0);

// The twips row of a temperature on the column.
constexpr int rowOf(int degrees) {
    return kThermoTop + (kThermoBase - 2 * degrees) * kTwipsPerPixel;
}

// The detail area of the selected LE, right of the thermometer.
constexpr int kDetailLeft = 8640;
constexpr int kDetailTop = 3960;
constexpr int kDetailPitch = 360;

// The FADEC I/O panel: 3735 x 7095 twips, shown right of the LE table.
constexpr int kIoLeft = 11640;
constexpr int kIoTop = 3000;
constexpr int kIoWidth = 3735;
constexpr int kIoHeight = 7095;
}  // namespace

void addConnectButton(forms::Form& log) {
    auto& connect = log.add(Kind::CommandButton, "ActiveDesactiveRS232");
    connect.caption = "Please Wait";
    connect.enabled = false;
    connect.font.bold = true;
    connect.setGeometry(120, 120, 2055, 375);
}

void addStartLinkButton(forms::Form& log) {
    auto& startLink = log.add(Kind::CommandButton, "ComOperStartRS232");
    startLink.caption = "START (RS232)";
    startLink.visible = false;
    startLink.setGeometry(470, 500, 1815, 495);
}

void addDetailArea(forms::Form& log) {
    struct Item {
        const char* name;
        const char* caption;
    };
    constexpr Item kItems[] = {
        {"Label66", "Selected LE = ?"}, {"Label7", "Ph"}, {"Label5", "Step"}};
    int top = kDetailTop;
    for (const auto& [name, caption] : kItems) {
        auto& label = log.add(Kind::Label, name);
        label.caption = caption;
        label.back = colours::kPaleBlue;
        label.setGeometry(kDetailLeft, top, 1695, 255);
        top += kDetailPitch;
    }
}

void addThermometer(MainWindow& main) {
    forms::Form& log = main.form();
    auto& column =
        main.addPicture("Picture1", -1, kThermoWidthPx, kThermoHeightPx, colours::kWhite);
    column.setGeometry(kThermoLeft, kThermoTop, kThermoWidthPx * kTwipsPerPixel,
                       kThermoHeightPx * kTwipsPerPixel);

    // Each label centred on its tick, unless the one below it is so close
    // that it is pushed up (25 and 30 °C, 115 and 120 °C).
    int index = 0;
    int freeBottom = rowOf(-10);
    for (const auto& [caption, degrees] : Thermometer::kScale) {
        auto& tick = log.add(Kind::PictureBox, "LineScale", index);
        tick.back = colours::kBlack;
        tick.setGeometry(kTickLeft, rowOf(degrees), kTickWidth, kTwipsPerPixel);
        auto& mark = log.add(Kind::Label, "Label79", index++);
        mark.caption = caption;
        mark.back = colours::kPaleBlue;
        mark.font.size = kScaleFontSize;
        const int top =
            std::min(rowOf(degrees) - kScaleLabelHeight / 2, freeBottom - kScaleLabelHeight);
        mark.setGeometry(kTickLeft + kTickWidth + 15, top, 555, kScaleLabelHeight);
        freeBottom = top;
    }

    // The bands as the air-cooled scale shows them: red above 120 °C, orange
    // below, then green; the red band of water cooling is hidden.
    struct Band {
        Kind kind;
        const char* name;
        int index;
        Colour colour;
        int top;
        int bottom;
    };
    const Band bands[] = {
        {Kind::Label, "Label45", -1, kRed, rowOf(128), rowOf(120)},
        {Kind::PictureBox, "Picture2", 2, kBandOrange, rowOf(120), Thermometer::kGreenTopAir},
        {Kind::PictureBox, "Picture7", -1, kBandGreen, Thermometer::kGreenTopAir,
         Thermometer::kGreenTopAir + Thermometer::kGreenHeightAir},
        {Kind::PictureBox, "Picture8", -1, kBandGreen,
         Thermometer::kGreenTopAir + Thermometer::kGreenHeightAir, rowOf(0)},
        {Kind::PictureBox, "Picture9", -1, kRed, rowOf(128), Thermometer::kGreenTopWater},
    };
    for (const auto& b : bands) {
        auto& band = log.add(b.kind, b.name, b.index);
        band.back = b.colour;
        band.setGeometry(kBandLeft, b.top, kBandWidth, b.bottom - b.top);
    }
    log.at("Picture9").visible = false;

    auto& value = log.add(Kind::Label, "Label68");
    value.caption = "---";
    value.back = colours::kPaleBlue;
    value.alignment = forms::Alignment::Center;
    value.setGeometry(kThermoLeft - 300, kThermoTop + kThermoHeightPx * kTwipsPerPixel + 60, 735,
                      255);

    // The MAT and SHT selectors: a caption on a small picture each; MAT is
    // the choice at start.
    constexpr const char* kSelectorLabels[] = {"Label72", "Label75"};
    constexpr const char* kSelectorCaptions[] = {"MAT", "SHT"};
    for (int k = 0; k < 2; ++k) {
        const Colour back = k == 0 ? kSelectorOn : kSelectorOff;
        auto& holder = log.add(Kind::PictureBox, "Picture6", k);
        holder.back = back;
        holder.setGeometry(kThermoLeft - 300 + k * 480, kThermoTop + 4260, 435, 285);
        auto& label = log.add(Kind::Label, kSelectorLabels[k]);
        label.caption = kSelectorCaptions[k];
        label.back = back;
        label.alignment = forms::Alignment::Center;
        label.container = &holder;
        label.setGeometry(0, 15, 435, 255);
    }
}

void addIoPanel(MainWindow& main) {
    constexpr int kWidthPx = kIoWidth / kTwipsPerPixel;
    constexpr int kHeightPx = kIoHeight / kTwipsPerPixel;
    auto& panel = main.addPicture("Picture22", -1, kWidthPx, kHeightPx, colours::kBlack);
    panel.fore = colours::kWhite;
    panel.setGeometry(kIoLeft, kIoTop, kIoWidth, kIoHeight);
    panel.visible = false;
}

void addPortTestList(forms::Form& log) {
    auto& portTest = log.add(Kind::ListBox, "List3");
    portTest.fore = kRed;
    portTest.back = colours::kBlack;
    portTest.setGeometry(120, 8640, 5295, 1800);
}

}  // namespace lec::link_layout

#include "link/link_layout.h"

#include "core/protocol.h"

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

struct ScaleMark {
    const char* caption;
    int degrees;  // where the label stands on the column
};
// Air cooling's scale, as the once-a-second refresh sets it.
constexpr ScaleMark kScale[] = {
    {"  0°C", 0},   {"  25°C", 25}, {"  30°C", 30}, {"  50°C", 50}, {"  70°C", 70},
    {"  80°C", 80}, {"100°C", 100}, {"115°C", 115}, {"120°C", 120}, {"128°C", 128},
};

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

    int index = 0;
    for (const auto& [caption, degrees] : kScale) {
        auto& mark = log.add(Kind::Label, "Label79", index++);
        mark.caption = caption;
        mark.back = colours::kPaleBlue;
        const int row = kThermoBase - 2 * degrees;
        mark.setGeometry(kThermoLeft + 180, kThermoTop + row * kTwipsPerPixel - 120, 615, 240);
    }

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

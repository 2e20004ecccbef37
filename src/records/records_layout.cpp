#include "records/records_layout.h"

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

void addErrorList(forms::Form& log) {
    auto& errors = log.add(Kind::ListBox, "List4");
    errors.fore = kRed;
    errors.back = colours::kBlack;
    errors.setGeometry(5640, 8640, 4600, 1800);
}

}  // namespace lec::records_layout

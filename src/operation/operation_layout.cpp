#include "operation/operation_layout.h"

#include <string>

#include "core/le_table.h"
#include "core/protocol.h"

namespace lec::operation_layout {

namespace {
// The rest boxes under the chart, one an engine, in two rows of three; each
// holds "Rest  59 sec." in 10-point type.
constexpr int kRestLeft = 120;
constexpr int kRestTop = 8085;
constexpr int kRestWidthPx = 154;
constexpr int kRestHeightPx = 17;
constexpr int kRestPitchX = 2340;
constexpr int kRestPitchY = 270;
constexpr Colour kRestGrey = Colour::rgb(192, 192, 192);

// The per-LE start buttons, right of the LE table, one beside each row; the
// access-level layouts show them.
constexpr int kStartButtonLeft = 8820;
constexpr int kStartButtonWidth = 1455;
}  // namespace

void addRestBoxes(MainWindow& main) {
    for (int i = 0; i < kLeCount; ++i) {
        auto& box = main.addPicture("Picture4", i, kRestWidthPx, kRestHeightPx, kRestGrey);
        box.setGeometry(kRestLeft + (i % 3) * kRestPitchX, kRestTop + (i / 3) * kRestPitchY,
                        kRestWidthPx * kTwipsPerPixel, kRestHeightPx * kTwipsPerPixel);
    }
}

void addStartButtons(MainWindow& main) {
    for (int i = 0; i < kLeCount; ++i) {
        auto& button =
            main.form().add(forms::Kind::CommandButton, "ComOperStartLE" + std::to_string(i + 1));
        button.caption = "START " + leCaption(i);
        button.visible = false;
        button.setGeometry(kStartButtonLeft, LeTable::kTableTop + i * LeTable::kRowPitch,
                           kStartButtonWidth, LeTable::kCellHeight);
    }
}

}  // namespace lec::operation_layout

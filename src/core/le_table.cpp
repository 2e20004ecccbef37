/*
 * Lays out and drives the main window's LE table. addTo builds one container row per engine, the
 * column titles and each column's label array from kTableColumns. All later calls look controls up
 * on the form by name and engine index, so they need addTo to have run, apart from findCell and
 * the calls that go through it. The rule methods only change captions, colours and visibility.
 * Which cells are visible, the Start and Stop cells above all, depends on the order of select,
 * showOrderCells and showRow.
 */
#include "core/le_table.h"

#include <string>

#include "core/protocol.h"

namespace lec {

namespace {
using forms::Kind;

// These positions are in twips, like the rest of the window. Column heads sit 300 above the first
// row at kTableTop.
constexpr int kTableLeft = 120;
constexpr int kTableHeadTop = 1140;
constexpr int kColumnGap = 15;

// One entry for each column: the name of the cell label array, the optional head label with its
// caption, and the width.
struct TableColumn {
    LeColumn column;
    const char* cell;  // the label array of the column's cells
    const char* head;  // the fixed title label above it
    const char* title;
    int width;
    int titleLines = 1;  // a title of two lines reaches one line higher
};
// A title line of MS Sans Serif 8 pt.
constexpr int kTitleLineHeight = 195;
// Left to right, in the order of LeColumn. The first three columns have no
// title of their own.
constexpr TableColumn kTableColumns[] = {
    {LeColumn::Name, "Label26", nullptr, nullptr, 480},
    {LeColumn::Start, "Label27", nullptr, nullptr, 585},
    {LeColumn::Stop, "Label28", nullptr, nullptr, 585},
    {LeColumn::Step, "Label11", "LabelHeadStep", "Prog Step", 450, 2},
    {LeColumn::Phase, "Label29", "LabelHeadPhase", "Phase", 480},
    {LeColumn::Ready, "Label30", "LabelHeadReady", "Ready", 480},
    {LeColumn::Lpc, "Label31", "LabelHeadLpc", "LPC", 450},
    {LeColumn::Lfc, "Label32", "LabelHeadLfc", "LFC", 450},
    {LeColumn::Vis, "Label33", "LabelHeadVis", "VIS", 450},
    {LeColumn::Ir, "Label34", "LabelHeadIr", "IR", 450},
    {LeColumn::Rh, "Label35", "LabelHeadRh", "RH", 450},
    {LeColumn::Bat, "Label36", "LabelHeadBat", "BAT", 450},
    {LeColumn::Vcc, "Label37", "LabelHeadVcc", "VCC", 450},
    {LeColumn::Version, "Label39", "LabelHeadVersion", "Version", 570},
    {LeColumn::Mat, "Label40", "LabelHeadMat", "MAT", 450},
    {LeColumn::Sht, "Label41", "LabelHeadSht", "SHT", 450},
    {LeColumn::PowerIn, "Label15", "Label17", "PWR in", 735},
};

// The enum value is used directly as the array index, which is only correct because of the order
// check below.
constexpr const TableColumn& entry(LeColumn column) {
    return kTableColumns[static_cast<int>(column)];
}

// Compares each entry's column with its position. Reordering the enum or the array without the
// other stops the build.
constexpr bool inColumnOrder() {
    int k = 0;
    for (const auto& column : kTableColumns) {
        if (static_cast<int>(column.column) != k++) {
            return false;
        }
    }
    return true;
}
static_assert(inColumnOrder());

// A row's Start and Stop cells show for the selected engine and for every
// engine that is not off; showing the row leaves them as they are.
bool isStartOrStop(LeColumn column) {
    return column == LeColumn::Start || column == LeColumn::Stop;
}
}  // namespace

const char* LeTable::controlName(LeColumn column) {
    return entry(column).cell;
}

void LeTable::addTo() {
    // Each column's width is summed with a gap after it, and then the trailing gap is removed.
    // With the widths above this is 8415 plus 16 gaps of 15, so every row is 8655 wide.
    int right = kTableLeft;
    for (const auto& column : kTableColumns) {
        right += column.width + kColumnGap;
    }
    const int rowWidth = right - kColumnGap - kTableLeft;
    for (int i = 0; i < kLeCount; ++i) {
        // Rows are added first because each cell below takes its row as its container.
        auto& row = log_.add(Kind::PictureBox, kRow, i);
        row.back = colours::kPaleBlue;
        row.setGeometry(kTableLeft, kTableTop + i * kRowPitch, rowWidth, kCellHeight);
    }
    int left = kTableLeft;
    for (const auto& column : kTableColumns) {
        if (column.head != nullptr) {
            auto& head = log_.add(Kind::Label, column.head);
            head.caption = column.title;
            head.back = colours::kPaleBlue;
            head.alignment = forms::Alignment::Center;
            // A two-line title starts 195 higher and is 195 taller. The "Prog Step" head therefore
            // sits at 945 and is 510 high.
            const int above = (column.titleLines - 1) * kTitleLineHeight;
            head.setGeometry(left, kTableHeadTop - above, column.width, kCellHeight + above);
        }
        for (int i = 0; i < kLeCount; ++i) {
            auto& cell = log_.add(Kind::Label, column.cell, i);
            cell.caption = "---";
            cell.border = true;
            cell.alignment = forms::Alignment::Center;
            cell.back = colours::kButtonFace;
            cell.container = &log_.at(kRow, i);
            // Cell positions are relative to their row. The first column starts at 0, the second
            // at 495 (480 plus the 15 gap), and so on.
            cell.setGeometry(left - kTableLeft, 0, column.width, kCellHeight);
        }
        left += column.width + kColumnGap;
    }
    for (int i = 0; i < kLeCount; ++i) {
        nameCell(i).caption = leText(i);
        cell(LeColumn::Phase, i).back = kPhaseYellow;
        // Only the selected engine's Start and Stop cells show, LE-1 at first.
        startCell(i).caption = "Start";
        stopCell(i).caption = "Stop";
        startCell(i).visible = i == 0;
        stopCell(i).visible = i == 0;
    }
}

void LeTable::showRow(int le, bool on) {
    log_.at(kRow, le).visible = on;
    for (const auto& column : kTableColumns) {
        // Start and Stop keep their own visibility, as set by select or showOrderCells. When the
        // row is hidden, its container hides them anyway.
        if (!isStartOrStop(column.column)) {
            log_.at(column.cell, le).visible = on;
        }
    }
}

void LeTable::showHeaders(bool on) {
    for (const auto& column : kTableColumns) {
        // Only columns with a head label are touched; Name, Start and Stop have none.
        if (column.head != nullptr) {
            log_.at(column.head).visible = on;
        }
    }
}

void LeTable::showColumn(LeColumn column, bool on) {
    showColumnTitle(column, on);
    for (int i = 0; i < kLeCount; ++i) {
        cell(column, i).visible = on;
    }
}

void LeTable::showColumnTitle(LeColumn column, bool on) {
    // For Name, Start and Stop this does nothing, since they have no head.
    if (const char* head = entry(column).head) {
        log_.at(head).visible = on;
    }
}

forms::Control& LeTable::cell(LeColumn column, int le) const {
    return log_.at(controlName(column), le);
}

forms::Control* LeTable::findCell(LeColumn column, int le) const {
    return log_.find(controlName(column), le);
}

// --- The rules ---

void LeTable::markSelected(int le) {
    // Only the name colours change here; unlike select, it leaves the Start and Stop visibility
    // alone.
    for (int i = 0; i < kLeCount; ++i) {
        nameCell(i).back = i == le ? kSelectedGreen : colours::kButtonFace;
    }
}

void LeTable::select(int le) {
    for (int i = 0; i < kLeCount; ++i) {
        nameCell(i).back = i == le ? kSelectedGreen : colours::kButtonFace;
        startCell(i).visible = i == le;
        stopCell(i).visible = i == le;
    }
}

int LeTable::markedEngine() const {
    int marked = -1;
    for (int i = 0; i < kLeCount; ++i) {
        // findCell skips missing cells, so before layout the result is -1. The scan goes on after
        // a match and keeps the last marked engine.
        const forms::Control* name = findCell(LeColumn::Name, i);
        if (name != nullptr && name->back == kSelectedGreen) {
            marked = i;
        }
    }
    return marked;
}

void LeTable::showOrderCells(int le) {
    startCell(le).visible = true;
    stopCell(le).visible = true;
}

void LeTable::showStartAsked(int le) {
    startCell(le).back = kOrderBlue;
}

void LeTable::showOrder(int le, bool start) {
    // With start true, Start turns green and Stop turns button face; with start false, Start turns
    // button face and Stop light blue.
    startCell(le).back = start ? kOnGreen : colours::kButtonFace;
    stopCell(le).back = start ? colours::kButtonFace : kOrderBlue;
}

void LeTable::clearOrder(int le) {
    startCell(le).back = colours::kButtonFace;
    stopCell(le).back = colours::kButtonFace;
}

void LeTable::paintStopAlarm() {
    for (int i = 0; i < kLeCount; ++i) {
        stopCell(i).back = kStopAlarmOrange;
    }
}

void LeTable::clearStopAlarm() {
    for (int i = 0; i < kLeCount; ++i) {
        // Every Stop cell goes back to button face, including one that was light blue from an
        // earlier stop order.
        clearStopCell(i);
    }
}

void LeTable::clearStopCell(int le) {
    stopCell(le).back = colours::kButtonFace;
}

void LeTable::showReady(int le, bool ready) {
    auto& shown = cell(LeColumn::Ready, le);
    shown.caption = ready ? "yes" : "no";
    shown.back = ready ? kOnGreen : colours::kButtonFace;
}

void LeTable::showPowerIn(int le, int setPoint) {
    if (forms::Control* power = findCell(LeColumn::PowerIn, le)) {
        // The multiplication is done in long long so it cannot overflow int; a set point of 125
        // shows "1250 We". When the cell is absent, nothing is shown.
        power->caption = std::to_string(static_cast<long long>(setPoint) * 10) + " We";
    }
}

void LeTable::blank(LeColumn column, int le) {
    cell(column, le).caption = "---";
}

// --- The event list ---

void LeTable::addEvent(const std::string& line) {
    // Each line is appended to the list; only clearEvents removes lines.
    log_.at(kEventList).addItem(line);
}

void LeTable::clearEvents() {
    log_.at(kEventList).clear();
}

}  // namespace lec

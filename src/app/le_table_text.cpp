/*
 * Renders the LE table of a form as fixed-width text. The heading row comes from kColumns. Then
 * there is one row for each LE index from 0 to kLeCount - 1, and each cell is the caption of the
 * control that LeTable::controlName names for that column at that index.
 */
#include "app/le_table_text.h"

#include <iterator>
#include <string_view>

#include "core/channels.h"
#include "core/le_table.h"

namespace lec {

namespace {

struct Column {
    LeColumn cell;
    const char* heading;
};
// PWR in comes last: its caption holds a blank ("300 We").
constexpr Column kColumns[] = {
    {LeColumn::Name, "LE"},     {LeColumn::Phase, "Phase"},     {LeColumn::Step, "Step"},
    {LeColumn::Ready, "Ready"}, {LeColumn::Lpc, "LPC"},         {LeColumn::Lfc, "LFC"},
    {LeColumn::Vis, "VIS"},     {LeColumn::Ir, "IR"},           {LeColumn::Rh, "RH"},
    {LeColumn::Bat, "BAT"},     {LeColumn::Vcc, "VCC"},         {LeColumn::Mat, "MAT"},
    {LeColumn::Sht, "SHT"},     {LeColumn::Version, "Version"}, {LeColumn::PowerIn, "PWR in"},
};
// Wide enough for every caption the cells take ("1.20", "---", "Version").
constexpr std::size_t kColumnWidth = 8;

// Pads each cell but the last to kColumnWidth, so "LPC" gets five blanks and "Version" gets one.
// Text of eight characters or more gets a single blank so that columns stay apart. The last cell
// gets none, so no line ends in blanks.
void appendCell(std::string& line, std::string_view text, bool last) {
    line += text;
    if (!last && text.size() < kColumnWidth) {
        line.append(kColumnWidth - text.size(), ' ');
    } else if (!last) {
        line += ' ';
    }
}

}  // namespace

std::string leTableText(const forms::Form& log) {
    constexpr std::size_t kCount = std::size(kColumns);
    std::string out;
    for (std::size_t c = 0; c < kCount; ++c) {
        appendCell(out, kColumns[c].heading, c + 1 == kCount);
    }
    out += '\n';
    for (int i = 0; i < kLeCount; ++i) {
        for (std::size_t c = 0; c < kCount; ++c) {
            // A control that is not found gives an empty cell, padded like any other, so the row
            // keeps its columns.
            const forms::Control* cell = log.find(LeTable::controlName(kColumns[c].cell), i);
            appendCell(out, cell != nullptr ? cell->caption : "", c + 1 == kCount);
        }
        out += '\n';
    }
    return out;
}

}  // namespace lec

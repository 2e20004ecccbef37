#pragma once

#include <string>

#include "core/channels.h"
#include "forms/form.h"
#include "platform/colour.h"

namespace lec {

// A column of the LE table, left to right. Each column is a label array of
// the main window, one cell an engine (the control names in brackets).
enum class LeColumn {
    Name,     // Label26: "LE-1" .. "LE-6"; a click selects the engine
    Start,    // Label27
    Stop,     // Label28
    Step,     // Label11: "Prog Step"
    Phase,    // Label29
    Ready,    // Label30
    Lpc,      // Label31
    Lfc,      // Label32
    Vis,      // Label33
    Ir,       // Label34
    Rh,       // Label35
    Bat,      // Label36
    Vcc,      // Label37
    Version,  // Label39
    Mat,      // Label40
    Sht,      // Label41
    PowerIn,  // Label15: "PWR in"
};

// The main window's LE table and its event list: one row of cells an engine
// under the Connect button, and the list `List4` below the chart where
// errors, alarms, link losses and stops are told. Every piece that shows
// something in a cell or in the list does it here; the cells' colours and
// rules are this class's. It looks its controls up on the window at each
// call, so it can be made before the window is laid out.
class LeTable {
public:
    explicit LeTable(forms::Form& log) : log_(log) {}

    // --- The colours the cells take ---
    // The name cell of the selected engine.
    static constexpr Colour kSelectedGreen = Colour::rgb(91, 255, 0);
    // A Start cell clicked, and a Stop cell after a stop order.
    static constexpr Colour kOrderBlue = Colour::rgb(128, 128, 255);
    // A Start cell after a start order; a Ready cell of an engine that answers.
    static constexpr Colour kOnGreen = Colour::rgb(0, 255, 0);
    // Every Stop cell while the stop alarm watches.
    static constexpr Colour kStopAlarmOrange = Colour::rgb(255, 128, 0);
    // The Phase cells' background.
    static constexpr Colour kPhaseYellow = Colour::rgb(255, 255, 192);

    // --- Layout ---
    // One strip of cells an engine, LE-1 at the top, rows kRowPitch apart
    // from kTableTop. Each row is a container `LeRow`(i) holding its cells:
    // a hidden row hides them all, whatever each cell's own visibility (the
    // Start and Stop cells keep theirs).
    static constexpr int kTableTop = 1440;
    static constexpr int kRowPitch = 360;
    static constexpr int kCellHeight = 315;
    static constexpr const char* kRow = "LeRow";
    // The event list's control name, for the layouts that place or hide it.
    static constexpr const char* kEventList = "List4";

    // The control name of a column's cells ("Label27" for Start).
    static const char* controlName(LeColumn column);

    // Adds the rows, the cells and the column titles to the window.
    void addTo();
    // LE index `le`'s row: its container and every cell but Start and Stop.
    void showRow(int le, bool on);
    // The titles above the columns.
    void showHeaders(bool on);
    // A column's cells with its title, or its title alone.
    void showColumn(LeColumn column, bool on);
    void showColumnTitle(LeColumn column, bool on);

    // --- The cells ---
    forms::Control& cell(LeColumn column, int le) const;
    // Null while the table is not laid out.
    forms::Control* findCell(LeColumn column, int le) const;
    forms::Control& nameCell(int le) const { return cell(LeColumn::Name, le); }
    forms::Control& startCell(int le) const { return cell(LeColumn::Start, le); }
    forms::Control& stopCell(int le) const { return cell(LeColumn::Stop, le); }
    forms::Control& powerCell(int le) const { return cell(LeColumn::PowerIn, le); }

    // --- The rules ---
    // The name cells mark `le` alone, green.
    void markSelected(int le);
    // A click on a name cell: marked, and only that engine's Start and Stop
    // cells show.
    void select(int le);
    // Whether some name cell is marked, and which (-1 when none; the last
    // one when, against the rule, several are).
    int markedEngine() const;
    // An engine that is not off shows its Start and Stop cells.
    void showOrderCells(int le);
    // A Start cell clicked: light blue until the order is given.
    void showStartAsked(int le);
    // The order given: start (Start green) or stop (Stop light blue); the
    // other cell button face.
    void showOrder(int le, bool start);
    // Both cells button face (the stop-all pass).
    void clearOrder(int le);
    // The stop alarm watches: every Stop cell orange; and back.
    void paintStopAlarm();
    void clearStopAlarm();
    // An engine seen off: its Stop cell button face.
    void clearStopCell(int le);
    // The Ready cell: "yes" green or "no".
    void showReady(int le, bool ready);
    // The PWR in cell: the set-point in watts ("300 We" for 30).
    void showPowerIn(int le, int setPoint);
    // A measurement cell shows "---".
    void blank(LeColumn column, int le);

    // --- The event list ---
    void addEvent(const std::string& line);
    void clearEvents();

private:
    forms::Form& log_;
};

}  // namespace lec

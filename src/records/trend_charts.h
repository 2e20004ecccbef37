#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "core/channels.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/surface.h"
#include "records/chart_pictures.h"

namespace lec {

// The trend chart of each light engine (Picture13, Picture15..Picture19):
// its sensor values as coloured traces, one pixel column a step, over the
// lamp phase's shading. Each engine's chart timer (Timer4, Timer6, Timer10,
// Timer18, Timer20, Timer28) draws one step per tick while Timer56 finds the
// engine out of phase 0 with its link up, whether or not the chart is shown.
// The pop-up menu mnuFonctions on a right click chooses the time base (one
// for all six), scrolling, the automatic pictures and clears. Beside the
// chart: the PC clock (Label25) and the bulb motor's labels (Label9, Label22).
// What a click on the motor speed label (Label9) opens: the speed entry of
// the FADEC Parameters window, which implements this.
class SpeedEntryOpener {
public:
    virtual void openSpeedEntry() = 0;

protected:
    ~SpeedEntryOpener() = default;
};

class TrendCharts {
public:
    static constexpr int kEnableMs = 100;
    // The time bases of the menu entries mnuTimeBase(0..4), ms a column.
    static constexpr std::array<int, 5> kTimeBases = {50, 100, 200, 400, 800};
    static constexpr int kStartTimeBase = 3;  // 400 ms
    // A column past this one starts a new screen when scrolling is on.
    static constexpr int kLastColumn = 460;
    // The column at which a screen is saved, two steps before it is cleared.
    static constexpr int kPictureColumn = 459;
    // Segments are drawn from this column on (a start's chart begins at 6).
    static constexpr int kFirstSegmentColumn = 7;

    TrendCharts(Context& context, SpeedEntryOpener& speedEntry);

    // Timer56 runs from program start.
    void start();

    // One chart step of LE index `le` (its chart timer's tick).
    void step(int le);
    // Timer56's tick: each chart timer runs while its engine is out of
    // phase 0 and its link is not lost.
    void enableCharts();

    // The data logger's mark, 400 ms after each record: the logging
    // indicator back to normal and a dotted red column on the chart of every
    // engine in phase 5.
    void markLogging();
    // The mark on LE index `le`'s chart alone, when it is in phase 5.
    void markLogging(int le);

    // A started engine's chart begins afresh: its graph clear (Timer5,
    // Timer7, Timer17, Timer19, Timer27, Timer29), 30 ms later, puts the
    // drawing column back to 6 and clears the picture.
    void clearForStart(int le) { graphClears_[at(le)]->start(); }

    // A status frame of LE index `le` was stored: at phase 0 the chart's
    // lower corner goes back to black.
    void phaseSeen(int le);

    // Part of the main window's once-a-second tick (Timer3): the PC clock
    // (not at the user level) and the motor labels.
    void everySecond();

    Timer& chartTimer(int le) { return *charts_[at(le)]; }
    Timer& chartGate() { return chartGate_; }

    // The chart on which the pop-up menu was last opened (index 0..5).
    int GraphMenuTarget = 0;
    // The phase each chart saw at its previous step.
    std::array<Byte, kLeTableSize> LeGraphPhaseSeen{};

private:
    // The traces' values at the previous step, in the order of kTraces.
    using TraceValues = std::array<Byte, 8>;

    void wireMenu();
    void chooseTimeBase(int entry);
    void toggleAutoSave(forms::Control& chosen, forms::Control& other);
    void clearScreen();
    void openMenu(int le);

    // A dotted line across the chart and, above it, the value it stands for.
    struct ReferenceLine {
        int row;
        Colour colour;
        int valueLeft;
        int value;
        bool operator==(const ReferenceLine&) const = default;
    };
    // The reference lines of a chart as it last drew them, with the boxes of
    // their values.
    struct DrawnReferences {
        std::vector<ReferenceLine> lines;
        std::vector<PixelBox> valueBoxes;
    };
    void referenceLevels(Surface& s, int le, const LeChannel& c);
    void drawReferences(Surface& s, int le, std::span<const ReferenceLine> lines);
    void phaseShading(Surface& s, int le, const LeChannel& c, int x);
    void traces(Surface& s, int le, int x, const TraceValues& now);
    void phaseChanged(Surface& s, int le, Byte phase);
    void autoSave(int le, const Surface& s);
    void graphClear(int le);
    bool freezeChecked() const;
    TraceValues traceValues(const LeChannel& c) const;
    bool traceDue(int trace) const;

    Context& context_;
    SpeedEntryOpener& speedEntry_;
    forms::Form& log_;
    Channels& channels_;
    ChartPictures pictures_;
    std::array<Surface*, kLeCount> surfaces_{};
    std::array<Timer*, kLeCount> charts_{};
    std::array<Timer*, kLeCount> graphClears_{};
    Timer& chartGate_;  // Timer56: runs each chart timer while its engine is out of phase 0
    std::array<TraceValues, kLeTableSize> previous_{};
    std::array<DrawnReferences, kLeCount> references_{};
    forms::Control& scroll_;
    forms::Control& autoSave_;
    forms::Control& screenShot_;
};

}  // namespace lec

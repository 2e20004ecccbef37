#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/context.h"
#include "forms/form.h"
#include "operation/engine_orders.h"
#include "operation/engine_peers.h"
#include "operation/parameter_read.h"
#include "operation/rest_countdown.h"

namespace lec {

class StartTestBox;
class LightPower;
class QthSwitching;
class StopAllSequencer;
class Thermometer;
class TrendCharts;

// Starting and stopping the light engines from the LE table, the per-LE
// start buttons and the START All / STOP All passes, with the selection of
// an engine and the rest countdown boxes. It owns the start-up test box that
// a Start click opens. Every order goes through the order API, which decides
// whether a start that waited is still wanted; what a start clears elsewhere
// is asked of its owners (the alarm report, the trend charts).
//
// Nothing here waits in place: a start that needs the test box's first answer
// or the FADEC's parameter table records where it is and goes on from the
// answer or the confirmation of the read.
class EngineControl {
public:
    EngineControl(Context& context, StartClears& startClears, SelectionListener& selection,
                  StopAllSequencer& stopAll, QthSwitching& qth, LightPower& lightPower,
                  TrendCharts& charts, Thermometer& thermometer);
    ~EngineControl();
    EngineControl(const EngineControl&) = delete;
    EngineControl& operator=(const EngineControl&) = delete;

    StartTestBox& testBox() { return *testBox_; }

    // --- What the user does (index `le` = LE number - 1) ---
    void select(int le);         // click on the name label Label26
    void startClicked(int le);   // click on the Start label Label27
    void stopClicked(int le);    // click on the Stop label Label28
    void askStartAll();          // right-click on a Start label
    void askStopAll();           // right-click on a Stop label
    void buttonClicked(int le);  // click on ComOperStartLEn
    void buttonRightClicked();   // right-click on any ComOperStartLEn

    // --- What the rest of the program tells it ---
    // The test box was answered; TestChoice holds the answer.
    void testBoxAnswered();
    // The starts' parameter reads; other reads of a table queue with them.
    ParameterRead& parameterReads() { return reads_; }

    // The test box holds the lit engines at full power: the LE Power slider
    // shows it.
    void showFullPower();

    // The rest countdown boxes, which follow the phase of each status frame.
    RestCountdown& restCountdown() { return rest_; }

private:
    // A per-LE start button that offers "STOP LE-n".
    static constexpr Colour kButtonOnGreen = Colour::rgb(128, 255, 128);

    // Which parameters a start keeps from the table it has just read.
    enum class Keep { All, GraphAndSht, ShtOnly };

    void wireControls();
    void createTimers();

    using Pending = EngineOrders::PendingStart;
    // Goes on with `then` once the test box has its first answer of the run
    // (at once when it has), unless a stop voided the start meanwhile.
    void afterTestBoxAnswer(Pending pending, std::function<void(Pending)> then);
    // Reads the table for a start, then goes on with `then` if the read went
    // well and the start is still wanted; `stillPossible` is asked when a
    // read that had to wait in line gets its turn.
    void readForStart(Pending pending, std::function<bool()> stillPossible,
                      std::function<void(Pending)> then, std::function<void()> dropped = {});
    void buttonStart(int le);
    void askStartAllFrom(bool fromButton);
    void startAllTick();
    void startAllOrder(Pending pending);
    void startAllNext();
    void refreshButtonCaptions();

    // What a start clears: the alarm latches and error flags (of the selected
    // engine or of all six), and the passes' records.
    void startReset(StartClears::ErrorFlags errors);
    void closeLeSettings();
    // The engine's list in the Read LE Settings window, then the parameters
    // the start keeps of the table just read.
    void keepParameters(int le, Keep keep);
    // The on-state of LE index `le`'s button, and the caption it shows.
    void showButton(int le, bool on);
    void paintButton(int le, bool offersStop);
    bool portOpen(int le) const;
    bool readyToStart(int le) const;
    bool activated(int le) const;
    void record(const std::string& message);
    void warn(const std::string& text);

    LeChannel& channel(int le) { return channels_.le[at(le)]; }

    Context& context_;
    forms::Form& log_;
    Channels& channels_;
    EngineOrders& orders_;
    StartClears& startClears_;
    SelectionListener& selection_;
    StopAllSequencer& stopAll_;
    QthSwitching& qth_;
    LightPower& lightPower_;
    TrendCharts& charts_;
    Thermometer& thermometer_;

    ParameterRead reads_;
    RestCountdown rest_;
    std::unique_ptr<StartTestBox> testBox_;
    Timer* startAll_ = nullptr;  // Timer14
    Timer* captions_ = nullptr;  // Timer61
    // Start-label clicks waiting for the test box's first answer, in order.
    std::vector<std::pair<Pending, std::function<void(Pending)>>> awaitingAnswer_;
};

}  // namespace lec

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "forms/form.h"
#include "operation/engine_orders.h"
#include "operation/parameter_read.h"
#include "operation/rest_countdown.h"

namespace lec {

class FadecParamWindow;
class LeSettingsWindow;
class StartTestBox;
class LightPower;
class QthSwitching;
class StopAllSequencer;

// Starting and stopping the light engines from the LE table, the per-LE
// start buttons and the START All / STOP All passes, with the selection of
// an engine, the rest countdown boxes and the graph clears. It owns the
// start-up test box that a Start click opens. Every order goes through the
// order API.
//
// Nothing here waits in place: a start that needs the test box's first answer
// or the FADEC's parameter table records where it is and goes on from the
// answer or the confirmation of the read.
class EngineControl {
public:
    EngineControl(Context& context, FadecParamWindow& paramWindow, StopAllSequencer& stopAll,
                  QthSwitching& qth, LightPower& lightPower);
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
    // A transfer's confirmation has closed (TransferDone is 1): a start
    // waiting for its parameter read goes on.
    void transferConfirmed() { reads_.confirmed(); }
    // How the start-all pass redraws the thermometer of LE index `le`.
    void setThermometerRedraw(std::function<void(int le)> redraw) {
        thermometerRedraw_ = std::move(redraw);
    }
    // Loads the three alarm windows, hidden, so that they supervise.
    void setAlarmWindowsLoader(std::function<void()> load) { loadAlarmWindows_ = std::move(load); }
    // The Read LE Settings window: every start closes it, and a start's read
    // refills the engine's list when the window is open again by then.
    void setLeSettingsWindow(LeSettingsWindow* window) { leSettings_ = window; }
    // The starts' parameter reads; other reads of a table queue with them.
    ParameterRead& parameterReads() { return reads_; }

    // The test box holds the lit engines at full power: the LE Power slider
    // shows it.
    void showFullPower();

    // The graph clear of engine index `le` (Timer5, Timer7, ...).
    void graphClear(int le);
    // The rest countdown boxes, which follow the phase of each status frame.
    RestCountdown& restCountdown() { return rest_; }

private:
    // A per-LE start button that offers "STOP LE-n".
    static constexpr Colour kButtonOnGreen = Colour::rgb(128, 255, 128);

    // Which parameters a start keeps from the table it has just read.
    enum class Keep { All, GraphAndSht, ShtOnly };

    void wireControls();
    void createTimers();

    // The Start label, once the test box has an answer.
    void startAfterAnswer(int le);
    void startLabelRead(ParameterRead::Outcome outcome, EngineOrders::PendingStart pending);
    // The per-LE button's start, once its read is over.
    void buttonRead(ParameterRead::Outcome outcome, EngineOrders::PendingStart pending);
    void askStartAllFrom(bool fromButton);
    void startAllTick();
    void startAllOrder(EngineOrders::PendingStart pending);
    void startAllNext();
    void refreshButtonCaptions();

    // Clears the alarm memories so that every alarm is reported afresh; the
    // error flags of the selected engine or of all six.
    void startReset(bool allErrorFlags);
    void resetAlarmMenus();
    void loadAlarmWindows();
    void closeLeSettings();
    // The engine's list in the Read LE Settings window, then the parameters
    // the start keeps of the table just read.
    void keepParameters(int le, Keep keep);
    // The on-state of LE index `le`'s button, and the caption it shows.
    void showButton(int le, bool on);
    void paintButton(int le, bool offersStop);
    bool portOpen(int le) const;
    bool activated(int le) const;
    void record(const std::string& message);
    void warn(const std::string& text);

    forms::Control& cell(const char* array, int le) { return log_.at(array, le); }
    LeChannel& channel(int le) { return channels_.le[at(le)]; }

    Context& context_;
    forms::Form& log_;
    Channels& channels_;
    EngineOrders& orders_;
    FadecParamWindow& paramWindow_;
    StopAllSequencer& stopAll_;
    QthSwitching& qth_;
    LightPower& lightPower_;

    ParameterRead reads_;
    RestCountdown rest_;
    std::unique_ptr<StartTestBox> testBox_;
    Timer* startAll_ = nullptr;      // Timer14
    unsigned stopPassesBefore_ = 0;  // the stop-all passes begun before START All
    Timer* captions_ = nullptr;      // Timer61
    std::array<Timer*, kLeCount> graphClears_{};
    std::function<void(int)> thermometerRedraw_;
    std::function<void()> loadAlarmWindows_;
    LeSettingsWindow* leSettings_ = nullptr;
    // Start-label clicks waiting for the test box's first answer, in order.
    std::vector<int> awaitingAnswer_;
};

}  // namespace lec

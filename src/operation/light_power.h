#pragma once

#include <array>

#include "core/context.h"
#include "core/main_window.h"
#include "forms/form.h"

namespace lec {

class QthSwitching;

// The light power set-points on the main window: the LE Power slider
// `VScroll1` of the selected engine with its value, "Single LE"
// (`PWIndividuel`), "Set All LE" (`CopiePWSlider`, green for 1.5 s by
// Timer55), "Group LE" (`PWCollectif`, which opens the six-slider window), and
// the "PWR in" header `Label17`, whose click reads the column again from
// ConsignePW.ini. Timer47 enables them while the selected engine has its
// set-point loaded, and runs the QTH button's rule on the same tick.
class LightPower {
public:
    static constexpr int kRuleMs = 300;
    static constexpr int kSetAllGreenMs = 1500;
    static constexpr Colour kGreen = Colour::rgb(0, 255, 0);
    static constexpr Colour kLightGrey = Colour::rgb(224, 224, 224);

    LightPower(Context& context, QthSwitching& qth);

    static void addControls(MainWindow& main);

    // Timer47 runs from program start to the end.
    void start() { controlsTick_.start(); }
    // LE index `le` was selected: the slider takes its line of the file.
    void selected(int le);
    // The start-up has read ConsignePW.ini into PowerSetFile: the slider
    // shows line 1, and each line is the fallback of its engine's set-point.
    void fileReadAtStartup();
    // A status frame of LE index `le` was stored: the first one of a stay
    // in phase 5 loads the engine's set-point from its line of ConsignePW.ini.
    void litFrame(int le);
    // The start-up test box holds lit engines at full power.
    void showFullPower() { setSlider(kFullPower); }

    // ConsignePW.ini for every writer of set-points. Reads the file into
    // PowerSetFile, keeping the values in force for lines it cannot read, and
    // says so once a run.
    void readFile();
    // All six lines from PowerSetFile, atomically; a failure is reported.
    void writeFile();
    // The "PWR in" column from PowerSetFile.
    void refreshColumn();

private:
    static constexpr int kFullPower = 100;

    void enableControls();
    void sliderMoved();
    void single();
    void setAll();
    void setSlider(int value);
    void showSetPoint(int le, int setPoint);
    // What a lit engine whose line cannot be read goes on with.
    int setPointInForce(int le) const;

    Context& context_;
    QthSwitching& qth_;
    forms::Form& log_;
    Channels& channels_;
    Timer& controlsTick_;  // Timer47: every 300 ms, the set-point controls and the QTH rule
    Timer& setAllGreen_;   // Timer55: "Set All LE" back to grey 1.5 s after its click
    bool damageLogged_ = false;
    // The lines the start-up read; 0 until it has.
    std::array<int, kLeCount> atStartup_{};
};

}  // namespace lec

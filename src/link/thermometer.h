#pragma once

#include "core/channels.h"
#include "core/settings_store.h"
#include "forms/form.h"

namespace lec {

// The temperature column beside the chart (`Picture1`, value under it in
// `Label68`): MAT or SHT of the selected LE, as the MAT and SHT selectors
// choose. Redrawn on the link supervision's tick. Its scale (`Label79(0..9)`
// with a tick `LineScale(k)` each) and coloured bands follow the MAT
// indicator setting: up to 128 °C for an air-cooled magnetron, up to 70 °C
// with a red band above for a water-cooled one.
class Thermometer {
public:
    struct ScaleMark {
        const char* caption;
        int degrees;  // where the label stands on the column
    };
    // Air cooling's scale; water cooling keeps the first five marks.
    static constexpr ScaleMark kScale[] = {
        {"  0°C", 0},   {"  25°C", 25}, {"  30°C", 30}, {"  50°C", 50}, {"  70°C", 70},
        {"  80°C", 80}, {"100°C", 100}, {"115°C", 115}, {"120°C", 120}, {"128°C", 128},
    };
    static constexpr int kWaterMarks = 5;
    // The green band `Picture7`, top and height in twips, for each cooling.
    static constexpr int kGreenTopAir = 4665;
    static constexpr int kGreenHeightAir = 2505;
    static constexpr int kGreenTopWater = 5185;
    static constexpr int kGreenHeightWater = 2000;

    Thermometer(forms::Form& log, Channels& channels, const SettingsStore& settings);

    // Redraws the column for LE index `le`.
    void redraw(int le);
    // 0 the column shows MAT, 1 SHT.
    void choose(Byte showsSht);
    // Part of the main window's once-a-second tick (Timer3): the scale, as the
    // MAT indicator setting says, except at the user level.
    void everySecond();
    void showScale(bool waterCooling);

    Byte ThermoShowsSht = 0;

private:
    forms::Form& log_;
    Channels& channels_;
    const SettingsStore& settings_;
};

}  // namespace lec

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/context.h"
#include "forms/form.h"

namespace lec {

class EngineControl;
class TrendCharts;

// The start-up test box `BoiteStartTest`: how a start from the LE table is to
// run ("normal", "cyclic-test" or "STOP"), and the cyclic test itself: the
// member engines are stopped and restarted every half-cycle, without end,
// until "STOP". While the box is open every lit engine is held at set-point 100.
class StartTestBox {
public:
    // Progress bars, in pixels: the bar reaches 180 at the end of a half.
    static constexpr int kBarWidthPx = 185;
    static constexpr int kBarHeightPx = 17;
    static constexpr int kMinuteMs = 60000;
    static constexpr int kTitleTickMs = 10000;

    // `starts` hears each answer; `charts` clears the charts of the engines
    // the cyclic test restarts.
    StartTestBox(Context& context, EngineControl& starts, TrendCharts& charts);

    forms::Form& form() { return window_; }

    // Shown without blocking; a box already open is brought to view as it is.
    void open();

    // The cycle state, kept for the whole run.
    int halfMinutes() const { return HalfMinutes; }
    int minuteCount() const { return MinuteCount; }
    int offHalf() const { return OffHalf; }
    std::int64_t cycleCount() const { return CycleCount; }
    int barWidth() const { return BarWidth; }

    // " 4 / 10 minutes" and its "(ON or OFF)" form.
    static std::string minutesText(int minutes, int halfMinutes);
    // The last seven digits, zero-padded: 3 -> "0000003".
    static std::string sevenDigits(std::int64_t count);

private:
    void build();
    void onOpening();
    void selectHalf(int minutes);
    void onNormal();
    void onCyclic();
    void onStop();
    void onMinuteTick();
    void onTenSecondTick();

    void showMinutes();
    void showMinutesOnOrOff();
    int barStep() const { return HalfMinutes == 5 ? 36 : 18; }
    void clearBar(Surface& bar);

    Context& context_;
    EngineControl& starts_;
    TrendCharts& charts_;
    forms::Form& window_;
    forms::Form& log_;
    Channels& channels_;

    std::unique_ptr<Surface> onBar_;
    std::unique_ptr<Surface> offBar_;
    Timer& minuteTick_;  // Timer1: counts the cyclic test's minutes
    Timer& titleTick_;   // Timer2: every 10 s, the cycle count in the title, full power

    int HalfMinutes = 10;
    int MinuteCount = 0;
    int OffHalf = 0;
    std::int64_t CycleCount = 0;
    int BarWidth = 18;
};

}  // namespace lec

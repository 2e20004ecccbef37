/*
 * Runs the start-up test box. build lays out the controls once. Each load resets them in onOpening
 * and starts the ten-second title tick. The three buttons set TestChoice and answer EngineControl
 * through testBoxAnswered. In a cyclic test the minute tick fills the ON bar through one half,
 * then asks cycleStop of every engine and fills the OFF bar. At the next half's end it restarts
 * the engines still in the cycle and counts one cycle. The unload handler stops both timers and
 * ends the cycle in the orders.
 */
#include "operation/start_test_box.h"

#include "core/le_table.h"
#include "core/protocol.h"

#include "core/activity_log.h"
#include "operation/engine_control.h"
#include "operation/engine_orders.h"
#include "records/trend_charts.h"

namespace lec {

using forms::Kind;

namespace {

constexpr Colour kGreen = Colour::rgb(0, 255, 0);  // the progress bars

constexpr int kBarLeft = 720;

constexpr const char* kTitle = " Start-up...";
// The count sits at the right of the title bar, pushed there with blanks.
constexpr const char* kTitleCycles = "                                Cycles :  ";

}  // namespace

StartTestBox::StartTestBox(Context& context, EngineControl& starts, TrendCharts& charts)
    : context_(context),
      starts_(starts),
      charts_(charts),
      window_(context.forms.create("BoiteStartTest")),
      log_(context.log),
      channels_(context.channels),
      onBar_(context.platform.surfaces.createSurface(kBarWidthPx, kBarHeightPx, colours::kWhite)),
      offBar_(context.platform.surfaces.createSurface(kBarWidthPx, kBarHeightPx, colours::kWhite)),
      minuteTick_(window_.addTimer(context.platform.scheduler.createTimer("Timer1", kMinuteMs))),
      titleTick_(window_.addTimer(context.platform.scheduler.createTimer("Timer2", kTitleTickMs))) {
    build();
    minuteTick_.setHandler([this] { onMinuteTick(); });
    titleTick_.setHandler([this] { onTenSecondTick(); });
    window_.onLoad = [this] { onOpening(); };
    window_.onUnload = [this] {
        minuteTick_.stop();
        titleTick_.stop();
        context_.orders.cycleEnds();
    };
}

void StartTestBox::build() {
    window_.caption = kTitle;
    window_.setSize(4785, 2940);
    window_.border = forms::BorderStyle::FixedSingle;
    window_.controlBox = false;
    window_.minButton = false;
    window_.maxButton = false;
    window_.centred = true;

    auto& frame = window_.add(Kind::Frame, "Frame1");
    frame.caption = " Cycles ";
    frame.setGeometry(120, 120, 1695, 975);
    struct Option {
        const char* name;
        const char* caption;
        int top;
        int minutes;
    };
    // Each option holds half of its caption's cycle: "20 min." gives halves of 10 minutes and "10
    // min." halves of 5. barStep follows, so either way a full half fills the bar to 180 pixels
    // (10 × 18 or 5 × 36).
    constexpr Option kOptions[] = {{"Option1", "20 min.", 270, 10}, {"Option2", "10 min.", 600, 5}};
    for (const auto& [name, caption, top, minutes] : kOptions) {
        auto& option = window_.add(Kind::OptionButton, name);
        option.caption = caption;
        option.container = &frame;
        option.setGeometry(150, top, 1335, 255);
        option.onClick = [this, minutes = minutes] { selectHalf(minutes); };
    }

    struct Button {
        const char* name;
        const char* caption;
        int left;
        int top;
        int width;
        void (StartTestBox::*press)();
    };
    constexpr Button kButtons[] = {
        {"CmdNormal", "normal", 1980, 210, 1275, &StartTestBox::onNormal},
        {"CmdCyclic", "cyclic-test", 3360, 210, 1275, &StartTestBox::onCyclic},
        {"CmdStop", "STOP", 1980, 690, 2655, &StartTestBox::onStop},
    };
    for (const auto& b : kButtons) {
        auto& button = window_.add(Kind::CommandButton, b.name);
        button.caption = b.caption;
        button.setGeometry(b.left, b.top, b.width, 375);
        button.onClick = [this, press = b.press] { (this->*press)(); };
    }

    auto& text = window_.add(Kind::Label, "Label3");
    text.alignment = forms::Alignment::Center;
    text.setGeometry(120, 1230, 4515, 255);

    struct Bar {
        const char* label;
        const char* caption;
        const char* picture;
        Surface* surface;
        int top;
    };
    const Bar kBars[] = {{"Label1", "ON", "Picture1", onBar_.get(), 1620},
                         {"Label2", "OFF", "Picture2", offBar_.get(), 1980}};
    for (const auto& bar : kBars) {
        auto& caption = window_.add(Kind::Label, bar.label);
        caption.caption = bar.caption;
        caption.setGeometry(120, bar.top, 555, 255);
        auto& picture = window_.add(Kind::PictureBox, bar.picture);
        picture.back = colours::kWhite;
        picture.surface = bar.surface;
        picture.setGeometry(kBarLeft, bar.top, kBarWidthPx * kTwipsPerPixel,
                            kBarHeightPx * kTwipsPerPixel);
    }
}

// A box already open keeps its state: only a load runs the opening steps.
void StartTestBox::open() {
    window_.show();
}

// A fresh load, as the box looks each time it is opened after a close.
void StartTestBox::onOpening() {
    window_.caption = kTitle;
    // The minute count is shown as the last run left it, against the default half of 10; onCyclic
    // zeroes it.
    window_.at("Label3").caption = minutesText(MinuteCount, 10);
    clearBar(*onBar_);
    clearBar(*offBar_);

    // Set directly: choosing the option here does not refresh the text line.
    window_.at("Option1").checked = 1;
    window_.at("Option2").checked = 0;
    HalfMinutes = 10;
    window_.at("Frame1").enabled = true;
    window_.at("CmdNormal").enabled = true;
    window_.at("CmdCyclic").enabled = true;
    // Only the cycle count is zeroed per load; MinuteCount, OffHalf and BarWidth are set afresh by
    // onCyclic.
    CycleCount = 0;
    // The title tick, and with it the full-power hold, runs from each load until onUnload stops
    // it.
    titleTick_.start();
}

void StartTestBox::selectHalf(int minutes) {
    HalfMinutes = minutes;
    showMinutesOnOrOff();
}

void StartTestBox::onNormal() {
    // TestChoice is 1 for both kinds of start and 2 for a stop. It is set before testBoxAnswered
    // in every case.
    channels_.TestChoice = 1;
    window_.unload();
    starts_.testBoxAnswered();
}

void StartTestBox::onCyclic() {
    channels_.TestChoice = 1;
    MinuteCount = 0;
    showMinutesOnOrOff();
    OffHalf = 0;
    CycleCount = 0;
    // From here "STOP" is the only way out of the test.
    window_.at("Frame1").enabled = false;
    window_.at("CmdNormal").enabled = false;
    window_.at("CmdCyclic").enabled = false;
    // The first minute paints barStep pixels: with 10-minute halves the bar grows 18, 36, and so
    // on up to 180 at minute 10.
    BarWidth = barStep();
    context_.orders.cycleBegins();
    minuteTick_.start();
    starts_.testBoxAnswered();
}

void StartTestBox::onStop() {
    minuteTick_.stop();
    context_.orders.cycleEnds();
    channels_.TestChoice = 2;
    // Every engine, members of the test or not; a start still waiting for
    // its read on one of them gives up.
    for (int i = 0; i < kLeCount; ++i) {
        context_.orders.stop(i, {.reloadSetPoint = true, .cells = OrderCells::Shown}, StopBy::User);
    }
    window_.unload();
    starts_.testBoxAnswered();
}

void StartTestBox::onMinuteTick() {
    ++MinuteCount;
    showMinutes();
    // OffHalf picks which bar this minute fills. fillBox spans columns 0..BarWidth-1, so BarWidth
    // is the painted width.
    Surface& bar = OffHalf == 1 ? *offBar_ : *onBar_;
    bar.fillBox(0, 0, BarWidth - 1, kBarHeightPx - 1, kGreen);
    BarWidth += barStep();
    // A half ends on the tick that brings MinuteCount to HalfMinutes; earlier ticks only grow the
    // bar.
    if (MinuteCount < HalfMinutes) {
        return;
    }

    // The count restarts at 0 and BarWidth at one step for the half that follows.
    MinuteCount = 0;
    showMinutesOnOrOff();
    BarWidth = barStep();
    // An OFF half has ended. The plain text replaces the "(ON or OFF)" form just set, and both
    // bars are emptied. Only engines still in the cycle get their charts cleared and a restart,
    // then one cycle is logged.
    if (OffHalf == 1) {
        showMinutes();
        OffHalf = 0;
        clearBar(*onBar_);
        clearBar(*offBar_);
        for (int i = 0; i < kLeCount; ++i) {
            if (context_.orders.inCycle(i)) {
                charts_.clearForStart(i);
                context_.orders.cycleRestart(i);
            }
        }
        ++CycleCount;
        context_.activityLog.WriteHisto(0, "Cycle(s) : " + sevenDigits(CycleCount));
    } else {
        // An ON half has ended: its bar is emptied, the OFF bar fills from the next tick, and
        // cycleStop is asked for every engine index.
        clearBar(*onBar_);
        OffHalf = 1;
        for (int i = 0; i < kLeCount; ++i) {
            context_.orders.cycleStop(i);
        }
    }
}

void StartTestBox::onTenSecondTick() {
    // With CycleCount 42 the title reads " Start-up...", then the blanks and "Cycles :  ", then
    // "0000042".
    window_.caption = std::string(kTitle) + kTitleCycles + sevenDigits(CycleCount);
    // Lit engines run the test at full power, whatever the user set meanwhile;
    // the set-point file keeps the user's values.
    for (int i = 0; i < kLeCount; ++i) {
        auto& le = channels_.le[at(i)];
        if (le.LePhase == kPhaseLit) {
            le.LePowerSet = 100;
            context_.table.showPowerIn(i, le.LePowerSet);
            // showFullPower is called once for each lit engine found on this tick.
            starts_.showFullPower();
        }
    }
}

void StartTestBox::showMinutes() {
    window_.at("Label3").caption = minutesText(MinuteCount, HalfMinutes);
}

void StartTestBox::showMinutesOnOrOff() {
    window_.at("Label3").caption = minutesText(MinuteCount, HalfMinutes) + " (ON or OFF)";
}

void StartTestBox::clearBar(Surface& bar) {
    bar.clear(colours::kWhite);
}

std::string StartTestBox::minutesText(int minutes, int halfMinutes) {
    return " " + std::to_string(minutes) + " / " + std::to_string(halfMinutes) + " minutes";
}

std::string StartTestBox::sevenDigits(std::int64_t count) {
    // For the non-negative counts used here the modulo keeps at most seven digits, so the padding
    // never goes negative. For example, 12345678 gives "2345678" and 42 gives "0000042".
    std::string digits = std::to_string(count % 10000000);
    return std::string(7 - digits.size(), '0') + digits;
}

}  // namespace lec

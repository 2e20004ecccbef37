/*
 * Counts down each engine's rest on its Picture4 box. phaseSeen is given each stored status frame.
 * On the first rest-phase frame it arms that engine's one-second timer, and on an off frame it
 * stops the timer and clears RestArmed. tick lowers RestCountdown and repaints the box. RestArmed
 * lives in the shared channel, so the rest frames that follow cannot restart the count.
 */
#include "operation/rest_countdown.h"

#include <string>

#include "core/protocol.h"
#include "platform/surface.h"

namespace lec {

namespace {

constexpr const char* kTimers[kLeCount] = {"Timer36", "Timer37", "Timer38",
                                           "Timer39", "Timer40", "Timer41"};
constexpr int kTickMs = 1000;
constexpr Colour kIdleGrey = Colour::rgb(192, 192, 192);
constexpr Colour kCountingMagenta = Colour::rgb(255, 0, 255);
constexpr int kTextPointSize = 10;

}  // namespace

RestCountdown::RestCountdown(forms::Form& log, LeTable& table, Platform& platform,
                             Channels& channels)
    : log_(log), table_(table), channels_(channels) {
    for (int i = 0; i < kLeCount; ++i) {
        // The timers are created once here. Each one runs only from its arming in phaseSeen until
        // the tick that finds zero, or until an off frame.
        timers_[at(i)] = &log_.addTimer(
            platform.scheduler.createTimer(kTimers[i], kTickMs, [this, i] { tick(i); }));
    }
}

void RestCountdown::phaseSeen(int le) {
    auto& channel = channels_.le[at(le)];
    Timer* rest = timers_[at(le)];
    if (channel.LePhase == kPhaseOff) {
        table_.clearStopCell(le);
        channel.RestArmed = 0;
        rest->stop();
        return;
    }
    table_.showOrderCells(le);
    // Armed once a rest: the FADEC reports phase 6 in every frame of it.
    if (channel.LePhase == kPhaseRest && channel.RestArmed == 0) {
        rest->start();
        channel.RestCountdown = kSeconds;
        channel.RestArmed = 1;
    }
}

void RestCountdown::tick(int le) {
    auto& channel = channels_.le[at(le)];
    // This is the tick after the one that showed 0. The count is reloaded for the next rest, the
    // box greys and the timer stops. RestArmed stays 1, so this same rest cannot rearm the timer
    // before an off frame.
    if (channel.RestCountdown == 0) {
        channel.RestCountdown = kSeconds;
        showIdle(le);
        timers_[at(le)]->stop();
        return;
    }
    --channel.RestCountdown;
    showSeconds(le, channel.RestCountdown);
}

void RestCountdown::showIdle(int le) {
    forms::Control* box = log_.find("Picture4", le);
    if (box == nullptr) {
        return;
    }
    box->back = kIdleGrey;
    if (box->surface != nullptr) {
        box->surface->clear(kIdleGrey);
    }
}

void RestCountdown::showSeconds(int le, int seconds) {
    forms::Control* box = log_.find("Picture4", le);
    if (box == nullptr) {
        return;
    }
    box->visible = true;
    if (Surface* surface = box->surface) {
        surface->clear(kIdleGrey);
        surface->fillBox(0, 0, surface->width() - 1, surface->height() - 1, kCountingMagenta);
        // The number keeps the blank of its sign place: "Rest  59 sec.".
        surface->text(2, 1, "Rest  " + std::to_string(seconds) + " sec.", colours::kWhite,
                      kTextPointSize);
    }
}

}  // namespace lec

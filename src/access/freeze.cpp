/*
 * Offers a freeze of the lit engines through a menu entry. offerRule shows the entry only while
 * the selected engine is lit. A click sends each lit engine a freeze request, checks the entry and
 * starts Timer63, whose expiry runs release.
 */
#include "access/freeze.h"

#include "core/protocol.h"
#include "core/quit_timers.h"
#include "forms/form.h"

namespace lec {

Freeze::Freeze(Context& context)
    : context_(context),
      releaseDelay_(
          context.log.addTimer(context.platform.scheduler.createTimer("Timer63", kReleaseMs))) {
    releaseDelay_.setHandler([this] { release(); });
    context.quitTimers.add(releaseDelay_);
    context.log.at(kEntry).onClick = [this] { freeze(); };
}

void Freeze::offerRule() {
    const Channels& c = context_.channels;
    // SelectedLe counts from 1: a value of 1 gives index 0, while 0 or anything above kLeCount
    // hides the entry.
    const int selected = c.SelectedLe - 1;
    context_.log.at(kEntry).visible =
        selected >= 0 && selected < kLeCount && c.le[at(selected)].LePhase == kPhaseLit;
}

void Freeze::freeze() {
    for (int i = 0; i < kLeCount; ++i) {
        LeChannel& le = context_.channels.le[at(i)];
        if (le.LePhase == kPhaseLit) {
            le.LeRequestCode = kRequestFreeze;
            le.LeMode = kModeRequest;
            frozen_[at(i)] = true;
        }
    }
    context_.log.at(kEntry).checked = 1;
    // A second click within the 30 s keeps the first release time.
    releaseDelay_.start();
}

void Freeze::release() {
    for (int i = 0; i < kLeCount; ++i) {
        LeChannel& le = context_.channels.le[at(i)];
        // An engine marked at freeze time is still sent the end request even if it has left the
        // lit phase since.
        if (le.LePhase == kPhaseLit || frozen_[at(i)]) {
            le.LeRequestCode = kRequestEndFreeze;
            le.LeMode = kModeRequest;
        }
    }
    frozen_.fill(false);
    context_.log.at(kEntry).checked = 0;
    // Stopped here, as the other timers' handlers stop theirs, so each freeze gets one release.
    releaseDelay_.stop();
}

}  // namespace lec

/*
 * Walks the engines one per tick of its timer, using the shared `StopAllCursor` as its position.
 * Each tick sends the stop order to the engine under the cursor, logs it once if it is activated,
 * and moves the cursor on. After the last engine the cursor goes back to 0 and the timer stops.
 */
#include "operation/stop_all.h"

#include "operation/engine_orders.h"

namespace lec {

StopAllSequencer::StopAllSequencer(forms::Form& log, LeTable& table, Platform& platform,
                                   Channels& channels, const SettingsStore& settings,
                                   ActivityLog& activityLog, EngineOrders& orders)
    : table_(table),
      channels_(channels),
      settings_(settings),
      activityLog_(activityLog),
      orders_(orders),
      passTick_(log.addTimer(platform.scheduler.createTimer("Timer16", kTickMs))) {
    passTick_.setHandler([this] { tick(); });
}

void StopAllSequencer::start() {
    orders_.stopAllPassBegins();
    passTick_.start();
}

void StopAllSequencer::tick() {
    const int k = channels_.StopAllCursor;
    // A cursor already at or past kLeCount stops no engine; the tick only resets the cursor to 0
    // and ends the pass.
    if (k < kLeCount) {
        orders_.stop(k, {.reloadSetPoint = false, .cells = OrderCells::Cleared},
                     StopBy::StopAllPass);
        auto& c = channels_.le[at(k)];
        // Setting StopLogged below keeps later passes from logging the same engine again while the
        // flag stays set.
        if (settings_.settings().LeActivated[at(k)] != 0 && c.StopLogged == 0) {
            const std::string message = leText(k) + "  Off LE ";
            activityLog_.WriteHisto(0, message);
            table_.addEvent(message);
            c.StopLogged = 1;
        }
    }
    // start() never resets the cursor, so the wrap to 0 here is what makes the next pass begin
    // with the first engine.
    int next = k + 1;
    if (next >= kLeCount) {
        next = 0;
        passTick_.stop();
    }
    channels_.StopAllCursor = static_cast<Byte>(next);
}

}  // namespace lec

#include "operation/engine_orders.h"

#include "core/protocol.h"

namespace lec {

EngineOrders::EngineOrders(forms::Form& log, Channels& channels) : log_(log), channels_(channels) {
}

EngineOrders::PendingStart EngineOrders::reserveStart(int le) const {
    return {le, stops_[at(le)]};
}

bool EngineOrders::stillWanted(const PendingStart& pending) const {
    return stops_[at(pending.le)] == pending.stopsBefore;
}

void EngineOrders::start(int le, OrderEffects effects) {
    auto& channel = channels_.le[at(le)];
    if (effects.reloadSetPoint) {
        channel.PowerSetLoaded = 0;
    }
    channel.LeCommand = kOrderStart;
    channel.StoppedWhileLit = 0;
    showCells(le, effects.cells, kOrderStart);
}

bool EngineOrders::start(const PendingStart& pending, OrderEffects effects) {
    if (!stillWanted(pending)) {
        return false;
    }
    start(pending.le, effects);
    return true;
}

void EngineOrders::stop(int le, OrderEffects effects) {
    auto& channel = channels_.le[at(le)];
    if (effects.reloadSetPoint) {
        channel.PowerSetLoaded = 0;
    }
    if (channel.LeCommand != kOrderStop && channel.LePhase == kPhaseLit) {
        channel.StoppedWhileLit = 1;
    }
    channel.LeCommand = kOrderStop;
    ++stops_[at(le)];
    showCells(le, effects.cells, kOrderStop);
}

void EngineOrders::showCells(int le, OrderCells cells, Byte order) {
    auto& start = log_.at("Label27", le);
    auto& stop = log_.at("Label28", le);
    switch (cells) {
        case OrderCells::Unchanged:
            return;
        case OrderCells::Shown:
            start.back = order == kOrderStart ? kGreen : colours::kButtonFace;
            stop.back = order == kOrderStart ? colours::kButtonFace : kLightBlue;
            return;
        case OrderCells::Cleared:
            start.back = colours::kButtonFace;
            stop.back = colours::kButtonFace;
            return;
    }
}

}  // namespace lec

#pragma once

#include <array>

#include "core/channels.h"
#include "forms/form.h"

namespace lec {

// How an order shows in the LE table's Start and Stop cells (Label27,
// Label28).
enum class OrderCells {
    Unchanged,  // the per-LE buttons and the FADEC's own stops leave the table alone
    Shown,      // start: Start green, Stop button face; stop: Start button face, Stop light blue
    Cleared,    // both cells button face (the stop-all pass)
};

// What goes with an order besides the order itself.
struct OrderEffects {
    // PowerSetLoaded := 0: the set-point is read again at the next phase 5.
    bool reloadSetPoint = false;
    OrderCells cells = OrderCells::Unchanged;
};

// The one way to give an engine its start or stop order: it writes
// `LeCommand`, `PowerSetLoaded` and the Start and Stop cells. A stop always
// wins: a start still waiting for something (its parameter read) holds a
// PendingStart, and any stop given to that engine meanwhile, from whatever
// source, makes it void.
class EngineOrders {
public:
    // The Start and Stop cells' colours.
    static constexpr Colour kLightBlue = Colour::rgb(128, 128, 255);
    static constexpr Colour kGreen = Colour::rgb(0, 255, 0);

    EngineOrders(forms::Form& log, Channels& channels);

    // A start of LE index `le` that is to be given later.
    struct PendingStart {
        int le = 0;
        unsigned stopsBefore = 0;
    };
    PendingStart reserveStart(int le) const;
    // No stop was given to its engine since it was reserved.
    bool stillWanted(const PendingStart& pending) const;

    // Gives the start order now.
    void start(int le, OrderEffects effects);
    // Gives a reserved start order unless a stop came in between; true when given.
    bool start(const PendingStart& pending, OrderEffects effects);
    void stop(int le, OrderEffects effects);

private:
    void showCells(int le, OrderCells cells, Byte order);

    forms::Form& log_;
    Channels& channels_;
    std::array<unsigned, kLeCount> stops_{};
};

}  // namespace lec

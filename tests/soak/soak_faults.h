#pragma once

#include "soak/soak_world.h"

namespace lec::soak {

// The faults of the FADECs and of their lines, at random moments: error
// codes, the boards' own stops, sensor readings nothing watches, lines that
// fall silent, lose their rhythm, garble, split, lose or gain characters;
// and now and then an alarm's condition, whose report is then due.
class Faults : Part {
public:
    explicit Faults(World& world) : Part(world) {}

    void inject();

private:
    bool injectAlarmFault();
    void lineFault(int n);
    bool allLit() { return w_.allLit(); }
    bool lineFaultAnywhere() { return w_.lineFaultAnywhere(); }
};

}  // namespace lec::soak

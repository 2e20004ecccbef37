#pragma once

#include "core/channels.h"

// The alarm relay of every engine (command slot 8). Each alarm window switches
// the relays on while its own condition holds and off only when that
// condition ends, so that one alarm never releases a relay another holds.
namespace lec::alarm_relays {

inline void setAll(Channels& channels, Byte on) {
    for (int i = 0; i < kLeCount; ++i) {
        channels.le[at(i)].LeAlarmRelayCommand = on;
    }
}

}  // namespace lec::alarm_relays

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lec {

// The pieces that may hold an engine's alarm relay on.
enum class RelayHolder : std::uint8_t {
    // An armed QTH lamp failure: every engine's relay, until "Reset Alarm" or
    // the rest of the engine the QTH window watches.
    QthAlarm,
    // The SHT window's input above its level with its engine lit: every
    // engine's relay, until the input is back at or below the level with that
    // engine lit.
    ShtAlarm,
    // The LFC flag: the relay of the engine the QTH window watches, while the
    // flag is up.
    LfcAlarm,
    // The hardware tests' "Relais (LE-x) Alarm" box: the relay of the engine
    // it was ticked for, until it is unticked.
    HardwareTest,
};

// The alarm relay of each engine (the original's `LeAlarmRelayCommand`, sent
// in command slot 8) and the one place that switches it. Each holder holds
// and releases its own hold only; an engine's relay is on exactly while some
// holder holds it. So the end of one alarm never switches off a relay that
// another alarm or the hardware test holds, and a held relay never goes off
// for a moment.
//
// `switchAllOff` ends every hold at once. Three rules of the program ask for
// it, and only they: an alarm window's "Reset Alarm" (a holder whose
// condition persists takes its relays again at its next tick), the QTH
// window's rule for its watched engine at rest, and the idle rule of the QTH
// lamps (every engine off, no hardware test).
class AlarmRelays {
public:
    static constexpr int kEngines = 6;

    void hold(RelayHolder holder, int le) { holders_[index(le)] |= bit(holder); }
    void holdAll(RelayHolder holder) {
        for (auto& held : holders_) {
            held |= bit(holder);
        }
    }
    void release(RelayHolder holder, int le) {
        holders_[index(le)] &= static_cast<std::uint8_t>(~bit(holder));
    }
    // The holder's hold on every engine.
    void releaseAll(RelayHolder holder) {
        for (auto& held : holders_) {
            held &= static_cast<std::uint8_t>(~bit(holder));
        }
    }
    void switchAllOff() { holders_ = {}; }

    bool holds(RelayHolder holder, int le) const {
        return (holders_[index(le)] & bit(holder)) != 0;
    }
    // The command of engine index `le`: 1 while some holder holds it, else 0.
    std::uint8_t command(int le) const { return holders_[index(le)] != 0 ? 1 : 0; }

private:
    static constexpr std::uint8_t bit(RelayHolder holder) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(holder));
    }
    static constexpr std::size_t index(int le) { return static_cast<std::size_t>(le); }

    std::array<std::uint8_t, kEngines> holders_{};
};

}  // namespace lec

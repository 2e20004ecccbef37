/*
 * Checks AlarmRelays as a set of holds: each engine's relay is commanded on exactly while at least
 * one RelayHolder holds it. The helper apply turns a scripted Step into the matching hold,
 * holdAll, release, releaseAll or switchAllOff call. The helper commands reads command(le) for
 * every engine. Each case replays its steps on a fresh object and compares all relays after every
 * step.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/alarm_relays.h"

namespace lec {
namespace {

using H = RelayHolder;
using Relays = std::array<int, AlarmRelays::kEngines>;

// One value for each AlarmRelays call that a case can script.
enum class Op { Hold, HoldAll, Release, ReleaseAll, AllOff };

// holder and le keep these defaults when a step does not name them. HoldAll and ReleaseAll read
// only holder, and AllOff reads neither.
struct Step {
    Op op;
    H holder = H::QthAlarm;
    int le = 0;
};

// Reads command(le) for every engine into an array indexed by engine, so a whole relay state
// compares in one EXPECT_EQ.
Relays commands(const AlarmRelays& relays) {
    Relays out{};
    for (int le = 0; le < AlarmRelays::kEngines; ++le) {
        out[static_cast<std::size_t>(le)] = relays.command(le);
    }
    return out;
}

void apply(AlarmRelays& relays, const Step& s) {
    switch (s.op) {
        case Op::Hold:
            relays.hold(s.holder, s.le);
            break;
        case Op::HoldAll:
            relays.holdAll(s.holder);
            break;
        case Op::Release:
            relays.release(s.holder, s.le);
            break;
        case Op::ReleaseAll:
            relays.releaseAll(s.holder);
            break;
        case Op::AllOff:
            relays.switchAllOff();
            break;
    }
}

// Each case plays its steps from all relays off; after each step the six
// relays are what the case says.
TEST(AlarmRelays, ARelayIsOnExactlyWhileSomeHolderHoldsIt) {
    // Both constants list six relays, the count that every expected state in the cases spells out.
    constexpr Relays kOff{0, 0, 0, 0, 0, 0};
    constexpr Relays kAll{1, 1, 1, 1, 1, 1};
    struct Case {
        const char* why;
        std::vector<std::pair<Step, Relays>> steps;
    };
    // Each case pairs every step with the relay commands expected right after it. For example,
    // relay 1 held by LfcAlarm and then by HardwareTest stays on after HardwareTest releases it,
    // and goes off only when LfcAlarm lets go too.
    const Case cases[] = {
        {"a holder's release ends its own hold",
         {{{Op::HoldAll, H::ShtAlarm}, kAll}, {{Op::ReleaseAll, H::ShtAlarm}, kOff}}},
        {"the LFC flag dropping leaves the relays the SHT alarm holds",
         {{{Op::HoldAll, H::ShtAlarm}, kAll},
          {{Op::Hold, H::LfcAlarm, 0}, kAll},
          {{Op::ReleaseAll, H::LfcAlarm}, kAll},
          {{Op::ReleaseAll, H::ShtAlarm}, kOff}}},
        {"the SHT alarm ending leaves the QTH alarm's relays and the hardware test's",
         {{{Op::Hold, H::HardwareTest, 3}, {0, 0, 0, 1, 0, 0}},
          {{Op::HoldAll, H::QthAlarm}, kAll},
          {{Op::HoldAll, H::ShtAlarm}, kAll},
          {{Op::ReleaseAll, H::ShtAlarm}, kAll},
          {{Op::ReleaseAll, H::QthAlarm}, {0, 0, 0, 1, 0, 0}}}},
        {"the hardware test's box unticked leaves an alarm's relay on",
         {{{Op::Hold, H::LfcAlarm, 1}, {0, 1, 0, 0, 0, 0}},
          {{Op::Hold, H::HardwareTest, 1}, {0, 1, 0, 0, 0, 0}},
          {{Op::Release, H::HardwareTest, 1}, {0, 1, 0, 0, 0, 0}},
          {{Op::Release, H::LfcAlarm, 1}, kOff}}},
        {"the LFC alarm's hold follows the watched engine and is let go on every engine",
         {{{Op::Hold, H::LfcAlarm, 0}, {1, 0, 0, 0, 0, 0}},
          {{Op::Hold, H::LfcAlarm, 4}, {1, 0, 0, 0, 1, 0}},
          {{Op::ReleaseAll, H::LfcAlarm}, kOff}}},
        {"holding again what is held changes nothing; releasing what is not held neither",
         {{{Op::Hold, H::QthAlarm, 2}, {0, 0, 1, 0, 0, 0}},
          {{Op::Hold, H::QthAlarm, 2}, {0, 0, 1, 0, 0, 0}},
          {{Op::Release, H::ShtAlarm, 2}, {0, 0, 1, 0, 0, 0}},
          {{Op::ReleaseAll, H::HardwareTest}, {0, 0, 1, 0, 0, 0}}}},
        {"a reset, a rest or the idle rule ends every hold; a holder takes its relay again",
         {{{Op::HoldAll, H::QthAlarm}, kAll},
          {{Op::Hold, H::HardwareTest, 5}, kAll},
          {{Op::AllOff}, kOff},
          {{Op::Hold, H::LfcAlarm, 0}, {1, 0, 0, 0, 0, 0}},
          {{Op::ReleaseAll, H::QthAlarm}, {1, 0, 0, 0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh AlarmRelays for each case, so holds from one case never carry into the next.
        AlarmRelays relays;
        int n = 0;
        for (const auto& [step, expected] : c.steps) {
            apply(relays, step);
            // n is pre-incremented, so the message counts steps from 1.
            EXPECT_EQ(commands(relays), expected) << "after step " << ++n;
        }
    }
}

}  // namespace
}  // namespace lec

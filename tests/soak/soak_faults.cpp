// The faults of the FADECs and their lines (see soak_faults.h).
#include "soak/soak_faults.h"

#include <algorithm>
#include <string>

#include "core/frame_codec.h"
#include "core/protocol.h"
#include "core/slots.h"

namespace lec::soak {

void Faults::inject() {
    // Every call is counted, including those that fall through to an ordinary fault once an alarm
    // fault is refused.
    ++w_.report.faults;
    // An alarm's condition, while the cabinet is lit, the lines are quiet and
    // the latches are clear: its report is then due.
    if (chance(35) && injectAlarmFault()) {
        return;
    }
    const int n = uniform(1, kLeCount);
    sim::FadecModel& fadec = cabinet_.fadec(n);
    const std::string le = "LE" + std::to_string(n);
    switch (uniform(0, 3)) {
        case 0: {
            lineFault(n);
            return;
        }
        case 1: {
            // An error code for a few seconds; 3..6 are the fans' and stop the engine.
            const int code = uniform(1, 12);
            const int seconds = uniform(1, 20);
            // The cause is recorded both when the code is set and again when it is cleared, so a
            // stop order near either edge still finds a cause within the ten minutes that step
            // keeps.
            if (code >= 3 && code <= 6) {
                cause(n, "fan error code");
            }
            event(le + " error code " + std::to_string(code) + " for " + std::to_string(seconds) +
                  " s");
            fadec.setErrorCode(code);
            later(seconds * kSecond, [this, n, code] {
                if (code >= 3 && code <= 6) {
                    cause(n, "fan error code");
                }
                cabinet_.fadec(n).setErrorCode(0);
            });
            return;
        }
        case 2: {
            // The board stops by itself (its own stop report in slot 2).
            if (!lit(n)) {
                lineFault(n);
                return;
            }
            event(le + " FADEC stop");
            cause(n, "FADEC stop");
            // The stop value is forced into the start/stop slot for two seconds, and the cause is
            // renewed just before the slot is released.
            fadec.force(slot::kStartStop, kOrderStop);
            later(2 * kSecond, [this, n] {
                cause(n, "FADEC stop");
                cabinet_.fadec(n).release(slot::kStartStop);
            });
            return;
        }
        default: {
            // A sensor fault on an engine that is not lit, or an alarm channel
            // that is not watched: nothing may come of it.
            const int field = uniform(0, 1) == 0 ? slot::kLfc : 17;
            const int value = uniform(0, 254);
            if (field == slot::kLfc && lit(n)) {
                lineFault(n);
                return;
            }
            event(le + " field " + std::to_string(field) + " reads " + std::to_string(value));
            fadec.force(field, value);
            later(uniform(1, 60) * kSecond, [this, n, field] { cabinet_.fadec(n).release(field); });
            return;
        }
    }
}

void Faults::lineFault(int n) {
    sim::FadecModel& fadec = cabinet_.fadec(n);
    const std::string le = "LE" + std::to_string(n);
    const int seconds = uniform(1, 40);
    Engine& e = engine(n);
    // Overlapping faults keep the later end because of max; for example, a 10 s fault at 100 s
    // marks the line faulty until 110 s plus kSettleMs, unless an earlier fault already reaches
    // further.
    const auto until = [&](std::int64_t ms) {
        e.lineFaultUntil = std::max(e.lineFaultUntil, now() + ms + kSettleMs);
    };
    switch (uniform(0, 5)) {
        case 0:
            event(le + " silent for " + std::to_string(seconds) + " s");
            fadec.setSilent(true);
            until(seconds * kSecond);
            later(seconds * kSecond, [this, n] { cabinet_.fadec(n).setSilent(false); });
            return;
        case 1:
            event(le + " unsynchronised for " + std::to_string(seconds) + " s");
            fadec.setUnsynchronised(true);
            until(seconds * kSecond);
            later(seconds * kSecond, [this, n] { cabinet_.fadec(n).setUnsynchronised(false); });
            return;
        case 2: {
            const int field = uniform(0, kStatusFields - 1);
            event(le + " field " + std::to_string(field) + " garbled for " +
                  std::to_string(seconds) + " s");
            fadec.garble(field);
            until(seconds * kSecond);
            later(seconds * kSecond, [this, n, field] { cabinet_.fadec(n).ungarble(field); });
            return;
        }
        case 3: {
            // Frames are split after 1 to 159 characters with a 1 to 60 ms pause, and
            // splitFrames(0, 0) turns the splitting off again.
            const int first = uniform(1, 159);
            const int pause = uniform(1, 60);
            event(le + " frames split after " + std::to_string(first) + " characters, " +
                  std::to_string(pause) + " ms apart, for " + std::to_string(seconds) + " s");
            fadec.splitFrames(first, pause);
            until(seconds * kSecond);
            later(seconds * kSecond, [this, n] { cabinet_.fadec(n).splitFrames(0, 0); });
            return;
        }
        case 4: {
            // Only the next frame is affected, so the line is marked faulty for just one second
            // plus the settle margin.
            const int count = uniform(1, 5);
            const int at = uniform(0, 159);
            event(le + " next frame loses " + std::to_string(count) + " characters at " +
                  std::to_string(at));
            fadec.dropCharacters(count, at);
            until(kSecond);
            return;
        }
        default: {
            // Between one and five printable ASCII characters, codes 32 to 126, are inserted at
            // any position up to and including the frame's end.
            std::string extra(static_cast<std::size_t>(uniform(1, 5)), ' ');
            for (char& c : extra) {
                c = static_cast<char>(uniform(32, 126));
            }
            const int at = uniform(0, kStatusFrameLength);
            event(le + " next frame carries " + std::to_string(extra.size()) +
                  " extra characters at " + std::to_string(at));
            fadec.insertCharacters(extra, at);
            // This moment is kept so that an alarm reported soon after it can be counted as coming
            // from a lengthened frame.
            w_.lastInsertMs = now();
            until(kSecond);
            return;
        }
    }
}

bool Faults::injectAlarmFault() {
    // The latches count as clear only when a start order has come after the last alarm.
    const bool latchesClear = w_.lastStartOrderMs > w_.lastAlarmMs;
    // If any condition fails, the function returns false before an alarm is counted or any
    // expectation is set.
    if (!allLit() || lineFaultAnywhere() || !latchesClear || now() < w_.settledFrom) {
        return false;
    }
    const int seconds = uniform(2, 20);
    const std::int64_t ms = seconds * kSecond;
    switch (uniform(0, 2)) {
        case 0: {
            const int n = uniform(1, kLeCount);
            // Half the time the value is below kLfcMin, otherwise it is between kLfcMax + 1 and
            // 254, so it is always outside the limits laid in ConsSliderLCF.ini.
            const int value = chance(50) ? uniform(0, kLfcMin - 1) : uniform(kLfcMax + 1, 254);
            event("LE" + std::to_string(n) + " LFC reads " + std::to_string(value) + " for " +
                  std::to_string(seconds) + " s");
            cabinet_.fadec(n).force(slot::kLfc, value);
            later(ms, [this, n] { cabinet_.fadec(n).release(slot::kLfc); });
            // The LFC and SHT reports are due within two seconds, while QTH gets four seconds
            // because of its arming time.
            w_.expected = Expected{AlarmKind::Lfc, now(), now() + 2 * kSecond};
            break;
        }
        case 1: {
            // A QTH alarm is only set up while the watched engine's QTH command is 1; otherwise
            // the function returns false and an ordinary fault follows.
            if (rig_.program->channels().le[at(kWatchedLe - 1)].LeQthCommand != 1) {
                return false;
            }
            // Past the 3 s of arming the alarm is due.
            const int value = uniform(0, kQthThreshold - 1);
            // The low reading is held for at least five seconds, so it lasts past the three
            // seconds of arming.
            const std::int64_t qthMs = std::max<std::int64_t>(ms, 5 * kSecond);
            event("LE1 AD1-0 reads " + std::to_string(value) + " for " +
                  std::to_string(qthMs / kSecond) + " s");
            cabinet_.fadec(kWatchedLe).force(slot::kVis, value);
            later(qthMs, [this] { cabinet_.fadec(kWatchedLe).release(slot::kVis); });
            w_.expected = Expected{AlarmKind::Qth, now(), now() + 4 * kSecond};
            break;
        }
        default: {
            // The SHT temperature is forced above kShtLevel, up to 120.
            const int value = uniform(kShtLevel + 1, 120);
            event("LE1 SHT reads " + std::to_string(value) + " for " + std::to_string(seconds) +
                  " s");
            cabinet_.fadec(kWatchedLe).force(slot::kShtTemp, value);
            later(ms, [this] { cabinet_.fadec(kWatchedLe).release(slot::kShtTemp); });
            w_.expected = Expected{AlarmKind::Sht, now(), now() + 2 * kSecond};
            break;
        }
    }
    ++w_.report.alarmsExpected;
    return true;
}

}  // namespace lec::soak

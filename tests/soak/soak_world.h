#pragma once

// The world the soak's parts share: the rig and its cabinet, the random
// numbers, the trace and the report, and what the driver knows of each
// engine, of the user's wishes and of the causes of stops. The parts act on
// it: the faults (soak_faults.h), the operator (soak_operator.h) and the
// checks (soak_checks.h); soak_driver.cpp sets them up and runs them.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/channels.h"
#include "core/protocol.h"
#include "simulator/demo_cabinet.h"
#include "soak/soak_driver.h"
#include "soak/soak_random.h"
#include "support/rig.h"

namespace lec::soak {

inline constexpr std::int64_t kSecond = 1000;
inline constexpr std::int64_t kMinute = 60 * kSecond;
inline constexpr std::int64_t kHour = 60 * kMinute;

// The installation: every alarm window watches something the faults reach.
inline constexpr int kLfcMin = 10;  // lit lamps read about 90, and rise there from 20
inline constexpr int kLfcMax = 200;
inline constexpr int kQthThreshold =
    30;                               // AD1-0 reads 120 at the start power, 60 at the lowest set
inline constexpr int kShtLevel = 65;  // the holder sits near 41 °C; the FADEC's own limit is 60
inline constexpr int kWatchedLe = 1;  // by the QTH and SHT windows, and the FADEC SHT check

// How long after a line fault, a reopening of the ports or a start of the
// link the exchange on that line is judged again.
inline constexpr std::int64_t kSettleMs = 10 * kSecond;
// A stop order reaches an engine within this time of its cause: the stop-all
// pass takes one engine a second.
inline constexpr std::int64_t kCauseReachMs = 8 * kSecond;

// "1d02:03:04" for a virtual time.
std::string clockText(std::int64_t ms);

bool endsWith(std::string_view text, std::string_view end);
bool contains(std::string_view text, std::string_view part);

// FNV-1a over everything the run did and saw.
class TraceHash {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    }
    void add(std::int64_t n) { add(std::string_view(reinterpret_cast<const char*>(&n), sizeof n)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// The alarms a fault can raise, by the text of their report.
enum class AlarmKind { Lfc, Qth, Sht, Stop };

// An engine's readings as its board sent them, each field kept from the
// last frame in which it could be read, as the program keeps it.
struct Sent {
    std::int64_t ms = -1;  // when the frame went out
    int phase = -1;
    int lfc = -1;
    int vis = -1;
    int sht = -1;
};

struct Engine {
    int lastOrder = 0;
    std::int64_t lastNonStopFrameMs = 0;
    std::int64_t lineFaultUntil = 0;  // no judging of the exchange before this
    std::uint64_t unanswered = 0;
    bool unansweredTold = false;
    int phaseShown = -1;  // the LE table's phase cell at the last step
    std::uint64_t framesSent = 0;
    std::deque<Sent> sent;           // the last few seconds, and the frame before them
    bool lastFrameReadable = false;  // the last frame went out whole
    // What the user last asked of this engine: a start order may follow a
    // user's start, never a stop (theirs or a stop-all pass's).
    bool startAllowed = false;
    std::int64_t forbiddenMs = 0;
    std::string forbiddenBy = "no user start";
    std::int64_t lastTakenMs = -1;  // the last command frame the board took
    bool setPointTold = false;
};

// The start-up test box as the operator answered it.
struct TestBox {
    int choice = 0;                        // 0 no answer yet, 1 "normal" or "cyclic-test", 2 "STOP"
    std::vector<int> waiting;              // Start clicks waiting for the first answer
    std::array<bool, kLeCount> members{};  // every engine whose Start cell was clicked
    std::int64_t answerAtMs = -1;          // the first answer is given then
    std::int64_t cyclicFromMs = -1;        // "cyclic-test" pressed then; -1: none runs
    int halfMinutes = 10;
    std::int64_t stopAtMs = -1;       // "STOP" pressed then
    std::int64_t causedHalfEnd = -1;  // the end of an ON half whose stops are expected
};

// Something that may stop an engine (1..6), or every engine (0).
struct Cause {
    std::int64_t ms;
    int engine;
    std::string what;
};

// An alarm the driver brought about and waits to see reported.
struct Expected {
    AlarmKind kind;
    std::int64_t injectedMs;
    std::int64_t dueMs;            // reported by then
    std::int64_t reportedMs = -1;  // when its report came
};

struct World {
    explicit World(const SoakOptions& options);

    std::int64_t now() const { return rig.scheduler.now(); }
    Engine& engine(int n) { return engines[static_cast<std::size_t>(n - 1)]; }
    // The board's own phase.
    bool lit(int n) { return cabinet.fadec(n).phase() == kPhaseLit; }
    // Every board lit, and shown so.
    bool allLit();
    bool lineFaultAnywhere();

    // One event of the run: in the trace, and on the log.
    void event(const std::string& what);
    // A broken rule.
    void fail(const std::string& rule, const std::string& what);
    // `action` at the first step `ms` from now.
    void later(std::int64_t ms, std::function<void()> action) {
        undo.push_back({now() + ms, std::move(action)});
    }
    void cause(int n, const std::string& what) { causes.push_back({now(), n, what}); }
    // What the user asked of engine n (0: every engine): a start may follow,
    // or not; a stop also ends a start that waits for the test box.
    void allowStart(int n);
    void forbidStart(int n, const std::string& what);
    // START All again in `fromMinutes`..10 minutes, once the alarms are quiet.
    void restartLater(int fromMinutes) {
        restartWanted = true;
        restartAtMs = now() + random.uniform(fromMinutes, 10) * kMinute;
    }
    // Every message box open, answered with its first button.
    void answerBoxes();

    SoakOptions options;
    Random random;
    test::Rig rig;
    sim::DemoCabinet cabinet;
    SoakReport report;
    TraceHash trace;

    std::array<Engine, kLeCount> engines{};
    std::deque<Cause> causes;
    struct Undo {
        std::int64_t ms;
        std::function<void()> action;
    };
    std::deque<Undo> undo;
    TestBox box;
    std::optional<Expected> expected;
    std::int64_t lastStartOrderMs = -1;  // any engine's: the alarm latches are clear after it
    std::int64_t lastAlarmMs = -1;
    std::int64_t lastInsertMs = -1;      // characters last added to a frame
    std::int64_t stopAlarmArmedMs = -1;  // -1: not armed
    std::int64_t settledFrom = 0;        // every line judged from then on
    std::int64_t quitMs = -1;
    bool restartWanted = false;
    std::int64_t restartAtMs = 0;
};

// What a part reaches of the world, under the names the parts use.
class Part {
protected:
    explicit Part(World& world) : w_(world), rig_(world.rig), cabinet_(world.cabinet) {}

    std::int64_t now() const { return w_.now(); }
    Engine& engine(int n) { return w_.engine(n); }
    bool lit(int n) { return w_.lit(n); }
    void event(const std::string& what) { w_.event(what); }
    void fail(const std::string& rule, const std::string& what) { w_.fail(rule, what); }
    void later(std::int64_t ms, std::function<void()> action) { w_.later(ms, std::move(action)); }
    void cause(int n, const std::string& what) { w_.cause(n, what); }
    int uniform(int lo, int hi) { return w_.random.uniform(lo, hi); }
    bool chance(int percent) { return w_.random.chance(percent); }

    World& w_;
    test::Rig& rig_;
    sim::DemoCabinet& cabinet_;
};

}  // namespace lec::soak

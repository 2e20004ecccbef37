// The soak: the program on virtual time for hours or days, its FADECs and
// their lines misbehaving and an operator at work, with the program's rules
// checked as it goes (see soak_driver.h).
#include "soak/soak_driver.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/main_window.h"
#include "core/protocol.h"
#include "core/slots.h"
#include "core/software_settings.h"
#include "platform/text_file.h"
#include "records/datalogger.h"
#include "simulator/demo_cabinet.h"
#include "support/rig.h"

namespace lec::soak {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;

// The installation: every alarm window watches something the faults reach.
constexpr int kLfcMin = 10;  // lit lamps read about 90, and rise there from 20
constexpr int kLfcMax = 200;
constexpr int kQthThreshold = 30;  // AD1-0 reads 120 at the start power, 60 at the lowest set
constexpr int kShtLevel = 65;      // the holder sits near 41 °C; the FADEC's own limit is 60
constexpr int kWatchedLe = 1;      // by the QTH and SHT windows, and the FADEC SHT check

// How long after a line fault, a reopening of the ports or a start of the
// link the exchange on that line is judged again.
constexpr std::int64_t kSettleMs = 10 * kSecond;
// A stop order reaches an engine within this time of its cause: the stop-all
// pass takes one engine a second.
constexpr std::int64_t kCauseReachMs = 8 * kSecond;
// A status frame of 160 characters is on the PC's side after 84 ms (at
// 19200 baud), the answer leaves 30 ms later and its 34 bytes take 18 ms:
// the board has it 132 ms after it began to send. The PC's send timer keeps
// ticking after a frame that asked for nothing, so the answer to the next
// frame may leave at that timer's next tick, up to 30 ms earlier.
constexpr std::int64_t kAnswerMs = 132;
constexpr std::int64_t kSendTickMs = 30;
// An alarm's stop orders have reached all six engines this long after its report.
constexpr std::int64_t kStopAllWithinMs = 10 * kSecond;
// An alarm is reported within this time of a frame that shows its condition:
// the windows judge every 100 or 200 ms and an engine reports on its next
// frame, which a split line may hold back a little.
constexpr std::int64_t kConditionReachMs = 2 * kSecond;
// How often the frames each board sent are looked at (it sends one every 200 ms).
constexpr int kFrameWatchMs = 50;
constexpr int kMaxShtRow = 28;  // the FADEC's own holder limit, taken modulo 100 at a start
// A command frame is built this long at most before the board takes it (34
// bytes at 19200 baud, with room to spare): an order given later than that
// reaches the board in the next frame.
constexpr std::int64_t kInFlightMs = 50;
// The power set-points a lamp may be given.
constexpr int kPowerMin = 30;
constexpr int kPowerMax = 130;
constexpr std::size_t kHeapSlack = std::size_t{1} << 20;

std::string clockText(std::int64_t ms) {
    char text[32];
    const std::int64_t s = ms / kSecond;
    std::snprintf(text, sizeof text, "%lldd%02lld:%02lld:%02lld", static_cast<long long>(s / 86400),
                  static_cast<long long>(s / 3600 % 24), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return text;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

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

std::optional<AlarmKind> alarmOf(std::string_view message) {
    if (endsWith(message, "  Alarm LFC ")) {
        return AlarmKind::Lfc;
    }
    if (endsWith(message, "  QTH-Alarm Lamp ")) {
        return AlarmKind::Qth;
    }
    if (endsWith(message, "  Alarm SHT (FADEC) ") || contains(message, "  Alarm SHT (PC) to ")) {
        return AlarmKind::Sht;
    }
    if (endsWith(message, "  Stop Alarm (Actived)")) {
        return AlarmKind::Stop;
    }
    return std::nullopt;
}

const char* alarmName(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Lfc:
            return "LFC";
        case AlarmKind::Qth:
            return "QTH";
        case AlarmKind::Sht:
            return "SHT";
        case AlarmKind::Stop:
            return "Stop Alarm";
    }
    return "?";
}

// The message part of an activity record: what follows the code.
std::string_view messageOf(std::string_view record) {
    // "  <time>    <date>    <code>    <message>"
    std::size_t at = 0;
    for (int gap = 0; gap < 3; ++gap) {
        at = record.find("    ", at);
        if (at == std::string_view::npos) {
            return {};
        }
        at += 4;
    }
    return record.substr(at);
}

std::vector<std::string> layLines(const std::vector<std::string>& first, std::size_t total) {
    std::vector<std::string> lines = first;
    lines.resize(total, "0");
    return lines;
}

test::Rig::Options installation() {
    SoftwareSettings settings;
    settings.LeActivated.fill(1);
    settings.QthOption = 1;
    settings.ShtSupervisedLe = kWatchedLe - 1;
    test::Rig::Options options;
    options.prepare = [](const std::string& folder) {
        const auto lay = [&](const char* name, const std::vector<std::string>& lines) {
            if (!textfile::writeLines(textfile::join(folder, name), lines)) {
                throw std::runtime_error(std::string("cannot lay ") + name);
            }
        };
        lay("Consigne.ini", {std::to_string(kQthThreshold)});
        // LE-1 watched, channel AD1-0 ticked.
        lay("StatusHalogen.ini", layLines({"1", "0", "0", "0", "0", "0", "1"}, 18));
        lay("SHTConsigne.ini", {std::to_string(kShtLevel)});
        // LE-1 watched, its SHT sensor.
        lay("SHTPCStatusHal.ini",
            layLines({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}, 20));
        lay("ConsSliderLCF.ini",
            {std::to_string(kLfcMin), std::to_string(kLfcMax), "1", "1", "1", "1", "1", "1", "0"});
    };
    return test::withSettings(settings, std::move(options));
}

class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : options_(options),
          random_(options.seed),
          rig_(installation()),
          cabinet_(rig_.scheduler, rig_.serial,
                   sim::DemoCabinet::Options{static_cast<std::uint32_t>(random_()), false}) {}

    SoakReport run();

private:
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
    // The start-up test box as the driver answered it.
    struct TestBox {
        int choice = 0;            // 0 no answer yet, 1 "normal" or "cyclic-test", 2 "STOP"
        std::vector<int> waiting;  // Start clicks waiting for the first answer
        std::array<bool, kLeCount> members{};  // every engine whose Start cell was clicked
        std::int64_t answerAtMs = -1;          // the first answer is given then
        std::int64_t cyclicFromMs = -1;        // "cyclic-test" pressed then; -1: none runs
        int halfMinutes = 10;
        std::int64_t stopAtMs = -1;       // "STOP" pressed then
        std::int64_t causedHalfEnd = -1;  // the end of an ON half whose stops are expected
    };
    struct Cause {
        std::int64_t ms;
        int engine;  // 1..6, or 0: every engine
        std::string what;
    };
    // An alarm the driver brought about and waits to see reported.
    struct Expected {
        AlarmKind kind;
        std::int64_t injectedMs;
        std::int64_t dueMs;            // reported by then
        std::int64_t reportedMs = -1;  // when its report came
    };
    struct Undo {
        std::int64_t ms;
        std::function<void()> action;
    };

    // --- Set-up and the run ---
    void setUp();
    void step();
    void hourly();
    void archivePictures();
    void finish();

    // --- Events ---
    void event(const std::string& what);
    void fail(const std::string& rule, const std::string& what);
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::int64_t exponentialMs(std::int64_t meanMs) {
        return 1 + static_cast<std::int64_t>(
                       std::exponential_distribution<double>(1.0 / double(meanMs))(random_));
    }
    void later(std::int64_t ms, std::function<void()> action) {
        undo_.push_back({now() + ms, std::move(action)});
    }

    void injectFault();
    bool injectAlarmFault();
    void lineFault(int n);
    void operatorAction();

    // --- What a user does ---
    void cause(int engine, const std::string& what) { causes_.push_back({now(), engine, what}); }
    void allowStart(int engine);                            // 0: every engine
    void forbidStart(int engine, const std::string& what);  // 0: every engine
    void stopOne(int n);
    void startOne(int n);
    void clickStart(int n);
    void startThenStop(int n);
    void startAllThenStopAll();
    void cyclicTest(int n);
    void testBoxStep();
    void answerTestBox(bool cyclic);
    void pressTestBoxStop();
    bool cyclicRunning();
    void damageSetPoints();
    void setPoint(int n);
    void startAll();
    void stopAll();
    void portWindowOk();
    void settingsChange();
    void parameterReadWrite(int n);
    void qthOnIfOff();
    void armStopAlarm();
    void answerBoxes();
    bool reachable(const std::string& address);
    std::string shownCell(const char* array);
    std::string shownChart();
    void chartTimeBase(int entry);

    // --- Observations ---
    void watchFrames();
    void frameSent(int n, std::string_view frame);
    bool seen(int n, const std::function<bool(const Sent&)>& condition);
    std::optional<std::string> missingCondition(AlarmKind kind, std::string_view message);
    void commandTaken(int n, const sim::FadecModel::CommandTaken& c);
    void recordWritten(const std::string& record, bool written);
    void checkExpectations();
    void checkActivityLog();
    void checkDataLogger();
    void samplePass();
    void checkMemory();
    void checkQuit();

    std::int64_t now() const { return rig_.scheduler.now(); }
    Engine& engine(int n) { return engines_[static_cast<std::size_t>(n - 1)]; }
    bool lit(int n) { return cabinet_.fadec(n).phase() == kPhaseLit; }
    bool allLit() {
        for (int n = 1; n <= kLeCount; ++n) {
            if (!lit(n) || engine(n).phaseShown != kPhaseLit) {
                return false;
            }
        }
        return true;
    }
    bool lineFaultAnywhere() {
        for (int n = 1; n <= kLeCount; ++n) {
            if (engine(n).lineFaultUntil > now()) {
                return true;
            }
        }
        return false;
    }
    int phaseCell(int n) {
        const std::string& caption =
            rig_.control("Log.Label29(" + std::to_string(n - 1) + ")").caption;
        return caption.empty() ? -1 : std::atoi(caption.c_str());
    }

    SoakOptions options_;
    std::mt19937_64 random_;
    test::Rig rig_;
    sim::DemoCabinet cabinet_;
    SoakReport report_;
    TraceHash trace_;

    std::array<Engine, kLeCount> engines_{};
    std::deque<Cause> causes_;
    std::deque<Undo> undo_;
    std::optional<Expected> expected_;
    std::int64_t lastStartOrderMs_ = -1;  // any engine's: the alarm latches are clear after it
    std::int64_t lastAlarmMs_ = -1;
    std::int64_t lastInsertMs_ = -1;               // characters last added to a frame
    std::map<std::string, int> reportsThisLatch_;  // alarm record -> times since the last start
    std::int64_t stopAlarmArmedMs_ = -1;           // -1: not armed
    std::int64_t settledFrom_ = 0;                 // every line judged from then on
    std::unique_ptr<Timer> frameWatch_;
    TestBox box_;
    std::int64_t quitMs_ = -1;

    // The activity log: the records the program wrote, not yet found in the file.
    std::deque<std::string> pendingRecords_;
    std::uintmax_t histoChecked_ = 0;  // bytes of Histo.txt already compared

    // The data logger: passes with the lit engines on either side of them.
    std::uint64_t passesSeen_ = 0;
    struct Pass {
        std::uint64_t number;
        std::array<bool, kLeCount> litBefore;
        std::optional<std::array<bool, kLeCount>> litAfter;
        std::array<bool, kLeCount> unsure;
    };
    std::deque<Pass> passes_;
    std::array<bool, kLeCount> lastLit_{};
    std::array<std::uintmax_t, kLeCount> dataChecked_{};
    std::array<std::uint64_t, kLeCount> lastDataPass_{};

    std::int64_t nextFaultMs_ = 0;
    std::int64_t nextActionMs_ = 0;
    std::int64_t nextHourMs_ = kHour;
    std::int64_t nextArchiveMs_ = 10 * kMinute;
    std::int64_t fastChartsUntil_ = -1;
    bool restartWanted_ = false;
    std::int64_t restartAtMs_ = 0;
};

// --- Set-up and the run ---

void Soak::setUp() {
    frameWatch_ =
        rig_.scheduler.createTimer("SoakFrameWatch", kFrameWatchMs, [this] { watchFrames(); });
    frameWatch_->start();
    for (int n = 1; n <= kLeCount; ++n) {
        cabinet_.fadec(n).setCommandWatch(
            [this, n](const sim::FadecModel::CommandTaken& c) { commandTaken(n, c); });
    }
    rig_.program->activityLog().setWriteWatch(
        [this](const std::string& record, bool written) { recordWritten(record, written); });
    if (!rig_.connect({1, 2, 3, 4, 5, 6})) {
        fail("link", "the six engines did not synchronise after connecting");
    }
    rig_.run(3 * kSecond);

    // The data logger: CSV, a record a minute, LPC, LFC and MAT.
    rig_.click("Log.mnuCreateDataLogger");
    rig_.run(100);
    rig_.click("Datalogger.Option1(1)");
    rig_.click("Datalogger.Option2(1)");
    for (int k : {0, 1, 7}) {
        rig_.check("Datalogger.Check1(" + std::to_string(k) + ")", true);
    }
    rig_.click("Datalogger.CmdInterval(0)");
    rig_.click("Datalogger.Command1");
    rig_.set("InterCMD1.Text1", "soak");
    rig_.click("InterCMD1.CmdWrite");
    rig_.click("Datalogger.Activation");

    // The charts save each full screen.
    rig_.rightClick(shownChart());
    rig_.click("Log.mnuAutoSaveScreen");
    chartTimeBase(3);

    for (const char* entry : {"Log.mnuAlarmHalogen", "Log.mnuAlarmPlateau", "Log.mnuAlarmLFC"}) {
        rig_.click(entry);
    }
    armStopAlarm();
    if (chance(0.3)) {
        damageSetPoints();  // before any engine's first set-point of the run
    }
    startAll();
    const bool lit = rig_.runUntil(
        [&] {
            for (int n = 1; n <= kLeCount; ++n) {
                if (!this->lit(n)) {
                    return false;
                }
            }
            return true;
        },
        5 * kMinute);
    if (!lit) {
        fail("start", "START All did not light the six engines");
    }
    rig_.run(2 * kSecond);
    qthOnIfOff();
    settledFrom_ = now() + kSettleMs;
    for (int n = 1; n <= kLeCount; ++n) {
        engine(n).unanswered = cabinet_.fadec(n).framesUnanswered();
    }
    // The first of each within minutes, so that even a short run has both.
    nextFaultMs_ = now() + uniform(1, 10) * kMinute;
    nextActionMs_ = now() + uniform(1, 15) * kMinute;
}

SoakReport Soak::run() {
    const auto wallStart = std::chrono::steady_clock::now();
    try {
        setUp();
        const auto endMs = static_cast<std::int64_t>(options_.hours * double(kHour));
        while (now() < endMs && report_.failures.size() < 50) {
            rig_.run(kSecond);
            step();
        }
        finish();
    } catch (const std::exception& e) {
        fail("run", std::string("the run broke off: ") + e.what());
    }
    report_.virtualMs = now();
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report_.traceHash = trace_.value();
    return report_;
}

void Soak::step() {
    for (int n = 1; n <= kLeCount; ++n) {
        engine(n).phaseShown = phaseCell(n);
    }
    while (!undo_.empty() && undo_.front().ms <= now()) {
        auto action = std::move(undo_.front().action);
        undo_.pop_front();
        action();
    }
    std::sort(undo_.begin(), undo_.end(), [](const Undo& a, const Undo& b) { return a.ms < b.ms; });

    // Every frame with 123 on a settled line got its answer.
    for (int n = 1; n <= kLeCount; ++n) {
        Engine& e = engine(n);
        const std::uint64_t unanswered = cabinet_.fadec(n).framesUnanswered();
        const bool judged = now() >= settledFrom_ && e.lineFaultUntil <= now();
        if (unanswered != e.unanswered && judged && !e.unansweredTold) {
            e.unansweredTold = true;  // once until answers come again
            fail("answers", "LE" + std::to_string(n) + ": " +
                                std::to_string(unanswered - e.unanswered) +
                                " frame(s) with 123 went unanswered");
        }
        if (unanswered == e.unanswered && judged) {
            e.unansweredTold = false;
        }
        e.unanswered = unanswered;
    }
    while (!causes_.empty() && causes_.front().ms < now() - 10 * kMinute) {
        causes_.pop_front();
    }

    samplePass();
    answerBoxes();
    testBoxStep();
    checkExpectations();
    // Before any action that runs the program on: the data logger's records
    // are judged against the passes sampled up to now.
    if (now() >= nextHourMs_) {
        hourly();
        nextHourMs_ += kHour;
    }

    if (restartWanted_ && now() >= restartAtMs_ && !expected_) {
        restartWanted_ = false;
        startAll();
    }
    if (fastChartsUntil_ >= 0 && now() >= fastChartsUntil_) {
        fastChartsUntil_ = -1;
        chartTimeBase(3);
    }
    if (now() >= nextFaultMs_ && !expected_) {
        injectFault();
        nextFaultMs_ = now() + exponentialMs(15 * kMinute);
    }
    if (now() >= nextActionMs_ && !expected_) {
        operatorAction();
        nextActionMs_ = now() + exponentialMs(30 * kMinute);
    }
    if (now() >= nextArchiveMs_) {
        archivePictures();
        nextArchiveMs_ += 10 * kMinute;
    }
}

// --- Events ---

void Soak::event(const std::string& what) {
    trace_.add(now());
    trace_.add(what);
    if (options_.log != nullptr) {
        *options_.log << clockText(now()) << "  " << what << '\n';
    }
}

void Soak::fail(const std::string& rule, const std::string& what) {
    const std::string line = clockText(now()) + " [" + rule + "] " + what;
    report_.failures.push_back(line);
    if (options_.log != nullptr) {
        *options_.log << "FAIL " << line << '\n';
    }
}

// --- Faults ---

void Soak::injectFault() {
    ++report_.faults;
    // An alarm's condition, while the cabinet is lit, the lines are quiet and
    // the latches are clear: its report is then due.
    if (chance(0.35) && injectAlarmFault()) {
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

void Soak::lineFault(int n) {
    sim::FadecModel& fadec = cabinet_.fadec(n);
    const std::string le = "LE" + std::to_string(n);
    const int seconds = uniform(1, 40);
    Engine& e = engine(n);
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
            const int count = uniform(1, 5);
            const int at = uniform(0, 159);
            event(le + " next frame loses " + std::to_string(count) + " characters at " +
                  std::to_string(at));
            fadec.dropCharacters(count, at);
            until(kSecond);
            return;
        }
        default: {
            std::string extra(static_cast<std::size_t>(uniform(1, 5)), ' ');
            for (char& c : extra) {
                c = static_cast<char>(uniform(32, 126));
            }
            const int at = uniform(0, 160);
            event(le + " next frame carries " + std::to_string(extra.size()) +
                  " extra characters at " + std::to_string(at));
            fadec.insertCharacters(extra, at);
            lastInsertMs_ = now();
            until(kSecond);
            return;
        }
    }
}

bool Soak::injectAlarmFault() {
    const bool latchesClear = lastStartOrderMs_ > lastAlarmMs_;
    if (!allLit() || lineFaultAnywhere() || !latchesClear || now() < settledFrom_) {
        return false;
    }
    const int seconds = uniform(2, 20);
    const std::int64_t ms = seconds * kSecond;
    switch (uniform(0, 2)) {
        case 0: {
            const int n = uniform(1, kLeCount);
            const int value = chance(0.5) ? uniform(0, kLfcMin - 1) : uniform(kLfcMax + 1, 254);
            event("LE" + std::to_string(n) + " LFC reads " + std::to_string(value) + " for " +
                  std::to_string(seconds) + " s");
            cabinet_.fadec(n).force(slot::kLfc, value);
            later(ms, [this, n] { cabinet_.fadec(n).release(slot::kLfc); });
            expected_ = Expected{AlarmKind::Lfc, now(), now() + 2 * kSecond};
            break;
        }
        case 1: {
            if (rig_.program->channels().le[at(kWatchedLe - 1)].LeQthCommand != 1) {
                return false;
            }
            // Past the 3 s of arming the alarm is due.
            const int value = uniform(0, kQthThreshold - 1);
            const std::int64_t qthMs = std::max<std::int64_t>(ms, 5 * kSecond);
            event("LE1 AD1-0 reads " + std::to_string(value) + " for " +
                  std::to_string(qthMs / kSecond) + " s");
            cabinet_.fadec(kWatchedLe).force(slot::kVis, value);
            later(qthMs, [this] { cabinet_.fadec(kWatchedLe).release(slot::kVis); });
            expected_ = Expected{AlarmKind::Qth, now(), now() + 4 * kSecond};
            break;
        }
        default: {
            const int value = uniform(kShtLevel + 1, 120);
            event("LE1 SHT reads " + std::to_string(value) + " for " + std::to_string(seconds) +
                  " s");
            cabinet_.fadec(kWatchedLe).force(slot::kShtTemp, value);
            later(ms, [this] { cabinet_.fadec(kWatchedLe).release(slot::kShtTemp); });
            expected_ = Expected{AlarmKind::Sht, now(), now() + 2 * kSecond};
            break;
        }
    }
    ++report_.alarmsExpected;
    return true;
}

// --- The operator ---

void Soak::operatorAction() {
    ++report_.operatorActions;
    const int n = uniform(1, kLeCount);
    switch (uniform(0, 12)) {
        case 0:
            stopOne(n);
            return;
        case 9:
            startThenStop(n);
            return;
        case 10:
            startAllThenStopAll();
            return;
        case 11:
            damageSetPoints();
            return;
        case 12:
            cyclicTest(n);
            return;
        case 8:
            setPoint(n);
            return;
        case 1:
            startOne(n);
            return;
        case 2:
            stopAll();
            restartWanted_ = true;
            restartAtMs_ = now() + uniform(2, 10) * kMinute;
            return;
        case 3:
            startAll();
            return;
        case 4:
            portWindowOk();
            return;
        case 5:
            settingsChange();
            return;
        case 6:
            parameterReadWrite(n);
            return;
        default:
            // The charts on the fast time base for an hour or three.
            chartTimeBase(0);
            fastChartsUntil_ = now() + uniform(1, 3) * kHour;
            return;
    }
}

void Soak::allowStart(int engine) {
    for (int n = 1; n <= kLeCount; ++n) {
        if (engine == 0 || engine == n) {
            this->engine(n).startAllowed = true;
        }
    }
}

// A stop also ends a start that still waits for the test box's first answer.
void Soak::forbidStart(int engine, const std::string& what) {
    for (int n = 1; n <= kLeCount; ++n) {
        if (engine == 0 || engine == n) {
            Engine& e = this->engine(n);
            e.startAllowed = false;
            e.forbiddenMs = now();
            e.forbiddenBy = what;
        }
    }
    auto& waiting = box_.waiting;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](int n) { return engine == 0 || engine == n; }),
                  waiting.end());
}

void Soak::stopOne(int n) {
    const std::string i = std::to_string(n - 1);
    event("operator: Stop LE" + std::to_string(n));
    cause(n, "Stop clicked");
    forbidStart(n, "Stop clicked on LE" + std::to_string(n));
    const bool stopAlarmDue = stopAlarmArmedMs_ >= 0 && now() - stopAlarmArmedMs_ > 21 * kSecond &&
                              engine(n).phaseShown == kPhaseLit;
    rig_.click("Log.Label26(" + i + ")");
    rig_.click("Log.Label28(" + i + ")");
    if (stopAlarmDue) {
        expected_ = Expected{AlarmKind::Stop, now(), now() + 2 * kSecond};
        ++report_.alarmsExpected;
    } else {
        restartWanted_ = true;
        restartAtMs_ = now() + uniform(2, 10) * kMinute;
    }
}

// A new light power for one lit engine, through the LE Power slider and
// "Single LE"; kept where the LFC stays inside its window.
void Soak::setPoint(int n) {
    const std::string i = std::to_string(n - 1);
    rig_.click("Log.Label26(" + i + ")");
    if (!reachable("Log.VScroll1") || !reachable("Log.PWIndividuel")) {
        return;
    }
    const int power = uniform(40, 110);
    event("operator: LE" + std::to_string(n) + " light power " + std::to_string(power * 10));
    rig_.set("Log.VScroll1", std::to_string(power));
    rig_.click("Log.PWIndividuel");
}

void Soak::startOne(int n) {
    if (engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n));
    clickStart(n);
    if (box_.answerAtMs >= 0 || !reachable("BoiteStartTest.CmdNormal")) {
        return;  // an answer is planned, or a cyclic test runs
    }
    if (box_.choice == 0 && chance(0.5)) {
        // The first answer of the run takes its time; the operator may think
        // better of the start meanwhile.
        const std::int64_t wait = uniform(5, 600) * kSecond;
        box_.answerAtMs = now() + wait;
        event("operator: the test box waits " + std::to_string(wait / kSecond) + " s");
        if (chance(0.6)) {
            later(uniform(1000, static_cast<int>(wait) - 1), [this, n] { stopOne(n); });
        }
        return;
    }
    answerTestBox(false);
}

// A Start cell clicked: the engine is a member of every cyclic test from now
// on, and its start is the user's when the box's answer lets it go ahead.
void Soak::clickStart(int n) {
    const std::string i = std::to_string(n - 1);
    rig_.click("Log.Label26(" + i + ")");
    rig_.click("Log.Label27(" + i + ")");
    box_.members[at(n - 1)] = true;
    // Refused after a "STOP" answer, the click still tells what the user
    // wants of the next answer.
    if (box_.choice == 1) {
        allowStart(n);
    } else {
        box_.waiting.push_back(n);
    }
    if (box_.causedHalfEnd > now()) {
        cause(n, "cyclic test OFF half");
    }
}

// "normal", or "cyclic-test" on short or long halves.
void Soak::answerTestBox(bool cyclic) {
    box_.answerAtMs = -1;
    if (!reachable("BoiteStartTest.CmdNormal")) {
        return;
    }
    if (!cyclic) {
        event("operator: test box normal");
        rig_.click("BoiteStartTest.CmdNormal");
    } else {
        const bool shortHalves = chance(0.8);
        event(std::string("operator: test box cyclic-test, ") +
              (shortHalves ? "10 min." : "20 min."));
        rig_.click(shortHalves ? "BoiteStartTest.Option2" : "BoiteStartTest.Option1");
        rig_.click("BoiteStartTest.CmdCyclic");
        box_.halfMinutes = shortHalves ? 5 : 10;
        box_.cyclicFromMs = now();
        box_.causedHalfEnd = -1;
        box_.stopAtMs = now() + uniform(15, 240) * kMinute;
    }
    box_.choice = 1;
    for (const int n : box_.waiting) {
        allowStart(n);
    }
    box_.waiting.clear();
}

void Soak::pressTestBoxStop() {
    box_.stopAtMs = -1;
    box_.cyclicFromMs = -1;
    if (!reachable("BoiteStartTest.CmdStop")) {
        return;
    }
    event("operator: test box STOP");
    cause(0, "test box STOP");
    rig_.click("BoiteStartTest.CmdStop");
    box_.choice = 2;
    forbidStart(0, "the test box's STOP");
    restartWanted_ = true;
    restartAtMs_ = now() + uniform(2, 10) * kMinute;
}

bool Soak::cyclicRunning() {
    return box_.cyclicFromMs >= 0 && rig_.form("BoiteStartTest").visible &&
           !rig_.control("BoiteStartTest.CmdCyclic").enabled;
}

// The test box's planned answers, and the stops its cyclic test gives at the
// end of each ON half (counted from the press, one minute tick at a time).
void Soak::testBoxStep() {
    if (box_.answerAtMs >= 0 && now() >= box_.answerAtMs) {
        answerTestBox(chance(0.5));
    }
    if (box_.stopAtMs >= 0 && now() >= box_.stopAtMs) {
        pressTestBoxStop();
    }
    if (!cyclicRunning()) {
        return;
    }
    const std::int64_t half = box_.halfMinutes * kMinute;
    const std::int64_t halves = (now() - box_.cyclicFromMs) / half + 1;
    const std::int64_t end = box_.cyclicFromMs + halves * half;
    if (halves % 2 == 1 && end - now() <= 3 * kSecond && box_.causedHalfEnd != end) {
        box_.causedHalfEnd = end;
        for (int n = 1; n <= kLeCount; ++n) {
            if (box_.members[at(n - 1)]) {
                cause(n, "cyclic test OFF half");
            }
        }
    }
}

// A cyclic test begun from an engine that is off.
void Soak::cyclicTest(int n) {
    if (cyclicRunning() || box_.answerAtMs >= 0 || engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n) + " for a cyclic test");
    clickStart(n);
    answerTestBox(true);
}

// A start stopped while it waits for its parameter read.
void Soak::startThenStop(int n) {
    if (box_.choice != 1 || box_.answerAtMs >= 0 || engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n) + ", then Stop at once");
    clickStart(n);
    if (reachable("BoiteStartTest.CmdNormal")) {
        answerTestBox(false);
    }
    rig_.run(uniform(50, 2600));
    answerBoxes();
    stopOne(n);
}

// STOP All while START All's pass reads the engines' parameters.
void Soak::startAllThenStopAll() {
    startAll();
    rig_.run(uniform(300, 8000));
    answerBoxes();
    stopAll();
    restartWanted_ = true;
    restartAtMs_ = now() + uniform(2, 10) * kMinute;
}

// ConsignePW.ini as a hand or a full disk leaves it: gone, cut short or with
// a line that is no number; mended later, or not.
void Soak::damageSetPoints() {
    const std::string path = rig_.path("ConsignePW.ini");
    std::vector<std::string> lines(kLeCount, "80");
    switch (uniform(0, 2)) {
        case 0: {
            event("operator: ConsignePW.ini removed");
            std::error_code ec;
            fs::remove(path, ec);
            break;
        }
        case 1:
            lines.resize(static_cast<std::size_t>(uniform(0, kLeCount - 1)));
            event("operator: ConsignePW.ini cut to " + std::to_string(lines.size()) + " lines");
            textfile::writeLines(path, lines);
            break;
        default: {
            static constexpr const char* kGarbage[] = {"", "abc", "7O", "1e9", " - "};
            const int line = uniform(0, kLeCount - 1);
            lines[at(line)] = kGarbage[uniform(0, 4)];
            event("operator: ConsignePW.ini line " + std::to_string(line + 1) + " reads \"" +
                  lines[at(line)] + "\"");
            textfile::writeLines(path, lines);
            break;
        }
    }
    if (chance(0.7)) {
        later(uniform(5, 120) * kMinute, [this, path] {
            event("operator: ConsignePW.ini mended");
            textfile::writeLines(path, std::vector<std::string>(kLeCount, "60"));
        });
    }
}

void Soak::startAll() {
    event("operator: START All");
    answerBoxes();
    rig_.rightClick(shownCell("Label27"));
    rig_.answer(BoxButton::Yes);
    allowStart(0);
    later(3 * kMinute, [this] { qthOnIfOff(); });
    later(3 * kMinute, [this] { armStopAlarm(); });
}

void Soak::stopAll() {
    event("operator: STOP All");
    cause(0, "STOP All");
    answerBoxes();
    rig_.rightClick(shownCell("Label28"));
    rig_.answer(BoxButton::Yes);
    forbidStart(0, "STOP All");
}

void Soak::portWindowOk() {
    event("operator: port window OK");
    rig_.click("Log.ActiveDesactiveRS232");
    rig_.click("ConfigurationRS232.Command1");
    settledFrom_ = now() + kSettleMs;
}

void Soak::settingsChange() {
    const std::string name = "Soak lab " + std::to_string(uniform(1, 99));
    event("operator: customer name " + name);
    rig_.click("Log.mnuParameterVB");
    rig_.set("ParamLogicielVB.Text2", name);
    rig_.close("ParamLogicielVB");
}

void Soak::parameterReadWrite(int n) {
    if (engine(n).phaseShown != kPhaseOff || cabinet_.fadec(n).phase() != kPhaseOff) {
        return;
    }
    const std::string i = std::to_string(n - 1);
    event("operator: LE" + std::to_string(n) + " parameters read and written back");
    rig_.click("Log.Label26(" + i + ")");
    if (!reachable("Log.mnuFadecParameters")) {
        return;
    }
    rig_.click("Log.mnuFadecParameters");
    rig_.run(300);
    for (const char* button : {"FadecParameters.ReadConfig", "FadecParameters.WriteConfig"}) {
        if (reachable(button)) {
            rig_.click(button);
            rig_.run(5 * kSecond);
            answerBoxes();
        }
    }
    if (reachable("FadecParameters.CDMQuitter")) {
        rig_.click("FadecParameters.CDMQuitter");
    }
}

// The Start or Stop cell (`array`) the LE table shows: the selected
// engine's; LE-1's, selected first, when none is.
std::string Soak::shownCell(const char* array) {
    for (int i = 0; i < kLeCount; ++i) {
        const std::string address = std::string("Log.") + array + "(" + std::to_string(i) + ")";
        if (reachable(address)) {
            return address;
        }
    }
    rig_.click("Log.Label26(0)");
    return std::string("Log.") + array + "(0)";
}

// The chart the main window shows (the selected engine's); one time base
// and one Auto-Save serve all six.
std::string Soak::shownChart() {
    for (const char* chart : kChartPictures) {
        if (reachable(std::string("Log.") + chart)) {
            return std::string("Log.") + chart;
        }
    }
    rig_.click("Log.Label26(0)");
    return std::string("Log.") + kChartPictures[0];
}

// What the operator can click now (a shown window, a control shown and
// enabled in shown containers).
bool Soak::reachable(const std::string& address) {
    const forms::Control& c = rig_.control(address);
    bool can = c.form().visible;
    for (const forms::Control* k = &c; k != nullptr && can; k = k->container) {
        can = k->visible && k->enabled;
    }
    return can;
}

void Soak::qthOnIfOff() {
    if (rig_.program->channels().le[at(kWatchedLe - 1)].LeQthCommand == 0 && lit(kWatchedLe) &&
        reachable("Log.ComQTH")) {
        event("operator: QTH lamps on");
        rig_.click("Log.ComQTH");
    }
}

// Once it has reported, the stop alarm is off until it is switched off and
// on again.
void Soak::armStopAlarm() {
    if (stopAlarmArmedMs_ >= 0) {
        return;
    }
    auto& entry = rig_.control("Log.mnuStopAlarm");
    event("operator: Stop Alarm armed");
    if (entry.checked != 0) {
        rig_.click("Log.mnuStopAlarm");
    }
    rig_.click("Log.mnuStopAlarm");
    stopAlarmArmedMs_ = now();
}

void Soak::answerBoxes() {
    while (!rig_.dialogs.openBoxes().empty()) {
        const Box& box = rig_.dialogs.openBoxes().front();
        trace_.add(box.text);
        rig_.answer(box.buttons.empty() ? BoxButton::Ok : box.buttons.front());
    }
}

void Soak::chartTimeBase(int entry) {
    event("operator: chart time base " + std::to_string(entry));
    rig_.rightClick(shownChart());
    rig_.click("Log.mnuTimeBase(" + std::to_string(entry) + ")");
}

// --- Observations ---

// Each frame a board sends, as it leaves: the program reads it a little
// later, so what it saw of an engine is always among these.
void Soak::watchFrames() {
    for (int n = 1; n <= kLeCount; ++n) {
        const sim::FadecModel& fadec = cabinet_.fadec(n);
        Engine& e = engine(n);
        if (fadec.statusFramesSent() != e.framesSent) {
            e.framesSent = fadec.statusFramesSent();
            frameSent(n, fadec.lastStatusFrame());
        }
    }
}

void Soak::frameSent(int n, std::string_view frame) {
    // A frame shortened on its cable is dropped by the program; a lengthened
    // one is read shifted, which the alarm check counts apart.
    engine(n).lastFrameReadable = frame.size() == std::size_t{kStatusFields} * 5;
    if (!engine(n).lastFrameReadable) {
        return;
    }
    // A field the program can read: a number that fits its byte.
    const auto field = [&](int k) -> std::optional<int> {
        std::string_view text = frame.substr(static_cast<std::size_t>(k) * 5, 5);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        if (text.empty() || text.size() > 3 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::atoi(std::string(text).c_str());
        return value <= 255 ? std::optional<int>(value) : std::nullopt;
    };
    const auto bank = field(slot::kBankIndex);
    if (!bank || *bank == kParameterFrame) {
        return;  // the table, not the engine's state
    }
    Engine& e = engine(n);
    Sent s = e.sent.empty() ? Sent{} : e.sent.back();
    s.ms = now();
    const auto keep = [&](int& value, int k) {
        if (const auto v = field(k)) {
            value = *v;
        }
    };
    keep(s.phase, slot::kPhase);
    keep(s.sht, slot::kShtTemp);
    if (field(slot::kFrameMode) != kCounterFrame) {  // a counter frame carries no measurements
        keep(s.lfc, slot::kLfc);
        keep(s.vis, slot::kVis);
    }
    e.sent.push_back(s);
    while (e.sent.size() > 2 && e.sent[1].ms < now() - kConditionReachMs) {
        e.sent.pop_front();
    }
}

// Whether the program may have seen `condition` of LE n within the reach of
// an alarm: in a frame sent in that time, or in the last one before it.
bool Soak::seen(int n, const std::function<bool(const Sent&)>& condition) {
    const auto& sent = engine(n).sent;
    for (auto s = sent.rbegin(); s != sent.rend(); ++s) {
        if (condition(*s)) {
            return true;
        }
        if (s->ms < now() - kConditionReachMs) {
            break;
        }
    }
    return false;
}

// What a report lacks: nullopt when a condition of its kind was there.
std::optional<std::string> Soak::missingCondition(AlarmKind kind, std::string_view message) {
    const int reporter = message.size() > 2 && message.substr(0, 2) == "LE" ? message[2] - '0' : 0;
    const auto litPhase = [](const Sent& s) { return s.phase == kPhaseLit; };
    if (reporter >= 1 && reporter <= kLeCount && !seen(reporter, litPhase)) {
        return "LE" + std::to_string(reporter) + " was not lit";
    }
    const auto holder = [](const Sent& s) { return s.sht == kNoSensor ? 0 : s.sht; };
    switch (kind) {
        case AlarmKind::Lfc: {
            // One flag for the cabinet: any watched lit engine out of the window.
            for (int n = 1; n <= kLeCount; ++n) {
                if (seen(n, [](const Sent& s) {
                        return s.phase == kPhaseLit && s.lfc >= 0 &&
                               (s.lfc < kLfcMin || s.lfc > kLfcMax);
                    })) {
                    return std::nullopt;
                }
            }
            return "no lit engine read LFC outside " + std::to_string(kLfcMin) + ".." +
                   std::to_string(kLfcMax);
        }
        case AlarmKind::Qth:
            if (seen(kWatchedLe, [](const Sent& s) {
                    return s.phase == kPhaseLit && s.vis >= 0 && s.vis < kQthThreshold;
                })) {
                return std::nullopt;
            }
            return "LE" + std::to_string(kWatchedLe) + " lit read AD1-0 at " +
                   std::to_string(kQthThreshold) + " or more";
        case AlarmKind::Sht: {
            const bool fadecSide = contains(message, "(FADEC)");
            const int limit =
                fadecSide ? cabinet_.fadec(kWatchedLe).parameters()[kMaxShtRow] % 100 : kShtLevel;
            if (seen(kWatchedLe, [&](const Sent& s) {
                    return s.phase == kPhaseLit && s.sht >= 0 && holder(s) > limit;
                })) {
                return std::nullopt;
            }
            return "LE" + std::to_string(kWatchedLe) + " lit read SHT at " + std::to_string(limit) +
                   " or less";
        }
        case AlarmKind::Stop: {
            // A stop of that engine, or of all, while it was lit: a stop-all
            // pass reaches it up to six seconds after its cause, and the
            // watch sees it at its next second.
            const bool stopped = std::any_of(causes_.begin(), causes_.end(), [&](const Cause& k) {
                return k.ms >= now() - kCauseReachMs - kSecond && k.what != message &&
                       (k.engine == 0 || k.engine == reporter);
            });
            if (stopped) {
                return std::nullopt;
            }
            return "no stop of it";
        }
    }
    return std::nullopt;
}

void Soak::commandTaken(int n, const sim::FadecModel::CommandTaken& c) {
    if (quitMs_ >= 0) {
        // A frame written before Quit may still be on its cable.
        if (now() - quitMs_ > kInFlightMs) {
            fail("quit", "LE" + std::to_string(n) + " took a command frame " +
                             std::to_string(now() - quitMs_) + " ms after Quit");
        }
        return;
    }
    trace_.add(std::string_view(reinterpret_cast<const char*>(c.frame.data()), c.frame.size()));
    Engine& e = engine(n);
    // A parameter write is the table itself: its slot 2 is no order.
    const bool write = c.frame[slot::kBankIndex] == kTransferWrite;
    const int order = write ? e.lastOrder : c.frame[slot::kStartStop];
    const std::string le = "LE" + std::to_string(n);
    if (order != e.lastOrder && (order == kOrderStart || order == kOrderStop)) {
        event(le + (order == kOrderStart ? " takes a start order" : " takes a stop order"));
    }
    if (order == kOrderStop && e.lastOrder != kOrderStop) {
        ++report_.stopOrders;
        const std::int64_t from = e.lastNonStopFrameMs - kCauseReachMs;
        const bool caused = std::any_of(causes_.begin(), causes_.end(), [&](const Cause& k) {
            return k.ms >= from && (k.engine == 0 || k.engine == n);
        });
        if (!caused) {
            fail("stops", le + " was given a stop order with no user action, alarm, FADEC stop "
                               "or error behind it");
        }
    }
    if (order == kOrderStart && e.lastOrder != kOrderStart) {
        lastStartOrderMs_ = now();
        reportsThisLatch_.clear();
        // The order was given after the board's previous frame was built:
        // judged only when the start was forbidden from before that.
        if (!e.startAllowed && e.lastTakenMs >= 0 && e.forbiddenMs <= e.lastTakenMs - kInFlightMs) {
            fail("orders", le + " was given a start order after " + e.forbiddenBy + " at " +
                               clockText(e.forbiddenMs) + ", with no user start of it since");
        }
    }
    if (order != kOrderStop) {
        e.lastNonStopFrameMs = now();
    }
    e.lastOrder = order;
    e.lastTakenMs = now();

    // Slot 4 carries the set-point while the program sees the engine lit,
    // from whichever of the board's last two frames it answers.
    if (c.answer && !write && c.sinceFrameMs >= kAnswerMs - kSendTickMs) {
        watchFrames();
        const auto& sent = e.sent;
        const bool lit = e.lastFrameReadable && sent.size() >= 2 &&
                         sent.back().phase == kPhaseLit && sent[sent.size() - 2].phase == kPhaseLit;
        const int power = c.frame[slot::kPowerPhase5];
        const bool bad = lit && (power < kPowerMin || power > kPowerMax);
        if (bad && !e.setPointTold) {
            fail("set-point",
                 le + " was sent the power set-point " + std::to_string(power) + " while lit");
        }
        e.setPointTold = bad || (e.setPointTold && !lit);  // once until a good one is sent
    }

    if (now() < settledFrom_ || e.lineFaultUntil > now()) {
        return;
    }
    if (!c.answer) {
        fail("answers", le + " took a command frame that answered no frame");
        return;
    }
    ++report_.answersChecked;
    if (c.sinceFrameMs > kAnswerMs || c.sinceFrameMs < kAnswerMs - kSendTickMs) {
        fail("answers", le + " was answered " + std::to_string(c.sinceFrameMs) +
                            " ms after its frame went out, not " + std::to_string(kAnswerMs));
    }
    if (c.sinceFrameMs != kAnswerMs) {
        ++report_.earlyAnswers;
    }
}

void Soak::recordWritten(const std::string& record, bool written) {
    trace_.add(record);
    if (!written) {
        fail("activity log", "a record could not be written: " + record);
        return;
    }
    ++report_.activityRecords;
    pendingRecords_.push_back(textfile::toCp1252(record));
    const std::string_view message = messageOf(record);
    const auto kind = alarmOf(message);
    if (!kind) {
        return;
    }
    ++report_.alarmRecords;
    lastAlarmMs_ = now();
    cause(0, std::string(message));
    forbidStart(0, "the stop-all pass of \"" + std::string(message) + "\"");
    event(std::string("report: ") + std::string(message));
    // Once per latch: a start clears the latches.
    if (++reportsThisLatch_[std::string(message)] > 1) {
        fail("alarms", "reported twice with no start in between: " + std::string(message));
    }
    // Every report has a condition behind it, whatever the driver did to
    // bring it about: judged on what the boards sent.
    if (*kind != AlarmKind::Stop && lastInsertMs_ >= 0 && now() - lastInsertMs_ <= 2 * kSecond) {
        // A frame lengthened on the cable is cut at 160 characters, before
        // its end, and read once with its fields shifted: with no checksum
        // in the frames nothing tells such a reading from a true one.
        ++report_.alarmsFromLengthenedFrames;
    } else if (const auto missing = missingCondition(*kind, message)) {
        fail("alarms", "an alarm with no condition behind it: " + std::string(message) + " (" +
                           *missing + ")");
    }
    if (*kind == AlarmKind::Stop) {
        stopAlarmArmedMs_ = -1;
    }
    if (expected_ && expected_->kind == *kind && expected_->reportedMs < 0) {
        expected_->reportedMs = now();
    }
    restartWanted_ = true;
    restartAtMs_ = now() + uniform(1, 10) * kMinute;
}

void Soak::checkExpectations() {
    if (!expected_) {
        return;
    }
    const Expected& x = *expected_;
    if (x.reportedMs < 0) {
        if (now() > x.dueMs) {
            fail("alarms", std::string(alarmName(x.kind)) + " condition since " +
                               clockText(x.injectedMs) + " was never reported");
            expected_.reset();
        }
        return;
    }
    // An engine whose line misbehaves takes its stop once it is heard again.
    for (int n = 1; n <= kLeCount; ++n) {
        if (now() < std::max(x.reportedMs, engine(n).lineFaultUntil) + kStopAllWithinMs) {
            return;
        }
    }
    for (int n = 1; n <= kLeCount; ++n) {
        if (engine(n).lastOrder != kOrderStop) {
            fail("alarms", std::string(alarmName(x.kind)) + " reported at " +
                               clockText(x.reportedMs) + " but LE" + std::to_string(n) +
                               " was not given a stop order");
        }
    }
    expected_.reset();
}

// The activity log holds each record written, in order, as whole lines.
void Soak::checkActivityLog() {
    const std::string path = rig_.path("Histo.txt");
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        if (!pendingRecords_.empty()) {
            fail("activity log", "Histo.txt is missing");
        }
        return;
    }
    const std::string bytes = textfile::readAll(path).value_or("");
    if (bytes.size() != size || size < histoChecked_) {
        fail("activity log", "Histo.txt shrank or changed under the check");
        histoChecked_ = size;
        pendingRecords_.clear();
        return;
    }
    std::string_view rest = std::string_view(bytes).substr(histoChecked_);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        if (end == std::string_view::npos) {
            fail("activity log", "Histo.txt ends in a partial line");
            break;
        }
        const std::string_view line = rest.substr(0, end);
        if (pendingRecords_.empty()) {
            fail("activity log", "Histo.txt holds a line nobody wrote: " + std::string(line));
        } else if (line != pendingRecords_.front()) {
            fail("activity log", "Histo.txt holds \"" + std::string(line) + "\" where \"" +
                                     pendingRecords_.front() + "\" was written");
            pendingRecords_.pop_front();
        } else {
            pendingRecords_.pop_front();
        }
        rest.remove_prefix(end + 2);
    }
    histoChecked_ = bytes.size();
    if (!pendingRecords_.empty()) {
        fail("activity log", std::to_string(pendingRecords_.size()) +
                                 " record(s) reported written are not in Histo.txt");
        pendingRecords_.clear();
    }
}

// At each pass of the data logger: which engines were lit (on the LE table)
// just before it, and just after.
void Soak::samplePass() {
    const std::uint64_t count = rig_.program->dataLogger().LogPassCount();
    // An engine whose line misbehaves may have a frame read with its fields
    // shifted between two looks at the table: its phase then is not known.
    std::array<bool, kLeCount> litNow{};
    std::array<bool, kLeCount> unsure{};
    for (int n = 1; n <= kLeCount; ++n) {
        litNow[at(n - 1)] = engine(n).phaseShown == kPhaseLit;
        unsure[at(n - 1)] = engine(n).lineFaultUntil > now();
    }
    for (auto& p : passes_) {
        if (!p.litAfter) {
            p.litAfter = litNow;
        }
    }
    if (count != passesSeen_) {
        // The pass counted `passesSeen_` wrote records numbered so; the
        // engines lit at the step before are those of `lastLit_`.
        for (std::uint64_t k = passesSeen_; k < count; ++k) {
            passes_.push_back({k, lastLit_, std::nullopt, unsure});
        }
        passesSeen_ = count;
    }
    lastLit_ = litNow;
}

// One record a pass for each engine lit through it; none for one that was
// not lit at all; numbers rising one pass at a time.
void Soak::checkDataLogger() {
    std::array<std::vector<std::uint64_t>, kLeCount> numbers;
    const std::string folder = rig_.path("Datalogger");
    for (int n = 1; n <= kLeCount; ++n) {
        std::string path;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (contains(name, "LE" + std::to_string(n)) && contains(name, "soak")) {
                path = entry.path().string();
            }
        }
        if (path.empty()) {
            fail("data logger", "no file for LE" + std::to_string(n));
            continue;
        }
        const std::string bytes = textfile::readAll(path).value_or("");
        auto& checked = dataChecked_[at(n - 1)];
        std::string_view rest =
            std::string_view(bytes).substr(std::min<std::size_t>(checked, bytes.size()));
        while (!rest.empty()) {
            const auto end = rest.find("\r\n");
            if (end == std::string_view::npos) {
                fail("data logger", "LE" + std::to_string(n) + "'s file ends in a partial line");
                break;
            }
            const std::string line(rest.substr(0, end));
            rest.remove_prefix(end + 2);
            checked = bytes.size() - rest.size();
            if (line.empty() || line[0] < '0' || line[0] > '9') {
                continue;  // a header block
            }
            ++report_.dataRecords;
            numbers[at(n - 1)].push_back(std::stoull(line));
        }
    }
    std::size_t complete = 0;
    for (const Pass& p : passes_) {
        if (!p.litAfter) {
            break;
        }
        ++complete;
        if (p.number == 0) {
            continue;  // the first pass writes the headers only
        }
        ++report_.dataPassesChecked;
        for (int n = 1; n <= kLeCount; ++n) {
            auto& got = numbers[at(n - 1)];
            const auto k = std::count(got.begin(), got.end(), p.number);
            const bool before = p.litBefore[at(n - 1)];
            const bool after = (*p.litAfter)[at(n - 1)];
            const std::string what = "LE" + std::to_string(n) + " pass " + std::to_string(p.number);
            if (k > 1) {
                fail("data logger", what + ": " + std::to_string(k) + " records");
            } else if (p.unsure[at(n - 1)]) {
                continue;
            } else if (before && after && k == 0) {
                fail("data logger", what + ": lit, but no record");
            } else if (!before && !after && k == 1) {
                fail("data logger", what + ": not lit, but a record");
            }
        }
    }
    passes_.erase(passes_.begin(), passes_.begin() + static_cast<std::ptrdiff_t>(complete));
    for (int n = 1; n <= kLeCount; ++n) {
        for (const std::uint64_t number : numbers[at(n - 1)]) {
            if (number <= lastDataPass_[at(n - 1)]) {
                fail("data logger", "LE" + std::to_string(n) + " record " + std::to_string(number) +
                                        " out of order");
            }
            lastDataPass_[at(n - 1)] = number;
        }
    }
}

// The pictures go to the archive every ten minutes, as a lab's would: a
// week of them is far more than a disk should hold for a test.
void Soak::archivePictures() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(rig_.path("Img"), ec)) {
        if (entry.path().extension() == ".bmp") {
            ++report_.pictures;
        }
        fs::remove(entry.path(), ec);
    }
}

void Soak::hourly() {
    checkActivityLog();
    checkDataLogger();
    const std::size_t heap = mallinfo2().uordblks;
    report_.heapByHour.push_back(heap);
    const auto& errors = rig_.control("Log.List4").items;
    event("hour " + std::to_string(report_.heapByHour.size()) + ": error list " +
          std::to_string(errors.size()) + ", stop orders " + std::to_string(report_.stopOrders) +
          ", alarms " + std::to_string(report_.alarmRecords));
    // Not in the trace: the heap's figure depends on the build and the library.
    if (options_.log != nullptr) {
        *options_.log << "            heap " << heap / 1024 << " KiB\n";
    }
}

void Soak::finish() {
    for (int n = 1; n <= kLeCount; ++n) {
        cabinet_.fadec(n).clearFaults();
    }
    rig_.run(kMinute);
    step();
    checkActivityLog();
    checkDataLogger();
    checkMemory();
    frameWatch_->stop();
    checkQuit();
}

// Flat after the first hour: each hour's heap within 1 MiB of the second
// hour's, whatever the length of the run (a leak of a few bytes a frame
// passes that in an hour); and the error list grows only with what the
// program recorded.
void Soak::checkMemory() {
    const auto& heap = report_.heapByHour;
    for (std::size_t h = 2; h < heap.size(); ++h) {
        if (heap[h] > heap[1] + kHeapSlack) {
            fail("memory", "heap " + std::to_string(heap[h] / 1024) + " KiB at hour " +
                               std::to_string(h + 1) + ", " + std::to_string(heap[1] / 1024) +
                               " KiB at hour 2");
        }
    }
    const std::size_t errors = rig_.control("Log.List4").items.size();
    if (errors > report_.activityRecords) {
        fail("memory", "the error list holds " + std::to_string(errors) + " lines for " +
                           std::to_string(report_.activityRecords) + " records");
    }
}

// After Quit the program leaves no timer of its own running.
void Soak::checkQuit() {
    rig_.click("Log.mnuQuit");
    rig_.answer(BoxButton::Yes);
    quitMs_ = now();
    rig_.run(5 * kSecond);
    for (const std::string& name : rig_.scheduler.runningTimerNames()) {
        if (name.rfind("FADEC", 0) != 0) {  // the boards run on
            fail("quit", "timer " + name + " still runs after Quit");
        }
    }
}

}  // namespace

std::string SoakReport::summary() const {
    std::ostringstream out;
    const double hours = double(virtualMs) / double(kHour);
    out << "virtual " << hours << " h in " << wallSeconds << " s wall (compression "
        << (wallSeconds > 0 ? double(virtualMs) / 1000.0 / wallSeconds : 0) << "x); faults "
        << faults << ", operator actions " << operatorActions << ", alarms expected "
        << alarmsExpected << ", alarm records " << alarmRecords << " ("
        << alarmsFromLengthenedFrames << " after a lengthened frame)"
        << ", stop orders " << stopOrders << ", answers judged " << answersChecked << " ("
        << earlyAnswers << " on the running tick)"
        << ", activity records " << activityRecords << ", data records " << dataRecords << " over "
        << dataPassesChecked << " passes, pictures " << pictures << "; heap by hour (KiB):";
    for (const std::size_t h : heapByHour) {
        out << ' ' << h / 1024;
    }
    out << "; trace " << std::hex << traceHash;
    return out.str();
}

SoakReport runSoak(const SoakOptions& options) {
    Soak soak(options);
    return soak.run();
}

}  // namespace lec::soak

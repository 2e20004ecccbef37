// The checks (see soak_checks.h).
#include "soak/soak_checks.h"

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/protocol.h"
#include "core/slots.h"
#include "platform/text_file.h"
#include "records/datalogger.h"

namespace lec::soak {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

Checks::Checks(World& world) : Part(world) {
}

Checks::~Checks() = default;

void Checks::watch() {
    frameWatch_ =
        rig_.scheduler.createTimer("SoakFrameWatch", kFrameWatchMs, [this] { watchFrames(); });
    frameWatch_->start();
    for (int n = 1; n <= kLeCount; ++n) {
        cabinet_.fadec(n).setCommandWatch(
            [this, n](const sim::FadecModel::CommandTaken& c) { commandTaken(n, c); });
    }
    rig_.program->activityLog().setWriteWatch(
        [this](const std::string& record, bool written) { recordWritten(record, written); });
}

void Checks::answers() {
    for (int n = 1; n <= kLeCount; ++n) {
        Engine& e = engine(n);
        const std::uint64_t unanswered = cabinet_.fadec(n).framesUnanswered();
        const bool judged = now() >= w_.settledFrom && e.lineFaultUntil <= now();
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
}

// Each frame a board sends, as it leaves: the program reads it a little
// later, so what it saw of an engine is always among these.
void Checks::watchFrames() {
    for (int n = 1; n <= kLeCount; ++n) {
        const sim::FadecModel& fadec = cabinet_.fadec(n);
        Engine& e = engine(n);
        if (fadec.statusFramesSent() != e.framesSent) {
            e.framesSent = fadec.statusFramesSent();
            frameSent(n, fadec.lastStatusFrame());
        }
    }
}

void Checks::frameSent(int n, std::string_view frame) {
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
bool Checks::seen(int n, const std::function<bool(const Sent&)>& condition) {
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
std::optional<std::string> Checks::missingCondition(AlarmKind kind, std::string_view message) {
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
            const bool stopped =
                std::any_of(w_.causes.begin(), w_.causes.end(), [&](const Cause& k) {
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

void Checks::commandTaken(int n, const sim::FadecModel::CommandTaken& c) {
    if (w_.quitMs >= 0) {
        // A frame written before Quit may still be on its cable.
        if (now() - w_.quitMs > kInFlightMs) {
            fail("quit", "LE" + std::to_string(n) + " took a command frame " +
                             std::to_string(now() - w_.quitMs) + " ms after Quit");
        }
        return;
    }
    w_.trace.add(std::string_view(reinterpret_cast<const char*>(c.frame.data()), c.frame.size()));
    Engine& e = engine(n);
    // A parameter write is the table itself: its slot 2 is no order.
    const bool write = c.frame[slot::kBankIndex] == kTransferWrite;
    const int order = write ? e.lastOrder : c.frame[slot::kStartStop];
    const std::string le = "LE" + std::to_string(n);
    if (order != e.lastOrder && (order == kOrderStart || order == kOrderStop)) {
        event(le + (order == kOrderStart ? " takes a start order" : " takes a stop order"));
    }
    if (order == kOrderStop && e.lastOrder != kOrderStop) {
        ++w_.report.stopOrders;
        const std::int64_t from = e.lastNonStopFrameMs - kCauseReachMs;
        const bool caused = std::any_of(w_.causes.begin(), w_.causes.end(), [&](const Cause& k) {
            return k.ms >= from && (k.engine == 0 || k.engine == n);
        });
        if (!caused) {
            fail("stops", le + " was given a stop order with no user action, alarm, FADEC stop "
                               "or error behind it");
        }
    }
    if (order == kOrderStart && e.lastOrder != kOrderStart) {
        w_.lastStartOrderMs = now();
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

    if (now() < w_.settledFrom || e.lineFaultUntil > now()) {
        return;
    }
    if (!c.answer) {
        fail("answers", le + " took a command frame that answered no frame");
        return;
    }
    ++w_.report.answersChecked;
    if (c.sinceFrameMs > kAnswerMs || c.sinceFrameMs < kAnswerMs - kSendTickMs) {
        fail("answers", le + " was answered " + std::to_string(c.sinceFrameMs) +
                            " ms after its frame went out, not " + std::to_string(kAnswerMs));
    }
    if (c.sinceFrameMs != kAnswerMs) {
        ++w_.report.earlyAnswers;
    }
}

void Checks::recordWritten(const std::string& record, bool written) {
    w_.trace.add(record);
    if (!written) {
        fail("activity log", "a record could not be written: " + record);
        return;
    }
    ++w_.report.activityRecords;
    pendingRecords_.push_back(textfile::toCp1252(record));
    const std::string_view message = messageOf(record);
    const auto kind = alarmOf(message);
    if (!kind) {
        return;
    }
    ++w_.report.alarmRecords;
    w_.lastAlarmMs = now();
    cause(0, std::string(message));
    w_.forbidStart(0, "the stop-all pass of \"" + std::string(message) + "\"");
    event(std::string("report: ") + std::string(message));
    // Once per latch: a start clears the latches.
    if (++reportsThisLatch_[std::string(message)] > 1) {
        fail("alarms", "reported twice with no start in between: " + std::string(message));
    }
    // Every report has a condition behind it, whatever the driver did to
    // bring it about: judged on what the boards sent.
    if (*kind != AlarmKind::Stop && w_.lastInsertMs >= 0 &&
        now() - w_.lastInsertMs <= 2 * kSecond) {
        // A frame lengthened on the cable is cut at 160 characters, before
        // its end, and read once with its fields shifted: with no checksum
        // in the frames nothing tells such a reading from a true one.
        ++w_.report.alarmsFromLengthenedFrames;
    } else if (const auto missing = missingCondition(*kind, message)) {
        fail("alarms", "an alarm with no condition behind it: " + std::string(message) + " (" +
                           *missing + ")");
    }
    if (*kind == AlarmKind::Stop) {
        w_.stopAlarmArmedMs = -1;
    }
    if (w_.expected && w_.expected->kind == *kind && w_.expected->reportedMs < 0) {
        w_.expected->reportedMs = now();
    }
    w_.restartLater(1);
}

void Checks::expectations() {
    if (!w_.expected) {
        return;
    }
    const Expected& x = *w_.expected;
    if (x.reportedMs < 0) {
        if (now() > x.dueMs) {
            fail("alarms", std::string(alarmName(x.kind)) + " condition since " +
                               clockText(x.injectedMs) + " was never reported");
            w_.expected.reset();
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
    w_.expected.reset();
}

// The activity log holds each record written, in order, as whole lines.
void Checks::checkActivityLog() {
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
void Checks::samplePass() {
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
void Checks::checkDataLogger() {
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
            ++w_.report.dataRecords;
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
        ++w_.report.dataPassesChecked;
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

void Checks::hourly() {
    checkActivityLog();
    checkDataLogger();
    const std::size_t heap = mallinfo2().uordblks;
    w_.report.heapByHour.push_back(heap);
    const auto& errors = rig_.control("Log.List4").items;
    event("hour " + std::to_string(w_.report.heapByHour.size()) + ": error list " +
          std::to_string(errors.size()) + ", stop orders " + std::to_string(w_.report.stopOrders) +
          ", alarms " + std::to_string(w_.report.alarmRecords));
    // Not in the trace: the heap's figure depends on the build and the library.
    if (w_.options.log != nullptr) {
        *w_.options.log << "            heap " << heap / 1024 << " KiB\n";
    }
}

void Checks::finish() {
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
void Checks::checkMemory() {
    const auto& heap = w_.report.heapByHour;
    for (std::size_t h = 2; h < heap.size(); ++h) {
        if (heap[h] > heap[1] + kHeapSlack) {
            fail("memory", "heap " + std::to_string(heap[h] / 1024) + " KiB at hour " +
                               std::to_string(h + 1) + ", " + std::to_string(heap[1] / 1024) +
                               " KiB at hour 2");
        }
    }
    const std::size_t errors = rig_.control("Log.List4").items.size();
    if (errors > w_.report.activityRecords) {
        fail("memory", "the error list holds " + std::to_string(errors) + " lines for " +
                           std::to_string(w_.report.activityRecords) + " records");
    }
}

// After Quit the program leaves no timer of its own running.
void Checks::checkQuit() {
    rig_.click("Log.mnuQuit");
    rig_.answer(BoxButton::Yes);
    w_.quitMs = now();
    rig_.run(5 * kSecond);
    for (const std::string& name : rig_.scheduler.runningTimerNames()) {
        if (name.rfind("FADEC", 0) != 0) {  // the boards run on
            fail("quit", "timer " + name + " still runs after Quit");
        }
    }
}

}  // namespace lec::soak

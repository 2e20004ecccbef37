// The soak: the program on virtual time for hours or days, its FADECs and
// their lines misbehaving and an operator at work, with the program's rules
// checked as it goes (see soak_driver.h). This file holds the world the
// parts share and the run; the parts are soak_faults, soak_operator and
// soak_checks.
#include "soak/soak_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/main_window.h"
#include "core/software_settings.h"
#include "platform/text_file.h"
#include "soak/soak_checks.h"
#include "soak/soak_faults.h"
#include "soak/soak_operator.h"
#include "soak/soak_world.h"

namespace lec::soak {

// Formats a virtual time as whole days followed by zero-padded hours, minutes and seconds; for
// example, 90061000 ms gives s = 90061, so 1 day, 25 % 24 = 1 h, 1501 % 60 = 1 min and 1 s,
// printed as "1d01:01:01".
std::string clockText(std::int64_t ms) {
    char text[32];
    const std::int64_t s = ms / kSecond;
    std::snprintf(text, sizeof text, "%lldd%02lld:%02lld:%02lld", static_cast<long long>(s / 86400),
                  static_cast<long long>(s / 3600 % 24), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return text;
}

bool endsWith(std::string_view text, std::string_view end) {
    // The size test comes first, so substr is never given a start position past the end of the
    // text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

namespace {

// Copies the given values and pads them with "0" up to total lines; with 7 values and a total of
// 18, eleven zeros are appended, and a longer list would be cut to total.
std::vector<std::string> layLines(const std::vector<std::string>& first, std::size_t total) {
    std::vector<std::string> lines = first;
    lines.resize(total, "0");
    return lines;
}

// Every LE is activated, the QTH option is on and the SHT watch is set to the zero-based index of
// kWatchedLe; prepare then lays the .ini files into the rig's folder and throws a runtime_error
// naming any file it cannot write.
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
        // The LFC limits kLfcMin and kLfcMax come first, and the injected LFC alarm values in
        // soak_faults are chosen just outside them.
        lay("ConsSliderLCF.ini",
            {std::to_string(kLfcMin), std::to_string(kLfcMax), "1", "1", "1", "1", "1", "1", "0"});
    };
    return test::withSettings(settings, std::move(options));
}

}  // namespace

// --- The world ---

World::World(const SoakOptions& soakOptions)
    : options(soakOptions),
      random(soakOptions.seed),
      rig(installation()),
      cabinet(rig.scheduler, rig.serial,
              sim::DemoCabinet::Options{static_cast<std::uint32_t>(random.next()), false}) {
}

// An engine counts only if the program holds it lit and its screen cell also shows kPhaseLit;
// phaseShown is refreshed once a virtual second in Soak::step, so it can trail the program by up
// to a second.
bool World::allLit() {
    for (int n = 1; n <= kLeCount; ++n) {
        if (!lit(n) || engine(n).phaseShown != kPhaseLit) {
            return false;
        }
    }
    return true;
}

bool World::lineFaultAnywhere() {
    for (int n = 1; n <= kLeCount; ++n) {
        // lineFaultUntil already includes the kSettleMs margin added by Faults::lineFault, so a
        // line stays counted as faulty for a while after its fault is undone.
        if (engine(n).lineFaultUntil > now()) {
            return true;
        }
    }
    return false;
}

void World::event(const std::string& what) {
    // Both the time and the text feed the trace hash, so the same words at another moment give a
    // different traceHash.
    trace.add(now());
    trace.add(what);
    if (options.log != nullptr) {
        *options.log << clockText(now()) << "  " << what << '\n';
    }
}

void World::fail(const std::string& rule, const std::string& what) {
    const std::string line = clockText(now()) + " [" + rule + "] " + what;
    // Soak::run stops stepping once 50 failures are stored.
    report.failures.push_back(line);
    if (options.log != nullptr) {
        *options.log << "FAIL " << line << '\n';
    }
}

void World::allowStart(int n) {
    for (int k = 1; k <= kLeCount; ++k) {
        // An n of 0 stands for every engine.
        if (n == 0 || n == k) {
            engine(k).startAllowed = true;
        }
    }
}

// Besides clearing the permission, this keeps the time and cause of the ban and drops the affected
// engines from the box's waiting list; as with allowStart, 0 means all.
void World::forbidStart(int n, const std::string& what) {
    for (int k = 1; k <= kLeCount; ++k) {
        if (n == 0 || n == k) {
            Engine& e = engine(k);
            e.startAllowed = false;
            e.forbiddenMs = now();
            e.forbiddenBy = what;
        }
    }
    auto& waiting = box.waiting;
    waiting.erase(
        std::remove_if(waiting.begin(), waiting.end(), [&](int k) { return n == 0 || n == k; }),
        waiting.end());
}

void World::answerBoxes() {
    // Answering the front box is expected to close it, so the loop runs until none is open; a box
    // with no buttons gets Ok, otherwise its first button, and each box's text goes into the
    // trace.
    while (!rig.dialogs.openBoxes().empty()) {
        const Box& open = rig.dialogs.openBoxes().front();
        trace.add(open.text);
        rig.answer(open.buttons.empty() ? BoxButton::Ok : open.buttons.front());
    }
}

// --- The run ---

namespace {

// w_ is declared first, so it is built before rig_ binds to its rig and before the three parts
// take a reference to it.
class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : w_(options), rig_(w_.rig), faults_(w_), operator_(w_), checks_(w_) {}

    SoakReport run();

private:
    void setUp();
    void step();
    void finish();

    std::int64_t now() const { return w_.now(); }
    int phaseCell(int n) {
        const std::string& caption =
            rig_.control("Log.Label29(" + std::to_string(n - 1) + ")").caption;
        // An empty caption gives -1, while a caption that is not a number gives 0 through atoi.
        return caption.empty() ? -1 : std::atoi(caption.c_str());
    }

    World w_;
    test::Rig& rig_;
    Faults faults_;
    Operator operator_;
    Checks checks_;

    // The next virtual times at which a fault, an operator action, the hourly checks and the
    // picture archive are due.
    std::int64_t nextFaultMs_ = 0;
    std::int64_t nextActionMs_ = 0;
    std::int64_t nextHourMs_ = kHour;
    std::int64_t nextArchiveMs_ = 10 * kMinute;
};

void Soak::setUp() {
    // Watching starts before connecting, so the first frames of the link are already seen.
    checks_.watch();
    if (!rig_.connect({1, 2, 3, 4, 5, 6})) {
        w_.fail("link", "the six engines did not synchronise after connecting");
    }
    rig_.run(3 * kSecond);
    operator_.setUp();
    // In 30 runs out of 100 the set-points are damaged, and always before START All.
    if (w_.random.chance(30)) {
        operator_.damageSetPoints();  // before any engine's first set-point of the run
    }
    operator_.startAll();
    // This waits up to five virtual minutes for all six engines to be lit.
    const bool lit = rig_.runUntil(
        [&] {
            for (int n = 1; n <= kLeCount; ++n) {
                if (!w_.lit(n)) {
                    return false;
                }
            }
            return true;
        },
        5 * kMinute);
    if (!lit) {
        w_.fail("start", "START All did not light the six engines");
    }
    rig_.run(2 * kSecond);
    operator_.qthOnIfOff();
    // The boards' current counts of unanswered frames become the starting point, so frames left
    // unanswered during start-up are not judged later.
    w_.settledFrom = now() + kSettleMs;
    for (int n = 1; n <= kLeCount; ++n) {
        w_.engine(n).unanswered = w_.cabinet.fadec(n).framesUnanswered();
    }
    // The first of each within minutes, so that even a short run has both.
    nextFaultMs_ = now() + w_.random.uniform(1, 10) * kMinute;
    nextActionMs_ = now() + w_.random.uniform(1, 15) * kMinute;
}

SoakReport Soak::run() {
    const auto wallStart = std::chrono::steady_clock::now();
    try {
        setUp();
        // For example, the default 6 hours gives 6 * kHour virtual milliseconds; each pass of the
        // loop advances the rig by one second and then runs step.
        const auto endMs = static_cast<std::int64_t>(w_.options.hours * double(kHour));
        while (now() < endMs && w_.report.failures.size() < 50) {
            rig_.run(kSecond);
            step();
        }
        finish();
    } catch (const std::exception& e) {
        w_.fail("run", std::string("the run broke off: ") + e.what());
    }
    w_.report.virtualMs = now();
    w_.report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    w_.report.traceHash = w_.trace.value();
    return w_.report;
}

// Once a virtual second.
void Soak::step() {
    // Screen phases are read first, so every check in this step sees the current cells.
    for (int n = 1; n <= kLeCount; ++n) {
        w_.engine(n).phaseShown = phaseCell(n);
    }
    auto& undo = w_.undo;
    // Due undo actions run from the front in time order, and the list is sorted afterwards so the
    // next step's front-first loop finds every due entry, including those queued out of order by
    // the actions just run.
    while (!undo.empty() && undo.front().ms <= now()) {
        auto action = std::move(undo.front().action);
        undo.pop_front();
        action();
    }
    std::sort(undo.begin(), undo.end(),
              [](const World::Undo& a, const World::Undo& b) { return a.ms < b.ms; });

    checks_.answers();
    // Causes older than ten virtual minutes are discarded.
    while (!w_.causes.empty() && w_.causes.front().ms < now() - 10 * kMinute) {
        w_.causes.pop_front();
    }

    checks_.samplePass();
    w_.answerBoxes();
    operator_.testBoxStep();
    checks_.expectations();
    // Before any action that runs the program on: the data logger's records
    // are judged against the passes sampled up to now.
    if (now() >= nextHourMs_) {
        checks_.hourly();
        nextHourMs_ += kHour;
    }

    operator_.planned();
    // Faults and actions come at random, one in 15 (30) minutes on average.
    if (now() >= nextFaultMs_ && !w_.expected) {
        faults_.inject();
        nextFaultMs_ = now() + w_.random.geometric(15 * 60) * kSecond;
    }
    if (now() >= nextActionMs_ && !w_.expected) {
        operator_.act();
        nextActionMs_ = now() + w_.random.geometric(30 * 60) * kSecond;
    }
    if (now() >= nextArchiveMs_) {
        operator_.archivePictures();
        // Adding a fixed 10 minutes keeps the archive on an even cadence, even if a step runs
        // late.
        nextArchiveMs_ += 10 * kMinute;
    }
}

void Soak::finish() {
    for (int n = 1; n <= kLeCount; ++n) {
        // Every board's faults are cleared, then one quiet minute and a last step let pending undo
        // actions and checks run before the final checks and Quit.
        w_.cabinet.fadec(n).clearFaults();
    }
    rig_.run(kMinute);
    step();
    checks_.finish();
}

}  // namespace

std::string SoakReport::summary() const {
    std::ostringstream out;
    const double hours = double(virtualMs) / double(kHour);
    // The compression is virtual seconds per wall second, for example 6 h in 120 s gives 21600 /
    // 120 = 180x; it is 0 when no wall time was measured.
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
        // Each hour's heap figure is shown in whole KiB, truncated by integer division.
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

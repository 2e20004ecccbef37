#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/slots.h"
#include "forms/user_actions.h"
#include "link/fadec_link.h"
#include "link/serial_link.h"
#include "simulator/demo_cabinet.h"
#include "support/rig.h"

namespace lec::test {
namespace {

namespace fs = std::filesystem;

// An activated port that the program closed must be open again within this
// time, unless the user stopped the link: a cancel reopens after 1 s.
constexpr std::int64_t kMaxClosedMs = 3000;
constexpr std::int64_t kRaceMs = 30000;
constexpr std::uint32_t kSeeds = 200;
// After the calm OK: the port test at 2 s, a reopening at 3 s, the frames.
constexpr std::int64_t kCalmMs = 8000;
// The tries after which the port test leaves a port open and untested.
constexpr Byte kGivenUp = 15;

// The application folder as the start-up leaves it, made once: each run
// copies it instead of having the start-up write (and sync) every file again.
const std::string& startedFolder() {
    static const auto folder = [] {
        auto kept = std::make_unique<TempFolder>();
        Rig rig;
        rig.run(3200);
        fs::copy(rig.folder_.path(), kept->path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return kept;
    }();
    return folder->path();
}

Rig::Options fromStartedFolder() {
    Rig::Options options;
    options.prepare = [](const std::string& folder) {
        fs::copy(startedFolder(), folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };
    return options;
}

// Connect/Disconnect, LE n on COMn activated for the six, OK.
void connectAll(Rig& rig) {
    rig.click("Log.ActiveDesactiveRS232");
    for (int i = 0; i < kLeCount; ++i) {
        const std::string n = "(" + std::to_string(i) + ")";
        rig.set("ConfigurationRS232.Text1" + n, std::to_string(i + 1));
        rig.check("ConfigurationRS232.Check1" + n, true);
    }
    rig.click("ConfigurationRS232.Command1");
}

// The demo cabinet with its six ports activated through the port window, and
// a user who clicks around while the port test closes and reopens ports and
// the lines misbehave. One seed, one run; the trace says what happened when.
class PortTestRace {
public:
    explicit PortTestRace(std::uint32_t seed) : random_(seed), rig_(fromStartedFolder()) {
        rig_.control("Log.ComOperStartRS232").visible = true;
        // Connect/Disconnect is enabled at 3.1 s; the OK lands anywhere in a
        // FADEC's 200 ms cycle.
        rig_.run(3200 + uniform(0, 199));
        note("OK in the port window");
        connectAll(rig_);
    }

    // Empty when every invariant held; otherwise why, and the trace.
    std::string race() {
        const std::int64_t end = rig_.scheduler.now() + kRaceMs;
        while (rig_.scheduler.now() < end && failure_.empty()) {
            act();
            advance(pause());
        }
        if (failure_.empty()) {
            calm();
        }
        if (failure_.empty()) {
            return {};
        }
        std::ostringstream out;
        out << failure_ << "\nList3:\n";
        for (const auto& line : list3_.items) {
            out << "  \"" << line << "\"\n";
        }
        out << "trace:\n";
        for (const auto& line : trace_) {
            out << "  " << line << "\n";
        }
        return out.str();
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    // Some moments land on a timer's tick or just beside it.
    std::int64_t pause() {
        switch (uniform(0, 5)) {
            case 0:
                return 0;
            case 1:
                return uniform(1, 20);
            case 2:
                return uniform(20, 600);
            case 3:
                return 1000 + uniform(-30, 30);
            case 4:
                return 2000 + uniform(-30, 30);
            default:
                return uniform(0, 3000);
        }
    }

    void note(const std::string& what) {
        trace_.push_back(std::to_string(rig_.scheduler.now()) + " " + what);
    }

    bool reachable(const std::string& address) {
        const forms::Control& c = rig_.control(address);
        return c.form().visible && c.visible && c.enabled;
    }
    // Clicks as a user can: a control out of reach is left alone.
    bool click(const std::string& address) {
        if (!reachable(address)) {
            return false;
        }
        note("click " + address);
        forms::userClick(rig_.control(address));
        rig_.scheduler.runPosted();
        check();
        return true;
    }
    std::string le(const char* array, int i) {
        return std::string("Log.") + array + "(" + std::to_string(i) + ")";
    }

    void act() {
        const int i = uniform(0, kLeCount - 1);
        const int n = i + 1;
        auto& line = rig_.serial.line(n);
        // Mostly the frames towards the PC, sometimes the answers.
        const bool towardsPc = chance(75);
        auto& way = towardsPc ? line.toPc() : line.toDevice();
        const std::string wayName = "COM" + std::to_string(n) + (towardsPc ? " in" : " out");
        auto& fadec = cabinet_.fadec(n);
        switch (uniform(0, 15)) {
            case 0:
            case 1:  // Start from the LE table, the test box answered at once or later
                click(le("Label26", i));
                click(le("Label27", i));
                if (chance(70)) {
                    click("BoiteStartTest.CmdNormal");
                }
                break;
            case 2:
                click("BoiteStartTest.CmdNormal");
                break;
            case 3:
                click(le("Label26", i));
                click(le("Label28", i));
                break;
            case 4:
                click("Log.ComOperStartLE" + std::to_string(n));
                break;
            case 5:  // the port window, OK now or at another moment
                click("Log.ActiveDesactiveRS232");
                if (chance(50)) {
                    ok();
                }
                break;
            case 6:
                ok();
                break;
            case 7:
                startStop();
                break;
            case 8:  // the FADEC parameter window's read
                click(le("Label26", i));
                click("Log.mnuFadecParameters");
                if (chance(50)) {
                    click("FadecParameters.ReadConfig");
                }
                break;
            case 9:
                click("FadecParameters.ReadConfig");
                break;
            case 10: {
                const int count = uniform(1, 200);
                note(wayName + " drops " + std::to_string(count));
                way.dropNext(count);
                break;
            }
            case 11: {
                const int bytes = uniform(0, 320);
                const int ms = uniform(1, 400);
                note(wayName + " pauses " + std::to_string(ms) + " ms after " +
                     std::to_string(bytes));
                way.pauseAfter(bytes, ms);
                break;
            }
            case 12:
                if (chance(50)) {
                    const int ms = chance(30) ? 0 : uniform(1, 250);
                    note(wayName + " delay " + std::to_string(ms));
                    way.setExtraDelay(ms);
                } else {
                    const char value = static_cast<char>(uniform(0, 255));
                    note(wayName + " corrupts a byte to " +
                         std::to_string(static_cast<unsigned char>(value)));
                    way.corruptNext(value);
                }
                break;
            case 13: {
                const int first = chance(30) ? 0 : uniform(1, 159);
                const int ms = uniform(1, 150);
                note("FADEC" + std::to_string(n) + " splits at " + std::to_string(first) + ", " +
                     std::to_string(ms) + " ms");
                fadec.splitFrames(first, ms);
                break;
            }
            case 14:
                switch (uniform(0, 3)) {
                    case 0:
                        note("FADEC" + std::to_string(n) + " drops characters");
                        fadec.dropCharacters(uniform(1, 20), uniform(0, 159));
                        break;
                    case 1:
                        note("FADEC" + std::to_string(n) + " inserts characters");
                        fadec.insertCharacters(
                            std::string(static_cast<std::size_t>(uniform(1, 5)), '7'),
                            uniform(0, 159));
                        break;
                    case 2: {
                        const bool on = chance(50);
                        note("FADEC" + std::to_string(n) + " unsynchronised " + std::to_string(on));
                        fadec.setUnsynchronised(on);
                        break;
                    }
                    default: {
                        const bool on = chance(30);
                        note("FADEC" + std::to_string(n) + " silent " + std::to_string(on));
                        fadec.setSilent(on);
                        break;
                    }
                }
                break;
            default:
                answerBoxes();
                break;
        }
    }

    // No more faults, and OK in the port window: a few seconds later every
    // activated port is open and its FADEC synchronised, unless the port test
    // gave up on it after its fifteenth try.
    void calm() {
        note("calm: faults cleared");
        for (int n = 1; n <= kLeCount; ++n) {
            rig_.serial.line(n).toPc().clearFaults();
            rig_.serial.line(n).toDevice().clearFaults();
            cabinet_.fadec(n).clearFaults();
        }
        answerBoxes();
        click("Log.ActiveDesactiveRS232");
        ok();
        rig_.runUntil([this] { return !check() || synchronised(); }, kCalmMs);
        if (failure_.empty() && !synchronised()) {
            failure_ = std::to_string(kCalmMs) + " ms after the calm OK, not every activated " +
                       "port reads a synchronised FADEC:";
            const Channels& channels = rig_.program->channels();
            for (int i = 0; i < kLeCount; ++i) {
                const auto& c = channels.le[static_cast<std::size_t>(i)];
                failure_ += " LE-" + std::to_string(i + 1) + " open=" +
                            std::to_string(rig_.program->fadecLink().ports().port(i).isOpen()) +
                            " sync=" + std::to_string(c.LeSynchro) +
                            " retries=" + std::to_string(c.LeSyncRetries) + ";";
            }
        }
    }
    bool synchronised() {
        const Channels& channels = rig_.program->channels();
        for (int i = 0; i < kLeCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const auto& c = channels.le[k];
            if (channels.ComPortActive[k] == "1" && c.LeSyncRetries < kGivenUp &&
                !(rig_.program->fadecLink().ports().port(i).isOpen() &&
                  c.LeSynchro == kSynchroReady)) {
                return false;
            }
        }
        return true;
    }
    void answerBoxes() {
        while (!rig_.dialogs.openBoxes().empty()) {
            note("answer OK: " + rig_.dialogs.openBoxes().back().text);
            rig_.dialogs.answer(BoxButton::Ok);
            rig_.scheduler.runPosted();
        }
    }

    void ok() {
        if (click("ConfigurationRS232.Command1")) {
            userStopped_ = false;  // the table is applied: activated ports open
        }
    }
    void startStop() {
        const bool stopping = rig_.program->channels().LinkStarted == 1;
        if (click("Log.ComOperStartRS232")) {
            userStopped_ = stopping;
        }
    }

    void advance(std::int64_t ms) {
        rig_.runUntil([this] { return !check(); }, ms);
    }

    // False once an invariant is broken.
    bool check() {
        if (!failure_.empty()) {
            return false;
        }
        const std::int64_t now = rig_.scheduler.now();
        const Channels& channels = rig_.program->channels();
        auto& link = rig_.program->fadecLink().ports();
        for (int i = 0; i < kLeCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const bool owed =
                !userStopped_ && channels.ComPortActive[k] == "1" && !link.port(i).isOpen();
            if (!owed) {
                closedSince_[k] = -1;
            } else if (closedSince_[k] < 0) {
                closedSince_[k] = now;
            } else if (now - closedSince_[k] > kMaxClosedMs) {
                failure_ = "LE-" + std::to_string(i + 1) + ": its activated port closed at " +
                           std::to_string(closedSince_[k]) + " and still closed at " +
                           std::to_string(now);
            }
        }
        const auto& list = list3_.items;
        bool cancelled = false;
        bool reopened = false;
        for (const auto& line : list) {
            cancelled = cancelled || line.rfind(" Cancelled ComX", 0) == 0;
            reopened = reopened || line == " Activating ComX";
        }
        if (userStopped_ || !cancelled || reopened) {
            cancelledSince_ = -1;
        } else if (cancelledSince_ < 0) {
            cancelledSince_ = now;
        } else if (failure_.empty() && now - cancelledSince_ > kMaxClosedMs) {
            failure_ = "List3 shows ports cancelled at " + std::to_string(cancelledSince_) +
                       " and no reactivation at " + std::to_string(now);
        }
        return failure_.empty();
    }

    std::mt19937 random_;
    Rig rig_;
    sim::DemoCabinet cabinet_{rig_.scheduler, rig_.serial};
    const forms::Control& list3_ = rig_.control("Log.List3");
    bool userStopped_ = false;
    std::array<std::int64_t, kLeCount> closedSince_{-1, -1, -1, -1, -1, -1};
    std::int64_t cancelledSince_ = -1;
    std::string failure_;
    std::vector<std::string> trace_;
};

// The demo FADECs send a frame every 200 ms from the program's start, 83 ms on
// the wire. Wherever the OK falls in that cycle, the ports read whole frames
// within half a second, and the port test cancels only LE-3, whose FADEC is
// not ready yet. Reopened a second later, that port reads whole frames too,
// though the port test's cycle brings it back to the same point of a frame.
TEST(PortOpening, APortOpenedInTheMiddleOfAFrameStillReadsWholeFrames) {
    for (const int offset : {0, 1, 30, 60, 83, 84, 140, 199}) {
        SCOPED_TRACE("OK " + std::to_string(offset) + " ms into the FADECs' cycle");
        Rig rig(fromStartedFolder());
        sim::DemoCabinet cabinet(rig.scheduler, rig.serial);
        cabinet.fadec(3).setUnsynchronised(true);
        rig.run(3200 + offset);
        connectAll(rig);
        const auto& le = rig.program->channels().le;
        const auto synchronised = [&le](std::initializer_list<int> engines) {
            return std::all_of(engines.begin(), engines.end(), [&le](int n) {
                return le[static_cast<std::size_t>(n - 1)].LeSynchro == kSynchroReady;
            });
        };
        EXPECT_TRUE(rig.runUntil([&] { return synchronised({1, 2, 4, 5, 6}); }, 500));

        ASSERT_TRUE(rig.runUntil([&] { return !rig.serial.line(3).pcPortOpen(); }, 2000));
        EXPECT_EQ(rig.control("Log.List3").items, (std::vector<std::string>{
                                                      " 123   COM(i) = 1   LE-1   ",
                                                      " 123   COM(i) = 1   LE-2   ",
                                                      " 000   COM(i) = 1   LE-3    <---  ? ",
                                                      " 123   COM(i) = 1   LE-4   ",
                                                      " 123   COM(i) = 1   LE-5   ",
                                                      " 123   COM(i) = 1   LE-6   ",
                                                      " Cancelled ComX i=2",
                                                  }));
        cabinet.fadec(3).setUnsynchronised(false);
        EXPECT_TRUE(rig.runUntil([&] { return synchronised({1, 2, 3, 4, 5, 6}); }, 1500));
    }
}

// A character lost or added on a line shifts every later cut of 160: the
// port finds the frames again in the next pause, long open as it is, and the
// FADEC is answered again from the frame after next.
TEST(PortOpening, FramesShiftedByLostOrExtraCharactersAreFoundAgainInTheNextPause) {
    struct Case {
        const char* what;
        std::function<void(sim::FadecModel&)> fault;
    };
    const Case cases[] = {
        {"3 lost", [](sim::FadecModel& m) { m.dropCharacters(3, 50); }},
        {"159 lost", [](sim::FadecModel& m) { m.dropCharacters(159, 0); }},
        {"2 added", [](sim::FadecModel& m) { m.insertCharacters("77", 10); }},
        {"161 added", [](sim::FadecModel& m) { m.insertCharacters(std::string(161, '7'), 0); }},
    };
    Rig rig(fromStartedFolder());
    sim::DemoCabinet cabinet(rig.scheduler, rig.serial);
    rig.run(3200);
    connectAll(rig);
    sim::FadecModel& fadec = cabinet.fadec(2);
    ASSERT_TRUE(rig.runUntil(
        [&] { return rig.program->channels().le[1].LeSynchro == kSynchroReady; }, 1000));
    const auto unansweredOnLe1 = cabinet.fadec(1).framesUnanswered();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.run(1000);
        const auto unanswered = fadec.framesUnanswered();
        c.fault(fadec);
        rig.run(1000);
        EXPECT_LE(fadec.framesUnanswered() - unanswered, 2u);
        const auto answers = fadec.commandFramesReceived();
        rig.run(2000);
        EXPECT_EQ(fadec.commandFramesReceived() - answers, 10u);
    }
    EXPECT_EQ(cabinet.fadec(1).framesUnanswered(), unansweredOnLe1);
}

// The port test races with starts (and their parameter reads), the parameter
// window's reads, the port window's OK, START/STOP (RS232), and late, split,
// cut or garbled frames. Whatever the order, a port it cancelled is reopened;
// once the lines are sound again, every FADEC ends up synchronised.
TEST(PortTestRace, CancelledPortsAreReopenedAndEndUpSynchronised) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const std::string failure = PortTestRace(seed).race();
        ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
    }
}

}  // namespace
}  // namespace lec::test

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "forms/user_actions.h"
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

// The demo cabinet with its six ports activated through the port window, and
// a user who clicks around while the port test closes and reopens ports and
// the lines misbehave. One seed, one run; the trace says what happened when.
class PortTestRace {
public:
    explicit PortTestRace(std::uint32_t seed) : random_(seed), rig_(options()) {
        rig_.control("Log.ComOperStartRS232").visible = true;
        // Connect/Disconnect is enabled at 3.1 s; the OK lands anywhere in a
        // FADEC's 200 ms cycle.
        rig_.run(3200 + uniform(0, 199));
        click("Log.ActiveDesactiveRS232");
        for (int i = 0; i < kLeCount; ++i) {
            const std::string n = "(" + std::to_string(i) + ")";
            rig_.set("ConfigurationRS232.Text1" + n, std::to_string(i + 1));
            rig_.check("ConfigurationRS232.Check1" + n, true);
        }
        click("ConfigurationRS232.Command1");
    }

    // Empty when every invariant held; otherwise why, and the trace.
    std::string race() {
        const std::int64_t end = rig_.scheduler.now() + kRaceMs;
        while (rig_.scheduler.now() < end && failure_.empty()) {
            act();
            advance(pause());
        }
        if (failure_.empty()) {
            // Calm: no more faults, nothing clicked; what was closed reopens.
            note("calm");
            for (int n = 1; n <= kLeCount; ++n) {
                rig_.serial.line(n).toPc().clearFaults();
                rig_.serial.line(n).toDevice().clearFaults();
                cabinet_.fadec(n).clearFaults();
                cabinet_.fadec(n).setSilent(false);
            }
            advance(2 * kMaxClosedMs);
        }
        if (failure_.empty()) {
            return {};
        }
        std::ostringstream out;
        out << failure_ << "\nList3:\n";
        for (const auto& line : rig_.control("Log.List3").items) {
            out << "  \"" << line << "\"\n";
        }
        out << "trace:\n";
        for (const auto& line : trace_) {
            out << "  " << line << "\n";
        }
        return out.str();
    }

private:
    static Rig::Options options() {
        Rig::Options o;
        o.prepare = [](const std::string& folder) {
            fs::copy(startedFolder(), folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        };
        return o;
    }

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
                while (!rig_.dialogs.openBoxes().empty()) {
                    note("answer OK: " + rig_.dialogs.openBoxes().back().text);
                    rig_.dialogs.answer(BoxButton::Ok);
                    rig_.scheduler.runPosted();
                }
                break;
        }
    }

    void ok() {
        if (click("ConfigurationRS232.Command1")) {
            userStopped_ = false;  // the table is applied: activated ports open
        }
    }
    void startStop() {
        const bool stopping = rig_.program->serialLink().LinkStarted() == 1;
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
        auto& link = rig_.program->serialLink();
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
        const auto& list = rig_.control("Log.List3").items;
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
    bool userStopped_ = false;
    std::array<std::int64_t, kLeCount> closedSince_{-1, -1, -1, -1, -1, -1};
    std::int64_t cancelledSince_ = -1;
    std::string failure_;
    std::vector<std::string> trace_;
};

// The port test races with starts (and their parameter reads), the parameter
// window's reads, the port window's OK, START/STOP (RS232), and late, split,
// cut or garbled frames; whatever the order, a port it cancelled is reopened.
TEST(PortTestRace, ACancelledPortIsAlwaysReopened) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const std::string failure = PortTestRace(seed).race();
        ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
    }
}

}  // namespace
}  // namespace lec::test

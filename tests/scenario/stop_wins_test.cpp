// A stop always wins: no start order reaches an engine after a stop of it or
// a stop-all pass unless the user starts it again, whatever start was under
// way (the test box's first answer, a parameter read, START All, a cyclic
// test).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "operation/engine_orders.h"
#include "operation/start_test_box.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

constexpr std::int64_t kMinute = 60000;

// The command frames FADEC n took from `from` on that carried the start order.
int startOrdersSince(EngineFixture& f, int n, std::size_t from) {
    int count = 0;
    const auto& frames = f.framesTo(n);
    for (std::size_t i = from; i < frames.size(); ++i) {
        count += frames[i][2] == 1 ? 1 : 0;
    }
    return count;
}

// The three ways the operator or an alarm stops engines.
enum class Stop { StopCell, StopAll, Alarm };

const char* nameOf(Stop stop) {
    switch (stop) {
        case Stop::StopCell:
            return "the engine's Stop cell";
        case Stop::StopAll:
            return "STOP All";
        case Stop::Alarm:
            return "an LFC alarm";
    }
    return "";
}

// Stops LE n (Stop cell), or every engine (STOP All answered Yes on the
// Stop cell shown, or an LFC alarm of lit LE n: the window's default range
// holds no reading).
void stopBy(EngineFixture& f, Stop stop, int n) {
    switch (stop) {
        case Stop::StopCell:
            f.rig.click("Log.Label26(" + std::to_string(n - 1) + ")");
            f.rig.click("Log.Label28(" + std::to_string(n - 1) + ")");
            return;
        case Stop::StopAll:
            for (int i = 0; i < kLeCount; ++i) {
                const std::string cell = "Log.Label28(" + std::to_string(i) + ")";
                if (f.control(cell).visible) {
                    f.rig.rightClick(cell);
                    break;
                }
            }
            f.rig.answer(BoxButton::Yes);
            return;
        case Stop::Alarm:
            f.rig.click("Log.mnuLfcControlAlarm");
            f.rig.check("ControlLfcAlarm.Check1(" + std::to_string(n - 1) + ")", true);
            f.rig.click("Log.mnuAlarmLFC");
            return;
    }
}

// A member of a cyclic test that the user or a stop-all pass stopped is out
// of the test: the next ON half does not start it again, and the activity
// log says why. The other members go on cycling after a stop of one.
TEST(StopWins, AStoppedMemberIsOutOfTheCyclicTest) {
    for (const Stop stop : {Stop::StopCell, Stop::StopAll, Stop::Alarm}) {
        SCOPED_TRACE(nameOf(stop));
        EngineFixture f({1, 2});
        f.rig.click("Log.Label26(0)");
        f.rig.click("Log.Label27(0)");
        f.rig.click("BoiteStartTest.\"10 min.\"");
        f.rig.click("BoiteStartTest.CmdCyclic");
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 5; }, 60000));
        f.startLit(2);

        stopBy(f, stop, 1);
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == 2; }, 8000));
        const std::size_t from = f.framesTo(1).size();
        f.run(11 * kMinute);  // past the OFF half's end, when members restart

        EXPECT_EQ(startOrdersSince(f, 1, from), 0);
        EXPECT_EQ(f.le(1).LeCommand, 2);
        EXPECT_EQ(f.fadec(1).phase(), 0);
        const std::string why = stop == Stop::StopCell ? "stopped" : "all LE stopped";
        EXPECT_EQ(f.records("LE1  Cyclic test ended for this LE: " + why), 1);
        // LE-2 was stopped by the pass too, or goes on with the test.
        EXPECT_EQ(f.le(2).LeCommand, stop == Stop::StopCell ? 1 : 2);
        EXPECT_EQ(f.rig.program->startTestBox().cycleCount(), 1);
    }
}

// A later cyclic test switches the members whose last word was a start, and
// leaves out one the user stopped since its Start click.
TEST(StopWins, ACyclicTestLeavesOutAMemberStoppedBeforeIt) {
    EngineFixture f({1, 2, 3});
    f.startLit(1);
    f.startLit(3);
    f.rig.click("Log.Label26(0)");
    f.rig.click("Log.Label28(0)");
    f.rig.click("Log.Label26(1)");
    f.rig.click("Log.Label27(1)");
    f.rig.click("BoiteStartTest.\"10 min.\"");
    f.rig.click("BoiteStartTest.CmdCyclic");
    const std::size_t from = f.framesTo(1).size();
    f.run(11 * kMinute);
    EXPECT_EQ(startOrdersSince(f, 1, from), 0);
    EXPECT_EQ(f.le(1).LeCommand, 2);
    for (int n : {2, 3}) {
        EXPECT_TRUE(f.rig.program->orders().inCycle(n - 1)) << "LE" << n;
        EXPECT_EQ(f.le(n).LeCommand, 1) << "LE" << n << " restarted by the test";
    }
}

// A start under way when a stop-all pass begins gives no order: neither a
// Start cell's nor a per-LE button's start waiting for its parameter read.
TEST(StopWins, AStopAllPassVoidsStartsWaitingForTheirRead) {
    struct Case {
        const char* name;
        Stop stop;
        bool button;
    };
    for (const Case c : {Case{"Start cell, STOP All", Stop::StopAll, false},
                         Case{"Start cell, alarm", Stop::Alarm, false},
                         Case{"button, STOP All", Stop::StopAll, true},
                         Case{"button, alarm", Stop::Alarm, true}}) {
        SCOPED_TRACE(c.name);
        EngineFixture f({1, 2});
        f.startLit(1);
        if (c.button) {
            f.control(f.button(2)).visible = true;
            f.rig.click(f.button(2));
        } else {
            f.clickStart(2);
        }
        ASSERT_TRUE(f.runUntil([&] { return f.rig.form("OKTransfert").visible; }, 2000))
            << "LE2's table has come";
        const std::size_t from = f.framesTo(2).size();
        stopBy(f, c.stop, 1);
        f.run(20000);
        EXPECT_EQ(startOrdersSince(f, 2, from), 0);
        EXPECT_EQ(f.le(2).LeCommand, 2) << "the pass has stopped it";
        EXPECT_EQ(f.fadec(2).phase(), 0);
        EXPECT_EQ(f.records("LE2  Starting LE ") + f.records("LE2  Start LE "), 0);
    }
}

// A stop given while the first start of the run waits for the test box's
// answer voids that start: answering afterwards starts nothing.
TEST(StopWins, AStopBeforeTheTestBoxsFirstAnswerVoidsTheStart) {
    for (const char* answer : {"BoiteStartTest.CmdNormal", "BoiteStartTest.CmdCyclic"}) {
        SCOPED_TRACE(answer);
        EngineFixture f({1});
        f.rig.click("Log.Label26(0)");
        f.rig.click("Log.Label27(0)");
        ASSERT_TRUE(f.rig.form("BoiteStartTest").visible);
        f.rig.click("Log.Label28(0)");
        f.rig.click(answer);
        f.run(15 * kMinute);  // a cyclic test's first restart included
        EXPECT_EQ(startOrdersSince(f, 1, 0), 0);
        EXPECT_EQ(f.readRequestsTo(1), 0);
        EXPECT_EQ(f.le(1).LeCommand, 2);
        EXPECT_EQ(f.records("LE1  Starting LE "), 0);
    }
}

// START All passes over an engine the user stopped after answering it, and
// still starts the others.
TEST(StopWins, StartAllPassesOverAnEngineStoppedSinceItsAnswer) {
    EngineFixture f({1, 2, 3});
    f.rig.click("Log.Label26(0)");
    f.rig.rightClick("Log.Label27(0)");
    f.rig.answer(BoxButton::Yes);
    f.rig.click("Log.Label26(2)");
    f.rig.click("Log.Label28(2)");
    ASSERT_TRUE(
        f.runUntil([&] { return f.le(1).LeCommand == 1 && f.le(2).LeCommand == 1; }, 20000));
    f.run(20000);
    EXPECT_EQ(startOrdersSince(f, 3, 0), 0);
    EXPECT_EQ(f.readRequestsTo(3), 0);
    EXPECT_FALSE(f.rig.form("Log").timer("Timer14")->running());
}

}  // namespace
}  // namespace lec::test

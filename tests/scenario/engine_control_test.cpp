/*
 * Scenario tests for starting and stopping the engines, one at a time, through START All and STOP
 * All passes, from their buttons and from the row labels, plus the rest countdown and engine
 * selection. Each test builds its own fixture over a simulated rig, acts through clicks, box
 * answers and forced FADEC parameters, and lets time pass with run or runUntil before checking
 * engine state, frames sent, records and control colours. A single start goes from the Start label
 * to the test box (first time only), then one settings read, a confirmation box and finally the
 * start order. The helpers above the tests build rig options with activated engines or restored
 * QTH lamps, and list the boxes opened after a given point.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "operation/parameter_read.h"
#include "operation/qth_switching.h"
#include "platform/text_file.h"
#include "records/error_codes.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

// Back colour expected of cells and buttons at rest.
constexpr Colour kFace = colours::kButtonFace;

// An installation whose software settings activate the engines listed.
Rig::Options activated(const std::vector<int>& engines) {
    // Engine numbers are 1-based while LeActivated is indexed from 0, so {1, 3} sets entries 0 and
    // 2; a repeated number just sets the same entry again.
    SoftwareSettings settings;
    for (int n : engines) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings);
}

// The same with the QTH lamps fitted and StartHalogen.ini saying they were
// on: the start-up switches them on again 20 s later.
Rig::Options qthOn(const std::vector<int>& engines) {
    SoftwareSettings settings;
    // Marks the lamps as fitted; without it the saved file below would not be acted on at
    // start-up.
    settings.QthOption = 1;
    for (int n : engines) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    // The prepare callback writes the saved lamp state into the installation folder before the
    // program runs; the stop test later expects the file rewritten as "0\r\n".
    return withSettings(settings, {.prepare = [](const std::string& folder) {
                            textfile::writeAll(folder + "/StartHalogen.ini", "1\r\n");
                        }});
}

// The boxes opened since `from`, as "title|text".
std::vector<std::string> boxesSince(EngineFixture& f, std::size_t from) {
    // `from` is a history size taken earlier, so only boxes opened after that point are listed; a
    // `from` at or past the end gives an empty list.
    std::vector<std::string> out;
    const auto& history = f.rig.dialogs.history();
    for (std::size_t i = from; i < history.size(); ++i) {
        out.push_back(history[i].title + "|" + history[i].text);
    }
    return out;
}

TEST(EngineStart, StartLabelWaitsForTheBoxReadsTheTableOnceThenGivesTheOrder) {
    EngineFixture f({1});
    // Parameters of 100 and more: the start keeps their last two digits.
    f.fadec(1).force(24, 230);
    f.fadec(1).force(28, 145);
    // A green point painted on the chart lets the test see later that the start cleared it.
    auto& chart = *dynamic_cast<MemorySurface*>(f.control("Log.Picture13").surface);
    chart.point(100, 100, kGreen);

    f.rig.click("Log.Label27(0)");
    EXPECT_EQ(f.cell("Label27", 1).back, kLightBlue);
    EXPECT_TRUE(f.rig.form("BoiteStartTest").visible);
    EXPECT_EQ(f.le(1).TestMember, 1);
    // Three seconds pass with the box unanswered to show the read is held by the box, not by a
    // timer.
    f.run(3000);
    EXPECT_EQ(f.readRequestsTo(1), 0) << "nothing happens before the box is answered";

    f.rig.click("BoiteStartTest.CmdNormal");
    auto& confirmation = f.rig.form("OKTransfert");
    // runUntil gives up after the limit in ms and returns false, so the ASSERT stops the test if
    // the confirmation never shows.
    ASSERT_TRUE(f.runUntil([&] { return confirmation.visible; }, 2000));
    EXPECT_EQ(f.control("OKTransfert.Label1").caption, "Reading the settings on LE1 went well ! ");
    EXPECT_EQ(f.readRequestsTo(1), 1);
    EXPECT_EQ(f.le(1).LeCommand, 0) << "no order while the confirmation shows";
    EXPECT_EQ(f.cell("Label27", 1).back, kLightBlue);

    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == 1; }, 3000));
    EXPECT_FALSE(confirmation.visible);
    // Byte 2 of a frame is the one that carries the order; every frame sent up to the order must
    // still hold 0 there.
    for (const auto& frame : f.framesTo(1)) {
        EXPECT_EQ(frame[2], 0) << "the start order never went out before the read ended";
    }
    EXPECT_EQ(f.cell("Label27", 1).back, kGreen);
    EXPECT_EQ(f.cell("Label28", 1).back, kFace);
    EXPECT_EQ(f.records("LE1  Starting LE "), 1);
    const auto& p = f.fadec(1).parameters();
    // Each engine value is the FADEC table entry reduced to its last two digits.
    EXPECT_EQ(f.le(1).LeZ1, p[18] % 100);
    EXPECT_EQ(f.le(1).LeZ2, p[19] % 100);
    EXPECT_EQ(f.le(1).LeZ3, p[20] % 100);
    EXPECT_EQ(f.le(1).LeGraphRef24, 30);
    EXPECT_EQ(f.le(1).LeGraphRef27, p[27] % 100);
    EXPECT_EQ(f.le(1).LeGraphRef29, p[29] % 100);
    EXPECT_EQ(f.le(1).LeMaxSht, 45);

    f.run(100);
    EXPECT_EQ(f.le(1).LeGraphColumn, 6);
    EXPECT_EQ(chart.pixel(100, 100), colours::kBlack) << "the chart starts afresh";

    // The FADEC needs time to climb to phase 5; once there, the last frame still carries the start
    // order and no second read was asked for.
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 5; }, 60000));
    EXPECT_EQ(f.framesTo(1).back()[2], 1);
    EXPECT_EQ(f.readRequestsTo(1), 1) << "one read for one start";
}

TEST(EngineStart, TheFirstAnswerOfTheBoxDecidesThisAndTheLaterClicks) {
    struct Case {
        const char* button;
        bool starts;
    };
    // Normal and Cyclic both let the start go on; Stop cancels it and, being the first answer,
    // also the start clicked afterwards.
    for (const Case c :
         {Case{"CmdNormal", true}, Case{"CmdCyclic", true}, Case{"CmdStop", false}}) {
        SCOPED_TRACE(c.button);
        EngineFixture f({1, 2});
        f.rig.click("Log.Label27(0)");
        f.rig.click(std::string("BoiteStartTest.") + c.button);
        f.run(5000);
        EXPECT_EQ(f.readRequestsTo(1), c.starts ? 1 : 0);
        EXPECT_EQ(f.le(1).LeCommand == 1, c.starts);

        // A later click does not wait for the box, which shows again.
        f.rig.click("Log.Label26(1)");
        f.rig.click("Log.Label27(1)");
        EXPECT_TRUE(f.rig.form("BoiteStartTest").visible);
        // TransferState 2 means the read was asked for at once, without waiting for the box shown
        // again; after a Stop answer no read is asked.
        EXPECT_EQ(f.channels().TransferState, c.starts ? 2 : 0);
        f.run(5000);
        EXPECT_EQ(f.readRequestsTo(2), c.starts ? 1 : 0);
        EXPECT_EQ(f.le(2).LeCommand == 1, c.starts);
    }
}

TEST(EngineStart, RefusedStartsLeaveTheLabelLightBlueButResetTheAlarms) {
    struct Case {
        const char* why;
        std::function<void(EngineFixture&)> setUp;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"port closed",
         [](EngineFixture& f) {
             // Opens the port settings, unticks LE-1's port and confirms, so the start meets a
             // closed port.
             f.rig.click("Log.ActiveDesactiveRS232");
             f.rig.check("ConfigurationRS232.Check1(0)", false);
             f.rig.click("ConfigurationRS232.Command1");
         },
         {" Warning!|Com Port not enabled"}},
        {"not synchronised", [](EngineFixture& f) { f.fadec(1).setUnsynchronised(true); }, {}},
        {"not in phase 0", [](EngineFixture& f) { f.fadec(1).force(1, 5); }, {}},
    };
    // LE-3 and LE-5 on their ports for the alarms, LE-6 activated without
    // one; LE-3's holder is the one supervised for the SHT alarm.
    SoftwareSettings settings;
    for (int n : {1, 2, 3, 5, 6}) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    // The value is a 0-based engine index, so 2 supervises LE-3.
    settings.ShtSupervisedLe = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Ports are connected for LE-1, 2, 3 and 5 only, leaving LE-6 activated without a port.
        EngineFixture f({1, 2, 3, 5}, withSettings(settings));
        Timer& stopAll = *f.rig.form("Log").timer("Timer16");
        // The STOP All pass is taken as over once Timer16 stops.
        const auto stopAllEnds = [&] { return !stopAll.running(); };
        // Earlier in the run: LE-3 started (the test box answered), a start
        // refused for LE-6, whose port is closed, LE-3's holder too hot for
        // its FADEC's limit (the SHT alarm and its stop pass), a STOP All
        // pass that logged LE-2, an error reported by LE-1 while it was lit,
        // and an LFC alarm for LE-5, lit with its LFC outside the LFC
        // window's range. Each alarm latched and marked its menu entry.
        f.startLit(3);
        // LE-6 has no port, so its start is refused with a box, answered with OK.
        f.clickStart(6);
        f.rig.answer(BoxButton::Ok);
        f.rig.click("Log.mnuAlarmPlateau");
        f.fadec(3).force(11, 99);
        ASSERT_TRUE(f.runUntil([&] { return f.le(3).FadecShtLatch == 1; }, 2000));
        // Releasing the forced value lets the FADEC report its own again before the stop pass is
        // awaited.
        f.fadec(3).release(11);
        ASSERT_TRUE(f.runUntil(stopAllEnds, 10000));
        // A right-click on a Stop label asks STOP All; Yes starts the pass, given six seconds to
        // reach and log LE-2.
        f.rig.rightClick("Log.Label28(5)");
        f.rig.answer(BoxButton::Yes);
        f.run(6000);
        ASSERT_EQ(f.le(2).StopLogged, 1);
        // LE-1 is lit in phase 5 while its FADEC reports error 7, which is recorded for engine
        // index 0; both are then undone so LE-1 is back in phase 0 before the start under test.
        f.fadec(1).force(1, 5);
        f.fadec(1).setErrorCode(7);
        ASSERT_TRUE(
            f.runUntil([&] { return f.rig.program->errorCodes().ErrorReported(0, 7) == 1; }, 1000));
        f.fadec(1).setErrorCode(0);
        f.fadec(1).release(1);
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 0; }, 1000));
        f.rig.click("Log.mnuLfcControlAlarm");
        f.rig.check("ControlLfcAlarm.Check1(4)", true);  // Min 130, Max 30: out
        f.rig.click("Log.mnuAlarmLFC");
        // Lighting LE-5 while the LFC window is out of range sets its LFC latch and starts a stop
        // pass.
        f.fadec(5).force(1, 5);
        ASSERT_TRUE(f.runUntil([&] { return f.le(5).LfcLatch == 1; }, 2000));
        f.fadec(5).release(1);
        ASSERT_TRUE(f.runUntil(stopAllEnds, 10000));
        // The trailing " *" on a menu caption marks a latched alarm; the checks after the refused
        // start expect it gone.
        ASSERT_EQ(f.control("Log.mnuAlarmLFC").caption, "LFC *");
        ASSERT_EQ(f.control("Log.mnuAlarmPlateau").caption, "SHT (FADEC and PC) *");
        // Selects LE-1 so its Start label is the one clicked below.
        f.rig.click("Log.Label26(0)");

        c.setUp(f);
        f.run(500);
        // Command and box count are taken after the case's setup, so only what the refused click
        // does is compared.
        const Byte command = f.le(1).LeCommand;
        const std::size_t boxes = f.rig.dialogs.history().size();

        f.rig.click("Log.Label27(0)");
        f.run(3000);

        EXPECT_EQ(boxesSince(f, boxes), c.boxes);
        // Only the closed-port case opens a box, and it must show the warning icon.
        if (!c.boxes.empty()) {
            EXPECT_EQ(f.rig.dialogs.history().back().icon, BoxIcon::Warning);
        }
        EXPECT_EQ(f.cell("Label27", 1).back, kLightBlue);
        EXPECT_EQ(f.le(1).LeCommand, command) << "no order given";
        EXPECT_EQ(f.readRequestsTo(1), 0);
        EXPECT_EQ(f.channels().TransferState, 0);
        // Although no order is given, the click clears each latch, the stop log mark and the error
        // report set up above.
        EXPECT_EQ(f.le(3).FadecShtLatch, 0);
        EXPECT_EQ(f.le(5).LfcLatch, 0);
        EXPECT_EQ(f.le(2).StopLogged, 0);
        EXPECT_EQ(f.rig.program->errorCodes().ErrorReported(0, 7), 0);
        EXPECT_EQ(f.control("Log.mnuAlarmLFC").caption, "LFC");
        EXPECT_EQ(f.control("Log.mnuAlarmPlateau").caption, "SHT (FADEC and PC)");
    }
}

TEST(EngineStart, StartClicksMadeBeforeTheFirstAnswerGoOnInClickOrderOneReadAtATime) {
    EngineFixture f({1, 2});
    f.rig.click("Log.Label26(1)");
    f.rig.click("Log.Label27(1)");
    f.rig.click("Log.Label26(0)");
    f.rig.click("Log.Label27(0)");
    f.run(2000);
    // Neither click reads anything before the box has its first answer.
    EXPECT_EQ(f.readRequestsTo(1) + f.readRequestsTo(2), 0);

    f.rig.click("BoiteStartTest.CmdNormal");
    // The answer resumes the queued starts in click order, so LE2, clicked first, is selected
    // first.
    EXPECT_EQ(f.channels().SelectedLe, 2) << "LE2 was clicked first";
    ASSERT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == 1; }, 5000));
    // Reads run one at a time: LE1's is not asked for while LE2's is still going on.
    EXPECT_EQ(f.readRequestsTo(1), 0) << "LE1's read waits until LE2's has ended";
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == 1; }, 5000));
    EXPECT_EQ(f.readRequestsTo(1), 1);
    EXPECT_EQ(f.readRequestsTo(2), 1);
    // The history holds exactly the two start records, in the order the starts were given.
    const auto lines = f.histoLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("LE2  Starting LE "), std::string::npos);
    EXPECT_NE(lines[1].find("LE1  Starting LE "), std::string::npos);
}

TEST(EngineStart, AStopWhileTheReadIsGoingOnWins) {
    EngineFixture f({1});
    f.clickStart(1);
    // The confirmation shows once the read has ended but before the order goes out; the Stop click
    // lands in that gap.
    ASSERT_TRUE(f.runUntil([&] { return f.rig.form("OKTransfert").visible; }, 2000));
    f.rig.click("Log.Label28(0)");
    ASSERT_TRUE(f.runUntil([&] { return f.channels().TransferDone == 1; }, 3000));
    f.run(1000);
    // Command 2 is the stop order; no start record is written and the FADEC never leaves phase 0.
    EXPECT_EQ(f.le(1).LeCommand, 2);
    EXPECT_EQ(f.records("LE1  Starting LE "), 0);
    EXPECT_EQ(f.fadec(1).phase(), 0);
}

// A stop from the test box reaches a start still waiting for its parameter
// read: STOP pressed while the read goes on, and the end of a cyclic test's
// ON half with a member's start in the same place.
TEST(EngineStart, AStopFromTheTestBoxCancelsAStartWaitingForItsRead) {
    struct Case {
        const char* name;
        bool cyclic;
    };
    for (const Case c : {Case{"STOP", false}, Case{"end of the ON half", true}}) {
        SCOPED_TRACE(c.name);
        EngineFixture f({1, 2});
        // LE2's start gives the box its answer; from then on a Start click
        // reads at once.
        f.rig.click("Log.Label26(1)");
        f.rig.click("Log.Label27(1)");
        const std::int64_t pressed = f.rig.scheduler.now();
        if (c.cyclic) {
            // Picks the ten-minute cycle before choosing Cyclic; its ON half lasts five minutes.
            f.rig.click("BoiteStartTest.\"10 min.\"");
            f.rig.click("BoiteStartTest.CmdCyclic");
        } else {
            f.rig.click("BoiteStartTest.CmdNormal");
        }
        ASSERT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == 1; }, 5000));
        if (c.cyclic) {
            // One second before the first half of five minutes ends.
            f.run(pressed + 5 * 60000 - 1000 - f.rig.scheduler.now());
        }

        f.rig.click("Log.Label26(0)");
        f.rig.click("Log.Label27(0)");
        ASSERT_EQ(f.channels().TransferState, 2) << "LE1's read is asked for";
        if (!c.cyclic) {
            // In the cyclic case no click is made: the ON half ends during the read and acts as
            // the stop.
            f.rig.click("BoiteStartTest.CmdStop");
        }
        ASSERT_TRUE(f.runUntil([&] { return f.channels().TransferDone == 1; }, 5000));
        f.run(2000);
        EXPECT_EQ(f.le(1).LeCommand, 2);
        EXPECT_EQ(f.records("LE1  Starting LE "), 0);
        EXPECT_EQ(f.fadec(1).phase(), 0);
        int startOrders = 0;
        for (const auto& frame : f.framesTo(1)) {
            // Counts frames to LE1 whose order byte held the start order; none may have gone out.
            startOrders += frame[2] == 1 ? 1 : 0;
        }
        EXPECT_EQ(startOrders, 0) << "frames to LE1 that carried the start order";
    }
}

TEST(EngineStart, AFadecThatNeverSendsItsTableAbandonsTheStartAndFreesThePass) {
    EngineFixture f({1, 2, 3, 4, 5, 6}, activated({1, 2, 3, 4, 5, 6}));
    // A silent FADEC never answers, so the settings read can only end by its time limit.
    f.fadec(2).setSilent(true);
    f.run(500);
    const std::string noAnswer = "LE2  No answer to the settings read: start abandoned";

    f.clickStart(2);
    EXPECT_EQ(f.channels().TransferState, 2);
    // 100 ms short of the limit there is still no box; 200 ms more passes it and the warning
    // opens.
    f.run(ParameterRead::kLimitMs - 100);
    EXPECT_EQ(f.rig.dialogs.openBoxes().size(), 0u);
    f.run(200);
    ASSERT_NE(f.newestBox(), nullptr);
    EXPECT_EQ(f.newestBox()->title, " Warning!");
    EXPECT_EQ(f.newestBox()->text, noAnswer);
    EXPECT_EQ(f.newestBox()->icon, BoxIcon::Warning);
    f.rig.answer(BoxButton::Ok);
    EXPECT_EQ(f.records(noAnswer), 1);
    // On timeout the read is marked done and the request cleared, so later reads and passes are
    // not held by it.
    EXPECT_EQ(f.channels().TransferState, 0) << "the request does not linger";
    EXPECT_EQ(f.channels().TransferDone, 1);
    EXPECT_EQ(f.le(2).LeCommand, 0);
    EXPECT_EQ(f.cell("Label27", 2).back, kLightBlue);

    // The pass goes past the silent engine without giving it the order.
    f.rig.rightClick("Log.Label27(1)");
    f.rig.answer(BoxButton::Yes);
    Timer& startAll = *f.rig.form("Log").timer("Timer14");
    ASSERT_TRUE(f.runUntil([&] { return !startAll.running(); }, 60000));
    for (int n = 1; n <= kLeCount; ++n) {
        // Every other engine gets its start order; LE2 is skipped after its read times out again.
        EXPECT_EQ(f.le(n).LeCommand, n == 2 ? 0 : 1) << "LE" << n;
    }
    // The pass's own timeout adds the second "no answer" record and no start record for LE2.
    EXPECT_EQ(f.records(noAnswer), 2);
    EXPECT_EQ(f.records("LE2  Start LE "), 0);
}

TEST(EngineStop, StopLabelStopsTheEngineAndSwitchesEveryQthLampOff) {
    struct Case {
        bool portOpen;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.portOpen ? "port open" : "port closed");
        // LE-1's port is open or not; its row is there either way. The QTH
        // lamps were on when the program last ran: 20 s after the start-up
        // every engine's lamp is on again, closed ports too.
        EngineFixture f(c.portOpen ? std::vector<int>{1} : std::vector<int>{2}, qthOn({1, 2}));
        if (c.portOpen) {
            f.startLit(1);
        } else {
            f.fadec(2).force(1, 5);  // one engine lit, so that the idle rule leaves the lamps
        }
        const Byte commandBefore = f.le(1).LeCommand;
        // The caption changes to "QTH-Stop" once the lamps are restored, within
        // QthSwitching::kRestoreMs of start-up.
        ASSERT_TRUE(f.runUntil([&] { return f.control("Log.ComQTH").caption == "QTH-Stop"; },
                               QthSwitching::kRestoreMs));
        f.run(1000);
        for (int n = 1; n <= kLeCount; ++n) {
            ASSERT_EQ(f.le(n).LeQthCommand, 1) << "LE" << n;
        }
        const std::size_t boxes = f.rig.dialogs.history().size();

        // A single Stop click switches every lamp off, whether or not LE-1's port is open, and
        // saves the off state to the file.
        f.rig.click("Log.Label28(0)");

        for (int n = 1; n <= kLeCount; ++n) {
            EXPECT_EQ(f.le(n).LeQthCommand, 0) << "LE" << n;
        }
        EXPECT_EQ(f.channels().QthButtonOn, 0);
        EXPECT_EQ(f.rig.fileBytes("StartHalogen.ini"), "0\r\n");
        // With LE-1's port closed the stop is refused with a box: no order, no record, and the
        // rest of the case is skipped.
        if (!c.portOpen) {
            EXPECT_EQ(boxesSince(f, boxes), std::vector<std::string>{" Warning!|COMx unactivated"});
            EXPECT_EQ(f.le(1).LeCommand, commandBefore);
            EXPECT_EQ(f.records("LE1  Off LE "), 0);
            continue;
        }
        EXPECT_TRUE(boxesSince(f, boxes).empty());
        EXPECT_EQ(f.le(1).LeCommand, 2);
        EXPECT_EQ(f.le(1).PowerSetLoaded, 0);
        EXPECT_EQ(f.cell("Label27", 1).back, kFace);
        EXPECT_EQ(f.cell("Label28", 1).back, kLightBlue);
        EXPECT_EQ(f.records("LE1  Off LE "), 1);
        f.run(500);
        // Half a second later the last frame to LE-1 holds the stop order in byte 2 and 0 in byte
        // 6.
        EXPECT_EQ(f.framesTo(1).back()[2], 2);
        EXPECT_EQ(f.framesTo(1).back()[6], 0);
        // The Stop label stays light blue through phase 6 and returns to the face colour only at
        // phase 0.
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 6; }, 5000));
        EXPECT_EQ(f.cell("Label28", 1).back, kLightBlue);
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 0; }, 70000));
        EXPECT_EQ(f.cell("Label28", 1).back, kFace) << "back at rest";
    }
}

TEST(EngineStop, RestBoxCountsDownFrom59AndTurnsGreyOneSecondAfter0) {
    EngineFixture f({1});
    auto& box = f.restBox(1);
    const auto shows = [&]() -> std::string {
        return box.texts().empty() ? "" : box.texts().back().text;
    };
    // Forcing phase 6 arms the rest countdown; the box stays grey and empty until the first second
    // passes.
    f.fadec(1).force(1, 6);
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).RestArmed == 1; }, 1000));
    EXPECT_EQ(shows(), "");
    EXPECT_EQ(box.pixel(5, 5), kGrey);

    f.run(1000);
    // After one second the box is filled magenta and shows 59 in white 10-point text.
    EXPECT_EQ(shows(), "Rest  59 sec.");
    ASSERT_EQ(box.texts().size(), 1u);
    EXPECT_EQ(box.texts()[0].colour, colours::kWhite);
    EXPECT_EQ(box.texts()[0].pointSize, 10);
    EXPECT_EQ(box.pixel(box.width() - 1, box.height() - 1), kMagenta);
    EXPECT_TRUE(f.cell("Picture4", 1).visible);

    // 59 more seconds bring the count to 0; one second later (61 s after arming) the box is
    // cleared to grey, Timer36 stops and the count is reset to 60.
    f.run(59000);
    EXPECT_EQ(shows(), "Rest  0 sec.");
    f.run(1000);
    EXPECT_EQ(shows(), "");
    EXPECT_EQ(box.pixel(5, 5), kGrey);
    EXPECT_EQ(f.cell("Picture4", 1).back, kGrey);
    EXPECT_FALSE(f.rig.form("Log").timer("Timer36")->running());
    EXPECT_EQ(f.le(1).RestCountdown, 60);

    // Phase 0 ends the rest at once; the box keeps what it showed.
    f.fadec(1).release(1);
    // Phase 0 is applied first so the next phase 6 arms a fresh countdown.
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).RestArmed == 0; }, 1000));
    f.fadec(1).force(1, 6);
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).RestArmed == 1; }, 1000));
    // 5.5 s after arming: the first tick at 1 s showed 59, so the tick at 5 s shows 55.
    f.run(5500);
    EXPECT_EQ(shows(), "Rest  55 sec.");
    f.fadec(1).release(1);
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).RestArmed == 0; }, 1000));
    EXPECT_FALSE(f.rig.form("Log").timer("Timer36")->running());
    // After phase 0 stops Timer36, the box is left magenta and showing 55.
    f.run(3000);
    EXPECT_EQ(shows(), "Rest  55 sec.");
    EXPECT_EQ(box.pixel(5, 5), kMagenta);
}

TEST(EngineAll, StartAllWaitsOnALitEngineUntilItIsBackInPhase0) {
    EngineFixture f({1, 2, 3, 4, 5, 6}, activated({1, 2, 3, 4, 5, 6}));
    // LE3 is lit, so the pass must hold on it.
    f.fadec(3).force(1, 5);
    f.run(500);
    f.rig.rightClick("Log.Label27(0)");
    ASSERT_NE(f.newestBox(), nullptr);
    EXPECT_EQ(f.newestBox()->text, "START All LE");
    f.rig.answer(BoxButton::Yes);

    // The time each engine first got its start order; 0 means not yet seen.
    std::array<std::int64_t, kLeCount> orderedAt{};
    const auto noteOrders = [&] {
        bool all = true;
        for (int n = 1; n <= kLeCount; ++n) {
            auto& at = orderedAt[static_cast<std::size_t>(n - 1)];
            if (at == 0 && f.le(n).LeCommand == 1) {
                at = f.rig.scheduler.now();
            }
            all = all && at != 0;
        }
        return all;
    };
    // The comma operator records any new orders, then tests for LE2's.
    ASSERT_TRUE(f.runUntil([&] { return noteOrders(), f.le(2).LeCommand == 1; }, 15000));
    // The predicate never returns true, so this runs the full 10 s while still noting orders.
    f.runUntil([&] { return noteOrders(), false; }, 10000);
    // The cursor is a 0-based index, so 2 is LE3; no engine after it has been read or ordered.
    EXPECT_EQ(f.channels().StartAllCursor, 2) << "the pass holds on LE3";
    for (int n = 3; n <= kLeCount; ++n) {
        EXPECT_EQ(f.le(n).LeCommand, 0) << "LE" << n;
        EXPECT_EQ(f.readRequestsTo(n), 0) << "LE" << n;
    }

    f.fadec(3).release(1);
    ASSERT_TRUE(f.runUntil(noteOrders, 30000));
    // Once LE3 is back in phase 0 the pass resumes, each engine ordered at least 1000 ms after the
    // one before.
    for (int n = 2; n <= kLeCount; ++n) {
        EXPECT_GE(
            orderedAt[static_cast<std::size_t>(n - 1)] - orderedAt[static_cast<std::size_t>(n - 2)],
            1000)
            << "LE" << n << " comes after LE" << n - 1;
    }
    f.run(1000);
    // When the pass ends Timer14 stops and the cursor returns to 0; every engine was read once and
    // logged once.
    EXPECT_FALSE(f.rig.form("Log").timer("Timer14")->running());
    EXPECT_EQ(f.channels().StartAllCursor, 0);
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(f.readRequestsTo(n), 1) << "LE" << n;
        EXPECT_EQ(f.records(leText(n - 1) + "  Start LE "), 1) << "LE" << n;
        EXPECT_EQ(f.cell("Label27", n).back, kGreen) << "LE" << n;
    }
}

// The pass that waits for an engine to come back to phase 0 must not start
// the engines again that an alarm or STOP All has just stopped.
TEST(EngineAll, AStopAllPassBegunWhileStartAllWaitsEndsStartAll) {
    for (const bool alarm : {true, false}) {
        SCOPED_TRACE(alarm ? "an LFC alarm" : "STOP All");
        EngineFixture f({1, 2}, activated({1, 2}));
        f.startLit(1);
        f.startLit(2);
        f.rig.rightClick("Log.Label27(0)");
        f.rig.answer(BoxButton::Yes);  // held on LE-1, which is lit
        f.run(3000);
        Timer& startAll = *f.rig.form("Log").timer("Timer14");
        // The pass is still running, held on the lit LE-1.
        ASSERT_TRUE(startAll.running());

        if (alarm) {
            f.rig.click("Log.mnuLfcControlAlarm");
            // Arms an LFC window that both lit engines fall outside of, so the LFC alarm stops
            // them.
            f.rig.check("ControlLfcAlarm.Check1(1)", true);  // Min 130, Max 30: out
            f.rig.click("Log.mnuAlarmLFC");
        } else {
            f.rig.rightClick("Log.Label28(0)");
            f.rig.answer(BoxButton::Yes);
        }
        f.run(3000);
        // The stop, by alarm or by STOP All, ends the waiting START All pass.
        EXPECT_FALSE(startAll.running());
        f.run(3 * 60000);  // long past the rest of phase 6
        for (int n = 1; n <= 2; ++n) {
            // Long after the rest, both engines still carry the stop order in phase 0, so the pass
            // did not restart them.
            EXPECT_EQ(f.le(n).LeCommand, 2) << "LE" << n;
            EXPECT_EQ(f.fadec(n).phase(), 0) << "LE" << n;
        }
        // Only the alarm case writes an LFC alarm record, one per engine.
        EXPECT_EQ(f.records("LE1  Alarm LFC ") + f.records("LE2  Alarm LFC "), alarm ? 2 : 0);
    }
}

TEST(EngineAll, StartAllOrdersEveryEngineButLogsOnlyTheActivatedOnes) {
    EngineFixture f({1}, activated({1, 3}));  // LE-3 activated, its port closed
    f.rig.rightClick("Log.Label27(0)");
    f.rig.answer(BoxButton::Yes);
    Timer& startAll = *f.rig.form("Log").timer("Timer14");
    ASSERT_TRUE(f.runUntil([&] { return !startAll.running(); }, 20000));
    for (int n = 1; n <= kLeCount; ++n) {
        // Every engine gets the order and turns green, but only activated engines get a start
        // record.
        EXPECT_EQ(f.le(n).LeCommand, 1) << "LE" << n;
        EXPECT_EQ(f.cell("Label27", n).back, kGreen) << "LE" << n;
        EXPECT_EQ(f.records(leText(n - 1) + "  Start LE "), n == 1 || n == 3 ? 1 : 0) << "LE" << n;
    }
    // Only LE-1 has an open port, so only its read is asked for and no request is left behind.
    EXPECT_EQ(f.readRequestsTo(1), 1);
    EXPECT_EQ(f.channels().TransferState, 0) << "no request left for a closed port";
}

TEST(EngineAll, StopAllLogsEachActivatedEngineOnceBetweenTwoStartResets) {
    EngineFixture f({1, 2}, activated({1, 2}));
    // ASSERT_NE inside the lambda returns from the lambda only; the test goes on.
    const auto stopAll = [&] {
        f.rig.rightClick("Log.Label28(0)");
        ASSERT_NE(f.newestBox(), nullptr);
        EXPECT_EQ(f.newestBox()->text, "STOP All LE");
        f.rig.answer(BoxButton::Yes);
    };

    stopAll();
    f.run(3500);
    for (int n = 1; n <= kLeCount; ++n) {
        // 3.5 s into the pass, LE1 to LE3 have the stop order and the rest not yet.
        EXPECT_EQ(f.le(n).LeCommand, n <= 3 ? 2 : 0) << "one engine a second, LE1 first";
    }
    f.run(3000);
    // By 6.5 s the pass is over: Timer16 stopped, cursor back to 0, all six engines ordered to
    // stop.
    EXPECT_FALSE(f.rig.form("Log").timer("Timer16")->running());
    EXPECT_EQ(f.channels().StopAllCursor, 0);
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(f.le(n).LeCommand, 2) << "LE" << n;
    }
    const auto& list = f.control("Log.List4").items;
    // The list shows only the activated engines, LE1 and LE2.
    EXPECT_EQ(list, (std::vector<std::string>{"LE1  Off LE ", "LE2  Off LE "}));

    // A second pass adds no records: each engine is logged once until a START All is asked.
    stopAll();
    f.run(7000);
    EXPECT_EQ(f.records("LE1  Off LE "), 1);
    EXPECT_EQ(f.records("LE2  Off LE "), 1);
    EXPECT_EQ(f.records("LE3  Off LE "), 0);

    // Asking START All resets, even when the answer is No.
    f.rig.rightClick("Log.Label27(0)");
    // Answering No still resets the marks, so the next pass logs LE1 and LE2 again.
    f.rig.answer(BoxButton::No);
    stopAll();
    f.run(7000);
    EXPECT_EQ(f.records("LE1  Off LE "), 2);
    EXPECT_EQ(f.records("LE2  Off LE "), 2);
    EXPECT_EQ(f.records("LE3  Off LE "), 0);
}

TEST(EngineButtons, ButtonStartsWithoutTheBoxAndStopsWithItsOwnRecord) {
    struct Case {
        int le;
        const char* stopRecord;
    };
    // LE-4's stop record differs from LE-1's, ending in "(" rather than a space.
    for (const Case c : {Case{1, "LE1  OFF LE "}, Case{4, "LE4  OFF LE ("}}) {
        SCOPED_TRACE(c.stopRecord);
        // The QTH lamps come on again 20 s after the start-up.
        EngineFixture f({1, 2, 3, 4, 5, 6}, qthOn({1, 2, 3, 4, 5, 6}));
        // The buttons are made visible so the clicks below reach them.
        for (int n = 1; n <= kLeCount; ++n) {
            f.control(f.button(n)).visible = true;
        }
        auto& button = f.control(f.button(c.le));
        f.rig.click(f.button(c.le));
        // A start from the button relabels it STOP, turns it green and sets LeButtonOn.
        EXPECT_EQ(button.caption, "STOP LE-" + std::to_string(c.le));
        EXPECT_EQ(button.back, kButtonGreen);
        EXPECT_EQ(f.le(c.le).LeButtonOn, 1);
        ASSERT_TRUE(f.runUntil([&] { return f.le(c.le).LeCommand == 1; }, 5000));
        EXPECT_EQ(f.readRequestsTo(c.le), 1);
        EXPECT_EQ(f.records(leText(c.le - 1) + "  Start LE "), 1);
        // The button start skips the test box and leaves the Start label's colour alone.
        EXPECT_FALSE(f.rig.form("BoiteStartTest").visible);
        EXPECT_EQ(f.cell("Label27", c.le).back, kFace) << "the table is left alone";

        ASSERT_TRUE(f.runUntil([&] { return f.control("Log.ComQTH").caption == "QTH-Stop"; },
                               QthSwitching::kRestoreMs));
        ASSERT_EQ(f.channels().QthButtonOn, 1);
        ASSERT_EQ(f.le(c.le).LeQthCommand, 1);
        // The stop from the button clears the QTH button state but leaves the lamps on.
        f.rig.click(f.button(c.le));
        EXPECT_EQ(button.caption, "START LE-" + std::to_string(c.le));
        EXPECT_EQ(button.back, kFace);
        EXPECT_EQ(f.le(c.le).LeButtonOn, 0);
        EXPECT_EQ(f.le(c.le).LeCommand, 2);
        EXPECT_EQ(f.le(c.le).PowerSetLoaded, 0);
        EXPECT_EQ(f.channels().QthButtonOn, 0);
        EXPECT_EQ(f.le(c.le).LeQthCommand, 1) << "the lamps themselves stay on";
        EXPECT_EQ(f.records(c.stopRecord), 1);
    }
}

TEST(EngineButtons, ClosedPortRefusesBothWays) {
    // Only LE2's port is connected, so LE1's button meets a closed port.
    EngineFixture f({2});
    f.control(f.button(1)).visible = true;
    const std::size_t boxes = f.rig.dialogs.history().size();
    // The start is refused and the button keeps its START caption.
    f.rig.click(f.button(1));
    EXPECT_EQ(f.control(f.button(1)).caption, "START LE-1");
    // Started from its button once its port is connected, then the port closed
    // again before the start went any further.
    f.rig.connect({1}, /*waitForSync=*/false);
    f.rig.click(f.button(1));
    ASSERT_EQ(f.control(f.button(1)).caption, "STOP LE-1");
    f.rig.click("Log.ActiveDesactiveRS232");
    f.rig.check("ConfigurationRS232.Check1(0)", false);
    f.rig.click("ConfigurationRS232.Command1");
    // With the port closed again, the stop is refused too and the button falls back to START.
    f.rig.click(f.button(1));
    // Expected in this order: the refused start's box, then the refused stop's.
    EXPECT_EQ(boxesSince(f, boxes), (std::vector<std::string>{" Warning!|Com Port not enabled",
                                                              " Warning!|COMx unactivated"}));
    EXPECT_EQ(f.control(f.button(1)).caption, "START LE-1");
    EXPECT_EQ(f.le(1).LeButtonOn, 0);
    EXPECT_EQ(f.le(1).LeCommand, 0);
}

TEST(EngineButtons, RightClicksToggleBetweenStartAllAndStopAllAndRelabelRunningEngines) {
    EngineFixture f({1, 2});
    for (int n = 1; n <= kLeCount; ++n) {
        f.control(f.button(n)).visible = true;
    }
    // LE1 is lit, so it is the one whose button is relabelled.
    f.fadec(1).force(1, 5);  // LE1 lit, LE2 at rest
    f.run(500);
    struct Step {
        const char* asked;
        BoxButton answer;
        Byte allToggle;
        Byte rightClick;
        const char* lit;
        Colour litBack;
    };
    // Each right-click flips between asking START All and STOP All; only the Yes to START All
    // relabels the lit engine's button STOP and green.
    const Step steps[] = {
        {"START All LE", BoxButton::No, 1, 0, "START LE-1", kFace},
        {"STOP All LE", BoxButton::No, 0, 1, "START LE-1", kFace},
        {"START All LE", BoxButton::Yes, 1, 1, "STOP LE-1", kButtonGreen},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.asked);
        f.rig.rightClick(f.button(2));
        ASSERT_NE(f.newestBox(), nullptr);
        EXPECT_EQ(f.newestBox()->text, s.asked);
        f.rig.answer(s.answer);
        f.run(600);
        EXPECT_EQ(f.channels().AllToggle, s.allToggle);
        EXPECT_EQ(f.channels().ButtonRightClick, s.rightClick);
        EXPECT_EQ(f.control(f.button(1)).caption, s.lit);
        EXPECT_EQ(f.control(f.button(1)).back, s.litBack);
        EXPECT_EQ(f.control(f.button(2)).caption, "START LE-2") << "engines at rest keep theirs";
        EXPECT_EQ(f.le(1).LeButtonOn, 0) << "the refresh leaves the on-state alone";
    }
    // A left-click on a button clears the right-click mark.
    f.rig.click(f.button(1));
    EXPECT_EQ(f.channels().ButtonRightClick, 0);
}

TEST(EngineSelection, SelectingAnEngineShowsItsCellsAndChartOnly) {
    struct Case {
        int le;
        Byte accessLevel;
    };
    // The level-0 case comes last because it leaves AccessLevel at 0 for any later case.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {4, 0}};
    Rig rig(activated({1, 2, 3, 4, 5, 6}));
    rig.run(500);
    // Chart controls listed by 0-based engine index.
    const char* charts[] = {"Picture13", "Picture15", "Picture16",
                            "Picture17", "Picture18", "Picture19"};
    for (const auto& c : cases) {
        SCOPED_TRACE("LE" + std::to_string(c.le) + " level " + std::to_string(c.accessLevel));
        if (c.accessLevel == 0) {
            // The user layout hides the rows, so no user can select one at
            // that level; the level is set here to pin the chart rule.
            rig.program->channels().AccessLevel = 0;
        }
        // Label26 of row n - 1 selects engine n and updates the selected-engine caption.
        rig.click("Log.Label26(" + std::to_string(c.le - 1) + ")");
        EXPECT_EQ(rig.program->channels().SelectedLe, c.le);
        EXPECT_EQ(rig.control("Log.Label66").caption, "Selected LE = " + std::to_string(c.le));
        for (int i = 0; i < kLeCount; ++i) {
            const bool selected = i == c.le - 1;
            const std::string at = "(" + std::to_string(i) + ")";
            // Only the selected row shows its Start and Stop labels and takes the selection
            // colour; its chart shows only when the access level is not 0.
            EXPECT_EQ(rig.control("Log.Label26" + at).back,
                      selected ? Colour::rgb(91, 255, 0) : kFace);
            EXPECT_EQ(rig.control("Log.Label27" + at).visible, selected);
            EXPECT_EQ(rig.control("Log.Label28" + at).visible, selected);
            EXPECT_EQ(rig.control(std::string("Log.") + charts[i]).visible,
                      selected && c.accessLevel != 0);
        }
    }
}

}  // namespace
}  // namespace lec::test

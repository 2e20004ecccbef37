#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "operation/light_power.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

const std::string kSlider = "Log.VScroll1";

Rig::Options setPoints(const std::string& bytes) {
    Rig::Options options;
    options.prepare = [bytes](const std::string& folder) {
        textfile::writeAll(folder + "/ConsignePW.ini", bytes);
    };
    return options;
}

std::string column(EngineFixture& f) {
    std::string out;
    for (int n = 1; n <= kLeCount; ++n) {
        out += f.cell("Label15", n).caption + "|";
    }
    return out;
}

// LE-1 lit with the file's 60, LE-2 connected and off.
struct LitLe1 {
    EngineFixture f{{1, 2}, setPoints("60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n")};
    LitLe1() {
        f.startLit(1);
        f.run(400);
    }
};

TEST(LightPower, TheControlsFollowTheSelectedEngineAndItsLoadedSetPoint) {
    LitLe1 c;
    auto& f = c.f;
    for (const char* name : {"VScroll1", "PWIndividuel", "CopiePWSlider", "PWCollectif"}) {
        EXPECT_TRUE(f.control(std::string("Log.") + name).enabled) << name;
    }
    EXPECT_EQ(f.control(kSlider).value, 60);
    EXPECT_EQ(f.control("Log.LabelPowerValue").caption, "600");

    // LE-2 has not loaded its set-point: the controls go off with its
    // selection, and the slider shows its line of the file.
    f.rig.click("Log.Label26(1)");
    EXPECT_EQ(f.control(kSlider).value, 70);
    f.run(LightPower::kRuleMs);
    EXPECT_FALSE(f.control(kSlider).enabled);
    EXPECT_FALSE(f.control("Log.PWIndividuel").enabled);
}

TEST(LightPower, SingleLeWritesTheSelectedEngineAndReachesItWhileLit) {
    LitLe1 c;
    auto& f = c.f;
    f.rig.set(kSlider, "85");
    EXPECT_EQ(f.control("Log.LabelPowerValue").caption, "850");
    f.rig.click("Log.PWIndividuel");
    EXPECT_EQ(f.control("Log.PWIndividuel").back, LightPower::kGreen);
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "85\r\n70\r\n80\r\n90\r\n100\r\n110\r\n");
    EXPECT_EQ(f.le(1).LePowerSet, 85);
    EXPECT_EQ(column(f), "850 We|700 We|800 We|900 We|1000 We|1100 We|");
    f.run(1000);
    EXPECT_EQ(f.framesTo(1).back()[4], 85);

    // The next movement of the slider takes the green away.
    f.rig.set(kSlider, "90");
    EXPECT_EQ(f.control("Log.PWIndividuel").back, colours::kButtonFace);
}

TEST(LightPower, SetAllLeWritesAllSixAndTurnsGreyAgainAfterOneAndAHalfSeconds) {
    LitLe1 c;
    auto& f = c.f;
    f.rig.set(kSlider, "120");
    f.rig.click("Log.CopiePWSlider");
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "120\r\n120\r\n120\r\n120\r\n120\r\n120\r\n");
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(f.le(n).LePowerSet, 120) << "LE" << n;
    }
    EXPECT_EQ(f.control("Log.CopiePWSlider").back, LightPower::kGreen);
    f.run(LightPower::kSetAllGreenMs - 10);
    EXPECT_EQ(f.control("Log.CopiePWSlider").back, LightPower::kGreen);
    f.run(20);
    EXPECT_EQ(f.control("Log.CopiePWSlider").back, LightPower::kLightGrey);
    // LE-2 is off: slot 4 carries the set-point only in phase 5.
    f.run(1000);
    EXPECT_EQ(f.framesTo(1).back()[4], 120);
    EXPECT_NE(f.framesTo(2).back()[4], 120);
}

TEST(LightPower, TheColumnHeaderReadsTheFileAgainWithoutTouchingTheSetPoints) {
    LitLe1 c;
    auto& f = c.f;
    textfile::writeLines(f.rig.path("ConsignePW.ini"), {"40", "41", "42", "43", "44", "45"});
    f.rig.click("Log.Label17");
    EXPECT_EQ(column(f), "400 We|410 We|420 We|430 We|440 We|450 We|");
    EXPECT_EQ(f.le(1).LePowerSet, 60);
}

// A file damaged by hand: each line that cannot be read keeps the value in
// force, the next writer puts all six lines back, and the log says it once.
TEST(LightPower, ADamagedFileKeepsTheValuesInForceAndIsWrittenWholeAgain) {
    LitLe1 c;
    auto& f = c.f;
    textfile::writeAll(f.rig.path("ConsignePW.ini"), "61\r\n71\r\nabc\r\n91\r\n101\r\n");
    f.rig.set(kSlider, "75");
    f.rig.click("Log.PWIndividuel");
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "75\r\n71\r\n80\r\n91\r\n101\r\n110\r\n");
    f.rig.click("Log.Label26(0)");  // reads the file again: whole this time
    textfile::writeAll(f.rig.path("ConsignePW.ini"), "");
    f.rig.click("Log.Label17");
    EXPECT_EQ(column(f), "750 We|710 We|800 We|910 We|1010 We|1100 We|");
    EXPECT_EQ(
        f.records("ConsignePW.ini could not be read whole: the set-points in force were kept"), 1);
}

TEST(LightPower, ASetPointOutsideTheSliderNeverReachesAFadecUnclamped) {
    EngineFixture f{{1}, setPoints("200\r\n50\r\n50\r\n50\r\n50\r\n50\r\n")};
    // The start-up cannot put 200 on the slider: the file was replaced.
    textfile::writeAll(f.rig.path("ConsignePW.ini"), "200\r\n50\r\n50\r\n50\r\n50\r\n50\r\n");
    f.startLit(1);
    f.run(1000);
    EXPECT_EQ(f.le(1).LePowerSet, 130);
    EXPECT_EQ(f.framesTo(1).back()[4], 130);
}

// The file is gone or spoilt before an engine's first stay in phase 5 of the
// run: the engine gets the value of its line at start-up (or 50 when that
// was no set-point), never 0, and the user is told once.
TEST(LightPower, AFileSpoiltBeforeTheFirstLoadNeverSendsALitEngineAnOutOfRangeSetPoint) {
    struct Case {
        const char* why;
        int engine;
        const char* atStartup;
        const char* beforeStart;  // nullptr: the file is removed
        int sent;
    };
    const Case cases[] = {
        {"file removed", 1, "64\r\n70\r\n80\r\n90\r\n100\r\n110\r\n", nullptr, 64},
        {"own line damaged", 1, "64\r\n70\r\n80\r\n90\r\n100\r\n110\r\n",
         "6x\r\n70\r\n80\r\n90\r\n100\r\n110\r\n", 64},
        {"file short", 4, "61\r\n62\r\n63\r\n64\r\n65\r\n66\r\n", "61\r\n62\r\n", 64},
        {"no set-point at start-up", 2, "60\r\n0\r\n80\r\n90\r\n100\r\n110\r\n", nullptr, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EngineFixture f{{c.engine}, setPoints(c.atStartup)};
        if (c.beforeStart == nullptr) {
            std::remove(f.rig.path("ConsignePW.ini").c_str());
        } else {
            textfile::writeAll(f.rig.path("ConsignePW.ini"), c.beforeStart);
        }
        f.startLit(c.engine);
        f.run(1000);
        std::set<int> whileLit;
        for (const auto& frame : f.framesTo(c.engine)) {
            if (frame[1] == 5) {
                whileLit.insert(frame[4]);
            }
        }
        EXPECT_EQ(whileLit, std::set<int>{c.sent});
        EXPECT_EQ(f.le(c.engine).LePowerSet, c.sent);
        EXPECT_EQ(
            f.records(leText(c.engine - 1) + "  ConsignePW.ini unreadable: power set-point kept"),
            1);
    }
}

// The slider shows line 1 from start-up: LE-1 started without being selected,
// "Set All LE" applies the file's value, not the slider's design value.
TEST(LightPower, TheSliderShowsTheFirstLineFromStartUp) {
    EngineFixture f{{1}, setPoints("60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n")};
    EXPECT_EQ(f.control(kSlider).value, 60);
    EXPECT_EQ(f.control("Log.LabelPowerValue").caption, "600");

    f.rig.click("Log.Label27(0)");
    f.rig.click("BoiteStartTest.CmdNormal");
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 5; }, 60000));
    f.run(LightPower::kRuleMs);
    f.rig.click("Log.CopiePWSlider");
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "60\r\n60\r\n60\r\n60\r\n60\r\n60\r\n");
    f.run(1000);
    EXPECT_EQ(f.framesTo(1).back()[4], 60);
}

TEST(LightPower, TheTestBoxHoldsTheSliderAtFullPowerWhileAnEngineIsLit) {
    LitLe1 c;
    auto& f = c.f;
    f.rig.click("Log.Label27(0)");  // the box opens again
    f.run(10000);
    EXPECT_EQ(f.control(kSlider).value, 100);
    EXPECT_EQ(f.le(1).LePowerSet, 100);
}

}  // namespace
}  // namespace lec::test

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/software_settings.h"
#include "operation/light_power.h"
#include "operation/qth_switching.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

constexpr Colour kOrange = Colour::rgb(255, 192, 128);
const std::string kButton = "Log.ComQTH";

// An installation with the QTH lamps fitted and the engines listed activated.
Rig::Options qthInstallation(const std::vector<int>& activated, Rig::Options options = {}) {
    SoftwareSettings settings;
    settings.QthOption = 1;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings, std::move(options));
}

// Slot 6 of the last command frame FADEC n took.
int lastQthSlot(EngineFixture& f, int n) {
    return f.framesTo(n).empty() ? -1 : f.framesTo(n).back()[6];
}

// LE-1 and LE-2 on their ports, LE-3 activated without one; LE-1 lit and
// selected, so that the button shows.
struct LitCabinet {
    EngineFixture f;
    explicit LitCabinet(Rig::Options options = {})
        : f{{1, 2}, qthInstallation({1, 2, 3}, std::move(options))} {
        f.startLit(1);
        f.run(400);
    }
    forms::Control& button() { return f.control(kButton); }
};

TEST(QthSwitching, TheButtonSwitchesActivatedEnginesWithOpenPortsAndKeepsTheChoice) {
    LitCabinet c;
    ASSERT_TRUE(c.button().visible);
    EXPECT_EQ(c.button().caption, "QTH-Start");

    c.f.rig.click(kButton);
    EXPECT_EQ(c.button().caption, "QTH-Stop");
    EXPECT_EQ(c.button().back, kOrange);
    EXPECT_EQ(c.f.channels().QthButtonOn, 1);
    EXPECT_EQ(c.f.rig.fileBytes("StartHalogen.ini"), "1\r\n");
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(c.f.le(n).LeQthCommand, n <= 2 ? 1 : 0) << "LE" << n << ": port open?";
    }
    c.f.run(1000);
    EXPECT_EQ(lastQthSlot(c.f, 1), 1);
    EXPECT_EQ(lastQthSlot(c.f, 2), 1);

    c.f.rig.click(kButton);
    EXPECT_EQ(c.button().caption, "QTH-Start");
    EXPECT_EQ(c.button().back, colours::kButtonFace);
    EXPECT_EQ(c.f.rig.fileBytes("StartHalogen.ini"), "0\r\n");
    c.f.run(1000);
    EXPECT_EQ(lastQthSlot(c.f, 1), 0);
}

TEST(QthSwitching, WithNoEngineActivatedAClickOnlyTurnsTheCaption) {
    // LE-1 lit, then deactivated in the settings window.
    EngineFixture f{{1}, qthInstallation({1})};
    f.startLit(1);
    f.rig.click("Log.mnuParameterVB");
    f.rig.check("ParamLogicielVB.Check1(0)", false);
    f.run(400);
    f.rig.click(kButton);
    EXPECT_EQ(f.control(kButton).caption, "QTH-Stop");
    EXPECT_EQ(f.control(kButton).back, colours::kButtonFace);
    EXPECT_EQ(f.le(1).LeQthCommand, 0);
    EXPECT_EQ(f.rig.fileBytes("StartHalogen.ini"), "0\r\n");
}

TEST(QthSwitching, AStopCellSwitchesEveryLampAndTheButtonOff) {
    LitCabinet c;
    c.f.rig.click(kButton);
    c.f.rig.click("Log.Label28(0)");
    EXPECT_EQ(c.button().caption, "QTH-Start");
    EXPECT_EQ(c.button().back, colours::kButtonFace);
    EXPECT_EQ(c.f.channels().QthButtonOn, 0);
    EXPECT_EQ(c.f.rig.fileBytes("StartHalogen.ini"), "0\r\n");
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(c.f.le(n).LeQthCommand, 0) << "LE" << n;
    }
}

// With every engine back in phase 0 the relays go off within one tick of
// Timer47, while the button still offers "QTH-Stop". The QTH alarm window
// watches LE-2, so that LE-1's rest does not take the lamps off first.
TEST(QthSwitching, TheLastEngineOffTakesTheRelaysOffButLeavesTheButton) {
    Rig::Options watchingLe2;
    watchingLe2.prepare = [](const std::string& folder) {
        std::vector<std::string> status(18, "0");
        status[1] = "1";
        textfile::writeLines(folder + "/StatusHalogen.ini", status);
    };
    LitCabinet c(watchingLe2);
    c.f.rig.click(kButton);
    // The FADEC stops on its own: the PC adopts the stop.
    c.f.fadec(1).force(2, 2);
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(1).LePhase == 0; }, 120000));
    EXPECT_EQ(c.f.le(1).LeQthCommand, 1) << "not before Timer47's tick";
    c.f.run(300);
    EXPECT_EQ(c.f.le(1).LeQthCommand, 0);
    EXPECT_EQ(c.f.le(2).LeQthCommand, 0);
    EXPECT_EQ(c.button().caption, "QTH-Stop");
    EXPECT_EQ(c.f.channels().QthButtonOn, 1);
    EXPECT_EQ(c.f.rig.fileBytes("StartHalogen.ini"), "1\r\n");
}

TEST(QthSwitching, TheButtonShowsOnlyWithTheOptionAndALitSelectedEngine) {
    struct Case {
        bool option;
        bool lit;
        bool visible;
    };
    for (const Case k :
         {Case{true, false, false}, Case{true, true, true}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string("option ") + (k.option ? "on" : "off") + ", " +
                     (k.lit ? "lit" : "off"));
        SoftwareSettings settings;
        settings.QthOption = k.option ? 1 : 0;
        settings.LeActivated[0] = 1;
        EngineFixture f{{1}, withSettings(settings)};
        if (k.lit) {
            f.startLit(1);
        } else {
            f.rig.click("Log.Label26(0)");
        }
        f.run(400);
        EXPECT_EQ(f.control(kButton).visible, k.visible);
    }
}

// "1" in the file at start-up: 20 s later every engine gets QTH on and the
// button offers "QTH-Stop"; with all engines off the idle rule takes the
// relays off again at its next tick. A file gone by then changes nothing.
TEST(QthSwitching, TheLampsComeBackTwentySecondsAfterAStartWithOneInTheFile) {
    const auto laid = [](const std::string& content) {
        Rig::Options options;
        options.prepare = [content](const std::string& folder) {
            textfile::writeAll(folder + "/StartHalogen.ini", content);
        };
        return options;
    };
    {
        Rig rig(laid("1\r\n"));
        rig.run(QthSwitching::kRestoreMs + 100);
        EXPECT_EQ(rig.control(kButton).caption, "QTH-Stop");
        EXPECT_EQ(rig.control(kButton).back, kOrange);
        EXPECT_EQ(rig.program->channels().QthButtonOn, 1);
        for (int i = 0; i < kLeCount; ++i) {
            EXPECT_EQ(rig.program->channels().le[at(i)].LeQthCommand, 1) << i;
        }
        rig.run(LightPower::kRuleMs);
        for (int i = 0; i < kLeCount; ++i) {
            EXPECT_EQ(rig.program->channels().le[at(i)].LeQthCommand, 0) << i;
        }
        EXPECT_EQ(rig.control(kButton).caption, "QTH-Stop");
    }
    for (const char* content : {"0\r\n", "x\r\n", ""}) {
        SCOPED_TRACE(content);
        Rig rig(laid(content));
        rig.run(QthSwitching::kRestoreMs + 100);
        EXPECT_EQ(rig.control(kButton).caption, "QTH-Start");
        EXPECT_EQ(rig.program->channels().le[0].LeQthCommand, 0);
    }
    {
        Rig rig(laid("1\r\n"));
        rig.run(1000);
        std::remove(rig.path("StartHalogen.ini").c_str());
        rig.run(QthSwitching::kRestoreMs);
        EXPECT_EQ(rig.control(kButton).caption, "QTH-Start");
    }
}

}  // namespace
}  // namespace lec::test

#include <gtest/gtest.h>

#include <string>

#include "core/le_table.h"
#include "forms/user_actions.h"
#include "link/link_supervision.h"
#include "maintenance/hardware_tests_window.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

constexpr const char* kMenu = "Log.mnuTestMateriel";

// Slot k of the last command frame FADEC n took.
int lastSlot(EngineFixture& f, int n, int k) {
    return f.framesTo(n).empty() ? -1 : f.framesTo(n).back()[at(k)];
}

std::string engineOption(int n) {
    return "TestsMateriel.Option2(" + std::to_string(n - 1) + ")";
}

TEST(HardwareTests, TheWindowOpensOnlyWhileTheSelectedEngineIsOff) {
    EngineFixture f{{1}};
    f.startLit(1);
    f.rig.click(kMenu);
    const Box* box = f.newestBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, " Warning!");
    EXPECT_EQ(box->text, "Tests can be done when phase (0)! ");
    EXPECT_EQ(box->icon, BoxIcon::Critical);
    EXPECT_FALSE(f.rig.form("TestsMateriel").loaded);
}

// Opened on the engine selected on the main window: the motor test goes to
// it, a pointer over the engine options stops every test, and a closing stops
// a test the selection has moved away from.
TEST(HardwareTests, TheTestOptionsDriveSlot31OfTheSelectedEngine) {
    EngineFixture f{{1, 2}};
    f.rig.click("Log.Label26(1)");
    f.rig.click(kMenu);
    EXPECT_EQ(f.control(engineOption(2)).checked, 1);
    EXPECT_EQ(f.control("TestsMateriel.Option1(0)").checked, 1);
    f.rig.click("TestsMateriel.Option1(2)");  // "Motor (M) On"
    f.run(1000);
    EXPECT_EQ(lastSlot(f, 2, 31), 2);
    EXPECT_EQ(f.fadec(2).testMode(), 2);
    EXPECT_EQ(lastSlot(f, 1, 31), 0);
    // The motor's speed, from the main window's tick.
    EXPECT_EQ(f.control("TestsMateriel.Label4").caption.rfind("M  =  ", 0), 0u)
        << f.control("TestsMateriel.Label4").caption;
    EXPECT_EQ(f.control("TestsMateriel.Label5").caption, "");

    forms::userMouse(f.control(engineOption(4)), forms::MouseAction::Move, forms::MouseButton::None,
                     100, 100);
    EXPECT_EQ(f.control("TestsMateriel.Option1(0)").checked, 1);
    f.run(1000);
    for (int n : {1, 2}) {
        EXPECT_EQ(lastSlot(f, n, 31), 0) << "LE" << n;
    }

    f.rig.click("TestsMateriel.Option1(1)");  // "All On", on LE-2
    f.rig.click("Log.Label26(0)");
    f.rig.close("TestsMateriel");
    f.run(1000);
    EXPECT_EQ(lastSlot(f, 2, 31), 0);
    EXPECT_EQ(f.fadec(2).testMode(), 0);
}

// All engines off, so the idle rule of the QTH lamps would take the relays
// off within 300 ms; either box holds it off until the window closes.
TEST(HardwareTests, TheRelayBoxesHoldTheirRelaysWhileAllEnginesAreOff) {
    EngineFixture f{{1, 2}};
    f.rig.click(kMenu);
    f.rig.check("TestsMateriel.Check2", true);  // the alarm relay alone
    f.run(1000);
    EXPECT_EQ(lastSlot(f, 1, 8), 1);
    f.rig.check("TestsMateriel.Check1", true);
    f.run(1000);
    EXPECT_EQ(lastSlot(f, 1, 6), 1);
    EXPECT_EQ(lastSlot(f, 1, 8), 1);
    EXPECT_TRUE(f.fadec(1).qthRelay());
    EXPECT_TRUE(f.fadec(1).alarmRelay());
    EXPECT_EQ(lastSlot(f, 2, 6), 0);

    f.rig.close("TestsMateriel");
    f.run(1000);
    EXPECT_EQ(lastSlot(f, 1, 6), 0);
    EXPECT_EQ(lastSlot(f, 1, 8), 0);
    EXPECT_EQ(f.channels().HwTestActive, 0);
    EXPECT_FALSE(f.rig.form("TestsMateriel").loaded);
}

// Choosing another engine unticks the boxes, switching the relay off where
// it was switched on, and selects that engine as the main window does.
TEST(HardwareTests, ChoosingAnEngineMovesTheTestsAndTheSelection) {
    EngineFixture f{{1, 2}};
    f.rig.click(kMenu);
    f.rig.check("TestsMateriel.Check1", true);
    f.rig.click(engineOption(2));
    EXPECT_EQ(f.control("TestsMateriel.Check1").checked, 0);
    EXPECT_EQ(f.le(1).LeQthCommand, 0);
    EXPECT_EQ(f.channels().SelectedLe, 2);
    EXPECT_EQ(f.cell("Label26", 2).back, LeTable::kSelectedGreen);
    EXPECT_EQ(f.cell("Label26", 1).back, colours::kButtonFace);
    EXPECT_TRUE(f.cell("Label27", 2).visible);
    EXPECT_FALSE(f.cell("Label27", 1).visible);
    EXPECT_EQ(f.control("FadecParameters.Label64").caption, "LP Selected : 2");

    // A box ticked for LE-2 switches LE-2's relay off, whatever is selected
    // when it is unticked.
    f.rig.check("TestsMateriel.Check1", true);
    f.rig.click("Log.Label26(0)");
    f.rig.check("TestsMateriel.Check1", false);
    EXPECT_EQ(f.le(2).LeQthCommand, 0);
}

// LE-1 (selected at start) has no port: nothing can be tested until an
// engine with an open port is chosen.
TEST(HardwareTests, AClosedPortLeavesTheTestsDisabled) {
    EngineFixture f{{2}};
    f.rig.click(kMenu);
    f.run(HardwareTestsWindow::kPortColoursMs);
    EXPECT_EQ(f.control(engineOption(1)).back, HardwareTestsWindow::kPortClosed);
    EXPECT_EQ(f.control(engineOption(2)).back, HardwareTestsWindow::kPortOpen);
    for (const char* name : {"Option1(0)", "Option1(2)", "Check1", "Check2"}) {
        EXPECT_FALSE(f.control(std::string("TestsMateriel.") + name).enabled) << name;
    }
    f.rig.click(engineOption(2));
    EXPECT_TRUE(f.control("TestsMateriel.Option1(2)").enabled);
    EXPECT_TRUE(f.control("TestsMateriel.Check2").enabled);
    f.rig.click(engineOption(3));
    EXPECT_FALSE(f.control("TestsMateriel.Option1(2)").enabled);
}

}  // namespace
}  // namespace lec::test

/*
 * Scenario tests for the Read LE Settings window (form ValeurDesParam), which gives each activated
 * engine a 32-row list and a Read button side by side. A read selects the engine, sends a read
 * request over the link and fills the list from the parameter frame that answers it. Over a
 * hand-driven link, the tests check the row order, the alignment and the warning for a port closed
 * just before the read. On the simulated cabinet they check layout widths, when a Read button is
 * enabled, that a start closes the window, that reads queue one at a time on the transfer
 * handshake, and that an unanswered read is given up with a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "core/le_table.h"
#include "maintenance/le_settings_window.h"
#include "operation/parameter_read.h"
#include "scenario/engine_fixture.h"
#include "scenario/link_fixture.h"

namespace lec::test {
namespace {

// LE n is stored at index n - 1, so engines are listed 1-based.
Rig::Options activated(const std::vector<int>& engines) {
    SoftwareSettings settings;
    for (int n : engines) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings);
}

std::string list(int n) {
    return "ValeurDesParam.List" + std::to_string(n);
}
std::string readButton(int n) {
    return "ValeurDesParam.LireLP" + std::to_string(n);
}

// LE-1 on COM1 with a hand-driven FADEC end, LE-1 and LE-2 activated.
class LeSettingsLink : public ::testing::Test, public LinkFixture {
protected:
    LeSettingsLink() : LinkFixture(activated({1, 2})) {}

    void SetUp() override {
        send(idle());
        rig.run(2100);  // the port test leaves COM1 open
        // Frames from start-up are dropped, so answers() counts only what the read brings.
        received.clear();
    }

    static StatusFields idle() {
        StatusFields f{};
        f[30] = 123;
        return f;
    }
    const std::vector<std::string>& items(int n) { return rig.control(list(n)).items; }
};

TEST_F(LeSettingsLink, AReadFillsTheEnginesListRow31FirstWithValuesRightAligned) {
    rig.click("Log.mnuReadLeSettings");
    EXPECT_TRUE(rig.form("ValeurDesParam").visible);
    EXPECT_EQ(rig.form("ValeurDesParam").caption, " Read LE Settings");
    ASSERT_EQ(items(1).size(), 32u);
    // Row 0 shows slot 31, labelled 63; an engine never read shows zeros.
    EXPECT_EQ(items(1)[0], "63     0") << "never read: zeros";

    rig.click(readButton(1));
    EXPECT_EQ(rig.control("Log.Label26(0)").back, LeTable::kSelectedGreen);
    EXPECT_EQ(caption("FadecParameters.Label64"), "Selected LE : 1");
    // TransferState 2 marks a read on its way.
    EXPECT_EQ(channels().TransferState, 2);
    send(idle());
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(byteAt(answers().back(), 0), 2) << "the read request";

    StatusFields table{};
    // A first byte of 2 makes this a parameter frame.
    table[0] = 2;  // a parameter frame
    table[31] = 255;
    table[28] = 7;
    table[18] = 50;
    table[1] = 100;
    send(table);
    rig.run(LeSettingsWindow::kRefreshMs);

    struct Line {
        int row;
        const char* text;
    };
    // Item i holds slot 31 - i: the label is slot + 32, then the value right-aligned in six
    // characters. For example, slot 28 goes to item 3 as "60" + "     7".
    const Line lines[] = {
        {31, "63   255"}, {28, "60     7"}, {18, "50    50"}, {1, "33   100"}, {0, "32     2"},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(items(1).at(static_cast<std::size_t>(31 - l.row)), l.text) << "row " << l.row;
    }
    // Item 3 of LE-2 is its slot 28, still zero.
    EXPECT_EQ(items(2)[3], "60     0") << "LE-2 was not read";
}

// A read asked for just before the layout tick can find the port gone: the
// user is told, nothing is asked of any engine.
TEST_F(LeSettingsLink, AReadOfAPortJustClosedSaysSoAndAsksNothing) {
    rig.click("Log.mnuReadLeSettings");
    rig.serial.line(1).disconnectDevice();
    // One millisecond lets the link see the closed port, and LePortOpen drops to 0 before the Read
    // click.
    rig.run(1);
    ASSERT_EQ(le0().LePortOpen, 0);
    rig.click(readButton(1));
    ASSERT_FALSE(rig.dialogs.openBoxes().empty());
    const Box& box = rig.dialogs.openBoxes().back();
    EXPECT_EQ(box.title, " Warning ! ");
    EXPECT_EQ(box.text, "The Port Com1 is not activated ! ");
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    // No transfer starts, and LE-1 is not selected.
    EXPECT_EQ(channels().TransferState, 0);
    EXPECT_NE(rig.control("Log.Label26(0)").back, LeTable::kSelectedGreen);
}

TEST(LeSettingsLayout, ActivatedEnginesStandSideBySideAndSetTheWidth) {
    struct Case {
        std::vector<int> engines;
        std::vector<int> lefts;  // of the engines' lists, in the same order
        int width;
    };
    // In each case the lists step 1080 twips from 120 in engine order; with no engine activated
    // the width stays at the one-engine value of 1355.
    const Case cases[] = {
        {{2, 5}, {120, 1200}, 2435},
        {{4}, {120}, 1355},
        {{}, {}, 1355},
        {{1, 2, 3, 4, 5, 6}, {120, 1200, 2280, 3360, 4440, 5520}, 6725},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.engines));
        // One port open, so that the menu entry can be used.
        EngineFixture f({1}, activated(c.engines));
        f.rig.click("Log.mnuReadLeSettings");
        f.run(LeSettingsWindow::kLayoutMs);
        EXPECT_EQ(f.rig.form("ValeurDesParam").width, c.width);
        for (int n = 1; n <= kLeCount; ++n) {
            const auto& l = f.control(list(n));
            const auto& b = f.control(readButton(n));
            std::size_t j = 0;
            // j ends at the engine's place in the case, or at the case's size when the engine is
            // not activated.
            while (j < c.engines.size() && c.engines[j] != n) {
                ++j;
            }
            const bool shown = j < c.engines.size();
            EXPECT_EQ(l.visible, shown) << "LE" << n;
            EXPECT_EQ(b.visible, shown) << "LE" << n;
            if (shown) {
                EXPECT_EQ(l.left, c.lefts[j]) << "LE" << n;
                EXPECT_EQ(b.left, c.lefts[j]) << "LE" << n;
                EXPECT_EQ(b.caption, "Read LE" + std::to_string(n));
            }
        }
    }
}

TEST(LeSettingsEngines, AReadButtonIsEnabledOnlyInPhase0WithItsPortOpen) {
    // Only LE-5 and LE-6 have ports; LE-4 is activated without one.
    EngineFixture f({5, 6}, activated({4, 5, 6}));
    f.startLit(5);
    f.rig.click("Log.mnuReadLeSettings");
    f.run(LeSettingsWindow::kLayoutMs);
    EXPECT_FALSE(f.control(readButton(5)).enabled) << "lit";
    EXPECT_TRUE(f.control(readButton(6)).enabled);
    EXPECT_FALSE(f.control(readButton(4)).enabled) << "no port";

    f.rig.click("Log.Label28(4)");  // stop LE-5: its rest keeps it out of phase 0
    f.run(2000);
    // Phase 6, not 0, so the button stays off after the stop.
    ASSERT_EQ(f.le(5).LePhase, 6);
    EXPECT_FALSE(f.control(readButton(5)).enabled);
}

TEST(LeSettingsEngines, AStartClosesTheWindowAndStopsItsRefresh) {
    EngineFixture f({1}, activated({1}));
    f.rig.click("Log.mnuReadLeSettings");
    auto& window = f.rig.form("ValeurDesParam");
    ASSERT_TRUE(window.visible);
    f.clickStart(1);
    EXPECT_FALSE(window.loaded);
    EXPECT_FALSE(window.visible);
    // Both of the window's timers stop as well as the window itself.
    EXPECT_FALSE(window.timer("Timer1")->running());
    EXPECT_FALSE(window.timer("Timer3")->running());
}

// The handshake carries one read at a time: a read asked for while a start's
// read is going waits its turn instead of taking it over.
TEST(LeSettingsEngines, AReadAskedDuringAStartsReadWaitsItsTurn) {
    EngineFixture f({1, 2}, activated({1, 2}));
    f.clickStart(1);
    ASSERT_EQ(f.channels().SelectedLe, 1);
    ASSERT_EQ(f.channels().TransferState, 2) << "LE-1's read is on its way";
    f.rig.click("Log.mnuReadLeSettings");
    f.rig.click(readButton(2));
    // The second read neither changes the selection nor takes over LE-1's handshake.
    EXPECT_EQ(f.channels().SelectedLe, 1);

    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == 1; }, 5000)) << "LE-1 started";
    // LE-1 got exactly one read, and LE-2's read follows only after it.
    EXPECT_EQ(f.readRequestsTo(1), 1);
    ASSERT_TRUE(f.runUntil([&] { return f.readRequestsTo(2) == 1; }, 3000));
    EXPECT_EQ(f.rig.dialogs.history().size(), 0u) << "no read went unanswered";
}

TEST(LeSettingsEngines, AReadWithoutAnswerIsGivenUpAndSaidSoWithoutTalkOfAStart) {
    EngineFixture f({1}, activated({1}));
    f.rig.click("Log.mnuReadLeSettings");
    f.rig.click(readButton(1));
    f.fadec(1).setSilent(true);
    // The FADEC falls silent after the request, and the run goes 500 ms past the read's time
    // limit.
    f.run(ParameterRead::kLimitMs + 500);
    ASSERT_FALSE(f.rig.dialogs.openBoxes().empty());
    EXPECT_EQ(f.rig.dialogs.openBoxes().back().text, "LE1  No answer to the settings read");
    EXPECT_EQ(f.records("LE1  No answer to the settings read"), 1);
    // LeCommand stays 0: the given-up read commands no start.
    EXPECT_EQ(f.le(1).LeCommand, 0);
}

}  // namespace
}  // namespace lec::test

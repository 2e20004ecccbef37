/*
 * Scenario tests for the FADEC I/O panel on the main window: the menu entry that shows and hides
 * it, its right-click pop-up, and the two pop-up entries that choose whether it lists the values
 * received from the FADEC or the values sent to it. The fixture feeds one lit status frame with
 * some sensors marked absent, lets the port test settle and selects LE-1. Each test then resends
 * that frame and runs one link tick before reading the lines drawn on the panel's memory surface.
 * The two direction marks are checked as a pair, one set and the other clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_supervision.h"
#include "maintenance/io_panel.h"
#include "platform/virtual/memory_surface.h"
#include "scenario/link_fixture.h"

namespace lec::test {
namespace {

// The two pop-up entries: the checked one names the direction the panel lists.
constexpr const char* kStampToPc = "Log.mnuIoStampToPc";
constexpr const char* kPcToStamp = "Log.mnuIoPcToStamp";

// LE-1 on COM1 with a hand-driven FADEC end, selected, lit, without the
// SHT, VIS, IR, RH and AD1-3 sensors.
class IoPanelTest : public ::testing::Test, public LinkFixture {
protected:
    void SetUp() override {
        frame = lit();
        // 255 in these slots marks the left-out sensors, so their lines drop out of the panel
        // (slot 11, the SHT, is checked below).
        for (int k : {11, 16, 17, 18, 19}) {
            frame[static_cast<std::size_t>(k)] = 255;
        }
        frame[4] = 7;  // the FADEC's power value
        send(frame);
        // Long enough for the port test to finish with COM1 still open.
        rig.run(2100);
        rig.click("Log.Label26(0)");
    }

    void toggle() { rig.click("Log.mnuReadFadecIo"); }
    // The panel's lines as the next link tick draws them.
    std::vector<std::string> panelLines() {
        // The stored frame goes out again, so the tick that follows draws from a frame that has
        // just arrived.
        send(frame);
        rig.run(LinkSupervision::kTickMs);
        std::vector<std::string> lines;
        for (const auto& t : panel().texts()) {
            lines.push_back(t.text);
        }
        return lines;
    }
    // The line of slot k ("" when it is not there).
    std::string slotLine(const std::vector<std::string>& lines, int k) {
        char head[8];
        // For k = 4 the head is " 04 ", which matches the start of " 04   007   Value PWR phase 5
        // ".
        std::snprintf(head, sizeof head, " %02d ", k);
        for (const auto& l : lines) {
            if (l.rfind(head, 0) == 0) {
                return l;
            }
        }
        return "";
    }
    MemorySurface& panel() {
        return *dynamic_cast<MemorySurface*>(rig.control("Log.Picture22").surface);
    }
    int checked(const char* entry) { return rig.control(entry).checked; }

    StatusFields frame;
};

TEST_F(IoPanelTest, TheMenuEntryShowsThePanelBesideTheWindowAndHidesItAgain) {
    auto& panelControl = rig.control("Log.Picture22");
    auto& log = rig.form("Log");
    ASSERT_FALSE(panelControl.visible);

    toggle();
    EXPECT_TRUE(panelControl.visible);
    EXPECT_EQ(panelControl.left, IoPanel::kLeft);
    EXPECT_EQ(panelControl.top, IoPanel::kTop);
    // The window widens from 12800 to 15650 to make room for the panel.
    EXPECT_EQ(log.width, 15650);
    EXPECT_EQ(checked("Log.mnuReadFadecIo"), 1);
    EXPECT_FALSE(rig.control("Log.Check2").visible) << "the panel covers Hold";
    EXPECT_EQ(checked(kStampToPc), 1);
    EXPECT_EQ(checked(kPcToStamp), 0);

    toggle();
    EXPECT_FALSE(panelControl.visible);
    EXPECT_EQ(log.width, 12800);
    EXPECT_EQ(checked("Log.mnuReadFadecIo"), 0);
}

TEST_F(IoPanelTest, ARightPressOnThePanelOpensItsPopUpMenu) {
    std::vector<std::string> opened;
    rig.form("Log").popupPresenter = [&](forms::Control& menu) { opened.push_back(menu.name()); };
    toggle();
    rig.click("Log.Picture22");
    EXPECT_TRUE(opened.empty()) << "a left click opens nothing";
    rig.rightClick("Log.Picture22");
    ASSERT_EQ(opened, std::vector<std::string>{"mnuIoPopup"});
    std::vector<std::string> entries;
    for (const auto* entry : rig.form("Log").menuChildren(&rig.control("Log.mnuIoPopup"))) {
        entries.push_back(entry->caption);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Read Fadec IO - Stamp to PC",
                                                 "Read Fadec IO - PC to Stamp"}));
}

// Absent sensors leave 27 lines in either direction; the command slots tell
// the two directions apart.
TEST_F(IoPanelTest, ThePopUpChoosesTheReceivedOrTheSentValues) {
    toggle();
    auto lines = panelLines();
    EXPECT_EQ(lines.size(), 27u);
    EXPECT_EQ(slotLine(lines, 11), "") << "no SHT sensor";
    // The 7 put in slot 4 in SetUp, shown three digits wide.
    EXPECT_EQ(slotLine(lines, 4), " 04   007   Value PWR phase 5   ");
    EXPECT_EQ(slotLine(lines, 12), " 12   100   AD0-0 LPC (PMS) ") << "the LPC reading";

    rig.click(kPcToStamp);
    EXPECT_EQ(checked(kPcToStamp), 1);
    EXPECT_EQ(checked(kStampToPc), 0);
    lines = panelLines();
    EXPECT_EQ(lines.size(), 27u);
    // Sent values: the PC puts no request code in slot 12, and slot 30 carries the synchro value
    // 123.
    EXPECT_EQ(slotLine(lines, 12), " 12   000   AD0-0 LPC (PMS) ") << "no request code sent";
    EXPECT_EQ(slotLine(lines, 30), " 30   123   Synchro RS232 (Stamp) ");

    rig.click(kStampToPc);
    EXPECT_EQ(checked(kStampToPc), 1);
    EXPECT_EQ(checked(kPcToStamp), 0);
    EXPECT_EQ(slotLine(panelLines(), 12), " 12   100   AD0-0 LPC (PMS) ");
}

// The mark the panel opens with is the direction it shows.
TEST_F(IoPanelTest, ReopeningThePanelShowsTheReceivedValuesItsMarkStandsFor) {
    // The mark is moved to PC to Stamp, then the panel is closed and opened again; it must come
    // back on Stamp to PC and list received values.
    toggle();
    rig.click(kPcToStamp);
    toggle();
    toggle();
    EXPECT_EQ(checked(kStampToPc), 1);
    EXPECT_EQ(checked(kPcToStamp), 0);
    EXPECT_EQ(slotLine(panelLines(), 12), " 12   100   AD0-0 LPC (PMS) ");
}

}  // namespace
}  // namespace lec::test

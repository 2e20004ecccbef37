/*
 * Drives LE-1's link supervision through SupervisedLink: the device end on COM1 writes status
 * frames every 200 ms, then falls silent, and the tests watch the program blank the measurement
 * cells, log the loss to List4 and Histo.txt and show the BoiteDialogue box. installation() lays
 * the software settings the program starts with, so the alarm and activation flags decide whether
 * silence is counted at all. The last two tests send one frame, wait one supervision tick and
 * check that the detail area, the hardware-test window and the thermometer show that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "core/settings_store.h"
#include "link/link_supervision.h"
#include "platform/virtual/memory_surface.h"
#include "scenario/link_fixture.h"

namespace lec::test {
namespace {

// The exact text expected in List4 and counted in Histo.txt; the box shows it split across Label1
// and Label2.
constexpr const char* kLoss = "LE1  No communication with machine System!";
// Each frame gets 200 ms, more than the 150 ms one exchange takes, so every frame is answered
// before the next is written.
constexpr int kFrameMs = 200;

// LE-1 on COM1 in an installation whose software settings show raw values in
// the cells, with the link-loss alarm on or off and LE-1 activated or not.
Rig::Options installation(bool alarm, bool activated) {
    SoftwareSettings settings;
    settings.CoefficientView = 0;
    settings.LinkLossAlarm = alarm ? 1 : 0;
    settings.LeActivated[0] = activated ? 1 : 0;
    return withSettings(settings);
}

class SupervisedLink : public LinkFixture {
public:
    explicit SupervisedLink(bool alarm = true, bool activated = true)
        : LinkFixture(installation(alarm, activated)) {}

    // A FADEC that answers normally for `ms`.
    void talk(int ms) {
        // For ms = 2000 this sends ten frames (t = 0, 200, …, 1800); an ms that is not a multiple
        // of 200 rounds up to one more frame.
        for (int t = 0; t < ms; t += kFrameMs) {
            send(lit(), kFrameMs);
        }
    }
    std::vector<std::string> list4() { return rig.control("Log.List4").items; }
    int histoCount(const std::string& text) {
        const std::string histo = rig.fileBytes("Histo.txt");
        int n = 0;
        // The search restarts one character after each hit, so every occurrence in the file is
        // counted, overlapping ones included.
        for (auto at = histo.find(text); at != std::string::npos; at = histo.find(text, at + 1)) {
            ++n;
        }
        return n;
    }
    forms::Form& box() { return rig.form("BoiteDialogue"); }
    // Runs until LE-1's LPC cell is blanked; the program time that took.
    std::int64_t untilBlanked(std::int64_t limitMs) {
        const auto from = rig.scheduler.now();
        // EXPECT rather than ASSERT: a timeout fails the test but still returns the elapsed time,
        // here the limit.
        EXPECT_TRUE(rig.runUntil([&] { return caption("Log.Label31(0)") == "---"; }, limitMs));
        return rig.scheduler.now() - from;
    }
};

// Gives each TEST_F a SupervisedLink built with its defaults: alarm on, LE-1 activated.
class LinkSupervisionTest : public ::testing::Test, public SupervisedLink {};

TEST_F(LinkSupervisionTest, ASilentFadecIsReportedOnceAboutFourteenSecondsAfterItsLastFrame) {
    talk(2000);
    ASSERT_EQ(caption("Log.Label31(0)"), "100");
    EXPECT_EQ(caption("Log.Label68"), "45°C");

    // The last answer left about 40 ms before the silence began.
    const auto silent = untilBlanked(20000);
    EXPECT_GE(silent, 12400);
    EXPECT_LE(silent, 14500);
    const std::string when = rig.clock.shortTime() + " / " + rig.clock.shortDate();

    for (const char* cell :
         {"Label31", "Label32", "Label33", "Label34", "Label35", "Label39", "Label40", "Label41"}) {
        EXPECT_EQ(caption(std::string("Log.") + cell + "(0)"), "---") << cell;
    }
    EXPECT_EQ(caption("Log.Label29(0)"), "5");  // phase and step stay
    EXPECT_EQ(caption("Log.Label11(0)"), "9");
    EXPECT_EQ(caption("Log.Label68"), "---");

    rig.run(5000);  // still lost: nothing is reported twice
    EXPECT_EQ(list4(), std::vector<std::string>{kLoss});
    EXPECT_EQ(histoCount(kLoss), 1);
    // Checks the form of the Histo.txt entry as well as its text.
    EXPECT_EQ(histoCount(std::string("    000    ") + kLoss), 1);
    EXPECT_TRUE(box().visible);
    EXPECT_EQ(rig.control("BoiteDialogue.Label1").caption, "No communication with machine");
    EXPECT_EQ(rig.control("BoiteDialogue.Label2").caption, "         System!");
    EXPECT_EQ(rig.control("BoiteDialogue.Label3").caption, when);

    // Frames come back: the count clears at the next tick, nothing is said.
    talk(1000);
    // Both counters clear once frames flow again, while the List4 entry from the first loss stays.
    EXPECT_EQ(le0().LeSilentTicks, 0);
    EXPECT_EQ(le0().LeLinkLost, 0);
    EXPECT_EQ(caption("Log.Label31(0)"), "100");
    EXPECT_EQ(caption("Log.Label68"), "45°C");
    EXPECT_EQ(list4().size(), 1u);
    // Not acknowledged: a second loss is not reported again.
    rig.run(16000);
    EXPECT_EQ(caption("Log.Label31(0)"), "---");
    EXPECT_EQ(list4().size(), 1u);
    EXPECT_EQ(histoCount(kLoss), 1);
}

TEST(LinkSupervisionSettings, NothingIsCountedWithoutTheAlarmOrForAnEngineNotActivated) {
    struct Case {
        const char* name;
        bool alarm;
        bool activated;
    };
    // Each case turns off one of the two conditions for counting; 30 s of silence is more than
    // twice the loss window.
    for (const Case& c : {Case{"alarm off", false, true}, Case{"not activated", true, false}}) {
        SCOPED_TRACE(c.name);
        SupervisedLink f(c.alarm, c.activated);
        f.talk(1000);
        f.rig.run(30000);
        EXPECT_EQ(f.le0().LeSilentTicks, 0);
        EXPECT_EQ(f.le0().LeLinkLost, 0);
        EXPECT_EQ(f.caption("Log.Label31(0)"), "100");
        EXPECT_EQ(f.caption("Log.Label68"), "45°C");
        EXPECT_TRUE(f.list4().empty());
        EXPECT_EQ(f.histoCount("No communication"), 0);
        EXPECT_FALSE(f.box().visible);
    }
}

TEST_F(LinkSupervisionTest, OkOnTheBoxRestartsTheCountOfALinkStillDown) {
    talk(1000);
    untilBlanked(20000);
    // OK clears the silent count and the logged flag, but LeLinkLost stays 1, so the next count
    // starts from the click.
    rig.click("BoiteDialogue.Command1");
    EXPECT_FALSE(box().visible);
    EXPECT_EQ(le0().LeSilentTicks, 0);
    EXPECT_EQ(le0().LeLinkLossLogged, 0);
    EXPECT_EQ(le0().LeLinkLost, 1);

    const auto from = rig.scheduler.now();
    ASSERT_TRUE(rig.runUntil([&] { return list4().size() == 2; }, 20000));
    const auto again = rig.scheduler.now() - from;
    // The window is narrower than the first test's because the count starts at the click, not
    // behind a last answered frame.
    EXPECT_GE(again, 12500);
    EXPECT_LE(again, 13000);
    EXPECT_EQ(histoCount(kLoss), 2);
    EXPECT_TRUE(box().visible);
}

TEST_F(LinkSupervisionTest, DetailAreaAndIoViewFollowTheSelectedEngine) {
    // The hardware-test window open (its menu refuses a lit engine).
    rig.form("TestsMateriel").load();
    for (const char* name : {"Label4", "Label5", "Label6"}) {
        rig.control(std::string("TestsMateriel.") + name).caption = "old";
    }

    auto f = lit();
    f[11] = 255;  // no SHT sensor: its line leaves the view
    f[27] = 50;
    f[28] = 1;  // a fan that is not running shows no speed
    rig.control("Log.Picture22").visible = true;
    send(f);
    // One supervision tick after the frame lets the detail area and the IO view refresh.
    rig.run(LinkSupervision::kTickMs);

    EXPECT_EQ(caption("Log.Label7"), "Ph = 5");
    EXPECT_EQ(caption("Log.Label5"), "Step = 9");
    EXPECT_EQ(rig.control("TestsMateriel.Label4").caption, "M  =  1500 tr/min");
    EXPECT_EQ(rig.control("TestsMateriel.Label5").caption, "");
    EXPECT_EQ(rig.control("TestsMateriel.Label6").caption, "");

    auto* panel = dynamic_cast<MemorySurface*>(rig.control("Log.Picture22").surface);
    ASSERT_NE(panel, nullptr);
    const auto& texts = panel->texts();
    ASSERT_EQ(texts.size(), 31u);
    EXPECT_EQ(texts[0].text, " 00   000   Index - Selection bank (0,1,2)      ");
    EXPECT_EQ(texts[0].colour, colours::kWhite);
    // The line at index 11 shows field 12, because field 11's line leaves the view when its value
    // is 255; it is also drawn below the line before it.
    EXPECT_EQ(texts[11].text, " 12   100   AD0-0 LPC (PMS) ");
    EXPECT_GT(texts[11].y, texts[10].y);
}

TEST_F(LinkSupervisionTest, ThermometerShowsTheChosenTemperature) {
    struct Case {
        const char* selector;
        int sht;
        const char* label;
        bool bar;
    };
    const Case cases[] = {
        {"Log.Label72", 31, "45°C", true},
        {"Log.Label75", 31, "31°C", true},
        {"Log.Label75", 255, "---", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " " + std::to_string(c.sht));
        rig.click(c.selector);
        auto f = lit();
        f[11] = c.sht;
        send(f);
        rig.run(LinkSupervision::kTickMs);
        EXPECT_EQ(caption("Log.Label68"), c.label);
        // The chosen selector is painted pure green whatever the reading.
        EXPECT_EQ(rig.control(c.selector).back, Colour::rgb(0, 255, 0));
        const Surface& column = *rig.control("Log.Picture1").surface;
        // The column pixel at (3, 250) is cyan only when a bar is drawn; with SHT at 255 no bar is
        // drawn and the label reads "---".
        EXPECT_EQ(column.pixel(3, 250) == Colour::rgb(0, 255, 255), c.bar);
        EXPECT_EQ(column.pixel(0, 100), colours::kBlack);  // the outline
    }
}

}  // namespace
}  // namespace lec::test

/*
 * Tests the warning box on a simulated rig whose clock ticks in milliseconds. Each fixture runs
 * the rig for 200 ticks first. Tests raise an alarm by writing Label2 and calling AffAlarm,
 * advance time with run, and check the form's flags, the label captions and the colour of the four
 * frame lines. A subclass builds the rig with link-loss alarms on and all engines activated, so
 * the links drop with nothing on the lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/warning_box.h"
#include "support/rig.h"

namespace lec::test {
namespace {

constexpr Colour kGrey{0x00C0C0C0u};
constexpr Colour kRed{0x000000FFu};

class WarningBoxTest : public ::testing::Test {
protected:
    WarningBoxTest() : WarningBoxTest(Rig::Options{}) {}
    // The 200 ticks run here count toward the shown time: 200 + 4800 = 5000 ms gives 09:30:05, and
    // 200 + 1000 gives 09:30:01.
    explicit WarningBoxTest(Rig::Options options) : rig_(std::move(options)) { rig_.run(200); }
    WarningBox& box() { return rig_.program->warningBox(); }
    forms::Form& form() { return rig_.form("BoiteDialogue"); }
    std::string line(int n) {
        return rig_.control("BoiteDialogue.Label" + std::to_string(n)).caption;
    }
    // The frame's colour, the same on all four lines.
    Colour frame() {
        // Takes Line1 as the reference colour. A mismatch on another line is a non-fatal
        // expectation, so the test goes on and the message names the line.
        const Colour c = rig_.control("BoiteDialogue.Line1").back;
        for (const char* l : {"Line2", "Line3", "Line4"}) {
            EXPECT_EQ(rig_.control(std::string("BoiteDialogue.") + l).back, c) << l;
        }
        return c;
    }
    void alarm(const std::string& label2) {
        rig_.control("BoiteDialogue.Label2").caption = label2;
        box().AffAlarm();
    }

    Rig rig_;
};

TEST_F(WarningBoxTest, AnAlarmShowsTheBoxOnTopWithTimeAndDateAndItsFrameBlinks) {
    rig_.run(4800);  // 09:30:05
    alarm("LE3 LFC");
    EXPECT_TRUE(form().visible);
    EXPECT_FALSE(form().modal);
    EXPECT_TRUE(form().alwaysOnTop);
    EXPECT_EQ(form().caption, " Warning !");
    EXPECT_EQ(line(1), "Alarm");
    EXPECT_EQ(line(2), "LE3 LFC");
    EXPECT_EQ(line(3), "09:30:05 / 11.12.2026");
    EXPECT_EQ(rig_.control("BoiteDialogue.Label1").fore, kRed);
    EXPECT_TRUE(rig_.control("BoiteDialogue.Label1").font.bold);

    EXPECT_EQ(frame(), kGrey);
    // Each blink period is 1000 ticks: grey for the first 499, red at tick 500, then grey again
    // 500 ticks later.
    for (int period = 0; period < 3; ++period) {
        rig_.run(499);
        EXPECT_EQ(frame(), kGrey);
        rig_.run(1);
        EXPECT_EQ(frame(), kRed);
        rig_.run(500);
        EXPECT_EQ(frame(), kGrey);
    }
}

TEST_F(WarningBoxTest, ASecondAlarmOverwritesTheOneBoxAndOkClosesIt) {
    alarm("LE1 SHT (FADEC and PC)");
    rig_.run(1000);
    alarm("LE2 QTH-Lamp");
    EXPECT_EQ(line(2), "LE2 QTH-Lamp");
    EXPECT_EQ(line(3), "09:30:01 / 11.12.2026");

    // OK both hides and unloads the form and stops both timers, so a later alarm starts the blink
    // afresh.
    rig_.click("BoiteDialogue.Command1");
    EXPECT_FALSE(form().visible);
    EXPECT_FALSE(form().loaded);
    EXPECT_FALSE(form().timer("Timer1")->running());
    EXPECT_FALSE(form().timer("Timer2")->running());

    alarm("LE4 LFC");
    EXPECT_TRUE(form().visible);
    EXPECT_EQ(line(2), "LE4 LFC");
    // Red after 500 ticks shows the reopened box blinks from the start of a period.
    rig_.run(500);
    EXPECT_EQ(frame(), kRed);
}

// All six engines activated, the link-loss alarm on, and nothing on the
// lines: every link is lost once its silence has lasted 25 ticks.
class WarningBoxOnLostLinks : public WarningBoxTest {
protected:
    WarningBoxOnLostLinks() : WarningBoxTest(lostLinks()) {}
    static Rig::Options lostLinks() {
        SoftwareSettings settings;
        settings.LinkLossAlarm = 1;
        settings.LeActivated.fill(1);
        return withSettings(settings);
    }
};

TEST_F(WarningBoxOnLostLinks, OkOnALinkLossRestartsTheLossDetectionOfEveryEngine) {
    auto& channels = rig_.program->channels();
    // Waits at most 20000 ticks for every engine to log its link loss before going on.
    ASSERT_TRUE(rig_.runUntil(
        [&] {
            for (int i = 0; i < kLeCount; ++i) {
                if (channels.le[at(i)].LeLinkLossLogged == 0) {
                    return false;
                }
            }
            return true;
        },
        20000));
    ASSERT_EQ(line(1), "No communication with machine");

    alarm("LE1 LFC");
    // This box holds an alarm rather than a link loss, so its OK leaves the link counters
    // unchanged.
    rig_.click("BoiteDialogue.\"OK\"");
    EXPECT_EQ(channels.le[0].LeSilentTicks, 25);  // an alarm's OK leaves the links alone
    EXPECT_EQ(channels.le[0].LeLinkLossLogged, 1);

    // The links still down show the box again at the next tick.
    ASSERT_TRUE(rig_.runUntil([&] { return form().visible; }, 1000));
    EXPECT_EQ(line(1), "No communication with machine");
    // OK on a link-loss box clears each engine's silence count and logged flag. The link itself
    // stays marked lost.
    rig_.click("BoiteDialogue.Command1");
    for (int i = 0; i < kLeCount; ++i) {
        const auto& le = channels.le[static_cast<std::size_t>(i)];
        EXPECT_EQ(le.LeSilentTicks, 0) << i;
        EXPECT_EQ(le.LeLinkLossLogged, 0) << i;
        EXPECT_EQ(le.LeLinkLost, 1) << i;  // lost until a tick sees the link again
    }
    EXPECT_FALSE(form().visible);
}

TEST_F(WarningBoxTest, OpeningMovesTheParameterEditorOutOfTheWay) {
    auto& forms = rig_.program->forms();
    // Find-or-create means the test works whether or not the rig already loaded these forms.
    auto& parameters = forms.find("FadecParameters") ? *forms.find("FadecParameters")
                                                     : forms.create("FadecParameters");
    auto& input = forms.find("Saisie") ? *forms.find("Saisie") : forms.create("Saisie");
    parameters.show();
    // The modal input is unloaded by the alarm, while the parameter editor is only hidden.
    input.show(/*asModal=*/true);

    alarm("LE1 LFC");
    EXPECT_FALSE(input.loaded);
    EXPECT_FALSE(parameters.visible);
    EXPECT_TRUE(parameters.loaded);  // hidden, not closed

    // A box already open does not do it again.
    parameters.show();
    alarm("LE2 LFC");
    EXPECT_TRUE(parameters.visible);
}

}  // namespace
}  // namespace lec::test

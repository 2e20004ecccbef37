/*
 * Drives the simulated rig through EngineFixture to check the stop alarm menu entry and the alarm
 * switches beside it. A click arms the entry. Its caption then counts down one second at a time
 * for AlarmSwitches::kCountdownSeconds, and only after that does the alarm watch. While it
 * watches, a lit engine stopped by hand is reported once in List4 and in the records, and the
 * other engines are stopped by a stop-all pass. The helpers build settings with two engines
 * activated, keep only the stop alarm's List4 lines, and stop an engine from its table. The last
 * tests check that the unselect-all entry switches every alarm off and that the QTH entries follow
 * QthOption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/alarm_switches.h"
#include "core/protocol.h"
#include "core/software_settings.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

// Background the Stop cells take while the alarm watches; switching it off returns them to
// colours::kButtonFace.
constexpr Colour kOrange = Colour::rgb(255, 128, 0);
const std::string kStopAlarm = "Log.mnuStopAlarm";

// LE-1 and LE-2 activated on their ports.
Rig::Options twoEngines() {
    SoftwareSettings settings;
    // Indices are from 0, so these activate LE-1 and LE-2; the other entries keep the
    // SoftwareSettings defaults.
    settings.LeActivated[0] = 1;
    settings.LeActivated[1] = 1;
    return withSettings(settings);
}

// The stop alarm's lines of the event list (the stop-all pass writes its own).
std::vector<std::string> list4(EngineFixture& f) {
    std::vector<std::string> lines;
    for (const auto& item : f.control("Log.List4").items) {
        // An item holding the text is kept whatever its engine, in list order, so a report of any
        // engine counts.
        if (item.find("Stop Alarm") != std::string::npos) {
            lines.push_back(item);
        }
    }
    return lines;
}

// Stops LE n from its Stop cell.
void stopFromTable(EngineFixture& f, int n) {
    // Cells are indexed from 0, so LE n is Label26(n - 1); Label26 is clicked before the Stop cell
    // Label28.
    f.rig.click("Log.Label26(" + std::to_string(n - 1) + ")");
    f.rig.click("Log.Label28(" + std::to_string(n - 1) + ")");
}

TEST(StopAlarm, CountsTwentySecondsDownInItsCaptionThenWatches) {
    EngineFixture f{{1}, twoEngines()};
    f.rig.click(kStopAlarm);
    EXPECT_EQ(f.control(kStopAlarm).checked, 1);
    std::vector<std::string> captions;
    // One caption is taken per second: after the first second it reads 19, after the nineteenth 1,
    // and after the twentieth the alarm is watching.
    for (int s = 1; s <= AlarmSwitches::kCountdownSeconds; ++s) {
        f.run(AlarmSwitches::kSecondMs);
        captions.push_back(f.control(kStopAlarm).caption);
    }
    EXPECT_EQ(captions.front(), "Stop Alarm (19 sec.)");
    EXPECT_EQ(captions[18], "Stop Alarm (1 sec.)");
    EXPECT_EQ(captions.back(), "Stop Alarm (Actived)");
    // Half a second more lets the watch colour the Stop cells; cells 1 and 6 are both checked.
    f.run(500);
    EXPECT_EQ(f.cell("Label28", 1).back, kOrange);
    EXPECT_EQ(f.cell("Label28", 6).back, kOrange);

    // Switched off: plain caption, plain cells, the countdown back at 20.
    f.rig.click(kStopAlarm);
    EXPECT_EQ(f.control(kStopAlarm).caption, "Stop Alarm");
    EXPECT_EQ(f.cell("Label28", 1).back, colours::kButtonFace);
    f.run(1000);
    EXPECT_EQ(f.cell("Label28", 1).back, colours::kButtonFace);
    // The countdown channel is reset on switch-off, so the next arming starts again from the full
    // count.
    EXPECT_EQ(f.channels().StopAlarmCountdown, AlarmSwitches::kCountdownSeconds);
}

TEST(StopAlarm, SwitchedOffDuringTheCountdownItNeverWatches) {
    EngineFixture f{{1, 2}, twoEngines()};
    f.startLit(1);
    f.rig.click(kStopAlarm);
    // Five seconds into the countdown, well before its end.
    f.run(5 * AlarmSwitches::kSecondMs);
    f.rig.click(kStopAlarm);
    EXPECT_EQ(f.control(kStopAlarm).caption, "Stop Alarm");
    // Thirty seconds more would have ended the countdown had it kept running, so the stop that
    // follows shows it never resumed.
    f.run(30 * AlarmSwitches::kSecondMs);
    stopFromTable(f, 1);
    f.run(3000);
    EXPECT_TRUE(list4(f).empty());
    EXPECT_EQ(f.control(kStopAlarm).caption, "Stop Alarm");
}

// Armed, a lit engine stopped by hand: reported once, the others stopped by
// the stop-all pass without a report of their own, no warning box.
TEST(StopAlarm, ALitEngineStoppedStopsThemAllWithOneReport) {
    EngineFixture f{{1, 2}, twoEngines()};
    f.startLit(1);
    f.startLit(2);
    f.rig.click(kStopAlarm);
    f.run(AlarmSwitches::kCountdownSeconds * AlarmSwitches::kSecondMs);
    // Counted before the stop, so the check below sees only boxes the report could have opened.
    const auto boxesBefore = f.rig.dialogs.openBoxes().size();
    stopFromTable(f, 1);
    f.run(AlarmSwitches::kSecondMs);
    EXPECT_EQ(list4(f), std::vector<std::string>{"LE1  Stop Alarm (Actived)"});
    EXPECT_EQ(f.records("LE1  Stop Alarm (Actived)"), 1);
    // The star in the caption shows the alarm has reported.
    EXPECT_EQ(f.control(kStopAlarm).caption, "Stop Alarm *");
    EXPECT_FALSE(f.rig.form("BoiteDialogue").visible);
    EXPECT_EQ(f.rig.dialogs.openBoxes().size(), boxesBefore);
    // The stop-all pass reaches LE-2 within its first seconds.
    EXPECT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == kOrderStop; }, 3000));
    f.run(5000);
    EXPECT_EQ(list4(f).size(), 1u) << "after its report the watch rests: the pass's stops pass";
}

// The engine is resting (phase 6) from a stop given before the alarm watched.
TEST(StopAlarm, AStopGivenBeforeItWatchesIsNotReported) {
    EngineFixture f{{1}, twoEngines()};
    f.startLit(1);
    // Stopped before arming, so the engine rests in phase 6 through the countdown and past it.
    stopFromTable(f, 1);
    f.rig.click(kStopAlarm);
    f.run((AlarmSwitches::kCountdownSeconds + 3) * AlarmSwitches::kSecondMs);
    // Asserted so that an empty List4 means an unreported rest, not an engine already back in
    // phase 0.
    ASSERT_NE(f.le(1).LePhase, 0) << "still resting";
    EXPECT_TRUE(list4(f).empty());
}

TEST(StopAlarm, OnlyLitEnginesCountAndTwoInOneSecondAreBothReported) {
    EngineFixture f{{1, 2}, twoEngines()};
    f.rig.click(kStopAlarm);
    f.run(AlarmSwitches::kCountdownSeconds * AlarmSwitches::kSecondMs);
    // Still starting: its stop is no stop-alarm matter.
    f.clickStart(1);
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase != 0; }, 10000));
    stopFromTable(f, 1);
    f.run(2000);
    EXPECT_TRUE(list4(f).empty());
    // The engine must reach phase 0 and sit out its rest of about a minute before it can be
    // started lit again.
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == 0; }, 120000));
    f.run(61000);  // its rest

    f.startLit(1);
    f.startLit(2);
    // Both stopped between two watches.
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == kOrderStart; }, 100));
    stopFromTable(f, 1);
    stopFromTable(f, 2);
    f.run(AlarmSwitches::kSecondMs);
    // Both stops fall between two watches and both are reported, in engine order.
    EXPECT_EQ(list4(f),
              (std::vector<std::string>{"LE1  Stop Alarm (Actived)", "LE2  Stop Alarm (Actived)"}));
}

TEST(AlarmSwitches, UnselectAllSwitchesEveryAlarmOff) {
    SoftwareSettings settings;
    // QthOption 1 makes the QTH-Lamp alarm entry exist, so all four entries can be switched on.
    settings.QthOption = 1;
    EngineFixture f{{1}, withSettings(settings)};
    for (const char* entry :
         {"Log.mnuAlarmHalogen", "Log.mnuAlarmPlateau", "Log.mnuAlarmLFC", "Log.mnuStopAlarm"}) {
        f.rig.click(entry);
        EXPECT_EQ(f.control(entry).checked, 1) << entry;
    }
    f.rig.click("Log.mnuAD");
    const struct {
        const char* entry;
        const char* caption;
    } off[] = {
        {"Log.mnuAlarmHalogen", "QTH-Lamp"},
        {"Log.mnuAlarmPlateau", "SHT (FADEC and PC)"},
        {"Log.mnuAlarmLFC", "LFC"},
        {"Log.mnuStopAlarm", "Stop Alarm"},
    };
    for (const auto& o : off) {
        EXPECT_EQ(f.control(o.entry).checked, 0) << o.entry;
        EXPECT_EQ(f.control(o.entry).caption, o.caption);
    }
    const Channels& c = f.channels();
    // The sum is zero only when all four reporting flags are off.
    EXPECT_EQ(c.QthAlarmReporting + c.ShtAlarmReporting + c.LfcAlarmReporting + c.StopAlarmOn, 0);
    // Thirty seconds is more than a full countdown, so a plain caption shows that the countdown
    // stopped too.
    f.run(30000);
    EXPECT_EQ(f.control("Log.mnuStopAlarm").caption, "Stop Alarm");
}

TEST(AlarmSwitches, TheQthEntriesExistOnlyWithQthLampsFitted) {
    for (int option : {0, 1}) {
        SoftwareSettings settings;
        settings.QthOption = option;
        EngineFixture f{{1}, withSettings(settings)};
        // Runs long enough for the menu rule to set visibility before it is checked.
        f.run(AlarmSwitches::kMenuRuleMs);
        EXPECT_EQ(f.control("Log.mnuHalogen").visible, option == 1);
        EXPECT_EQ(f.control("Log.mnuAlarmHalogen").visible, option == 1);
        // The SHT window entry is shown under both settings.
        EXPECT_TRUE(f.control("Log.mnuSHTFenetre").visible);
    }
}

}  // namespace
}  // namespace lec::test

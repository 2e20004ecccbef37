#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "alarms/lfc_alarm_window.h"
#include "core/software_settings.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

using Lines = std::vector<std::string>;

constexpr Colour kRed = Colour::rgb(255, 0, 0);
constexpr Colour kDarkBlue = LfcAlarmWindow::kBarDark;
constexpr Colour kBarGreen = LfcAlarmWindow::kBarLit;
constexpr int kLfcField = 13;
const std::string kFile = "ConsSliderLCF.ini";
const std::string kUnreadable =
    "ConsSliderLCF.ini could not be read: the LFC alarm takes its defaults";

// ConsSliderLCF.ini as Quit writes it: Min, Max, the six LE boxes (LE n
// listed = ticked) and the warning indicator box.
Lines lfcFile(int min, int max, const std::vector<int>& watched, int warning = 0) {
    Lines lines = {std::to_string(min), std::to_string(max)};
    for (int n = 1; n <= kLeCount; ++n) {
        const bool on = std::find(watched.begin(), watched.end(), n) != watched.end();
        lines.emplace_back(on ? "1" : "0");
    }
    lines.push_back(std::to_string(warning));
    return lines;
}

// The engines listed activated and, unless empty, ConsSliderLCF.ini laid
// before the start (so that the window is loaded by the start-up). Without
// it the start-up creates the file and the window waits for its first use.
Rig::Options installation(const std::vector<int>& activated, const Lines& file = {},
                          bool qthLamps = false) {
    SoftwareSettings settings;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    settings.QthOption = qthLamps ? 1 : 0;
    Rig::Options options;
    if (!file.empty()) {
        options.prepare = [file](const std::string& folder) {
            ASSERT_TRUE(textfile::writeLines(textfile::join(folder, kFile), file));
        };
    }
    return withSettings(settings, std::move(options));
}

std::string addr(const std::string& control) {
    return "ControlLfcAlarm." + control;
}
std::string indexed(const char* array, int i) {
    return addr(std::string(array) + "(" + std::to_string(i) + ")");
}

forms::Control& control(Rig& rig, const std::string& name) {
    return rig.control(addr(name));
}
bool pictureShown(Rig& rig) {
    return control(rig, "Picture5").visible;
}
MemorySurface& surfaceOf(Rig& rig, const std::string& name) {
    return *dynamic_cast<MemorySurface*>(control(rig, name).surface);
}

// FADEC n reports LFC `value` from now on; one frame and one evaluation later
// the window has judged it.
void reading(EngineFixture& f, int n, int value) {
    f.fadec(n).force(kLfcField, value);
    f.run(1000);
}

// LE-1 (and LE-2 when listed) activated, connected and lit, the LFC reading of
// each lit engine at 100 (inside 40..200) and the window shown.
struct LitCabinet {
    explicit LitCabinet(const std::vector<int>& lit, const Lines& file, bool qthLamps = false)
        : f(lit, installation(lit, file, qthLamps)) {
        for (int n : lit) {
            f.fadec(n).force(kLfcField, 100);
            f.startLit(n);
        }
        f.run(600);
        f.rig.click("Log.mnuLfcControlAlarm");
    }
    Rig& rig() { return f.rig; }
    Byte flag() { return f.channels().LfcOutOfRange; }

    EngineFixture f;
};

TEST(LfcAlarm, AReadingOnALimitIsInsideAndOneBeyondIsOutside) {
    LitCabinet c({1}, lfcFile(40, 200, {1}));
    struct Case {
        int reading;
        bool out;
    };
    const Case cases[] = {{40, false}, {200, false}, {39, true}, {201, true}, {120, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE("reading " + std::to_string(k.reading));
        reading(c.f, 1, k.reading);
        EXPECT_EQ(c.flag(), k.out ? 1 : 0);
        EXPECT_EQ(pictureShown(c.rig()), k.out);
        EXPECT_EQ(c.f.fadec(1).alarmRelay(), k.out) << "the relay of the QTH-watched LE-1";
    }
}

TEST(LfcAlarm, OnlyALitWatchedEngineSetsTheFlag) {
    // LE-1 lit but not watched; LE-2 watched but not started. Both read far
    // above Max.
    EngineFixture f({1, 2}, installation({1, 2}, lfcFile(40, 200, {2})));
    f.fadec(1).force(kLfcField, 100);
    f.startLit(1);
    reading(f, 1, 250);
    reading(f, 2, 250);
    EXPECT_EQ(f.le(2).LePhase, 0);
    EXPECT_EQ(f.channels().LfcOutOfRange, 0);
    EXPECT_FALSE(f.fadec(1).alarmRelay());

    // Watching LE-1 is all it takes.
    f.rig.click("Log.mnuLfcControlAlarm");
    f.rig.check(indexed("Check1", 0), true);
    f.run(200);
    EXPECT_EQ(f.channels().LfcOutOfRange, 1);
}

TEST(LfcAlarm, WithReportingOffTheFlagOnlyShowsThePictureAndHoldsTheRelay) {
    LitCabinet c({1}, lfcFile(40, 200, {1}));
    reading(c.f, 1, 250);
    c.f.run(2000);
    EXPECT_EQ(c.flag(), 1);
    EXPECT_TRUE(pictureShown(c.rig()));
    EXPECT_TRUE(c.f.fadec(1).alarmRelay());
    EXPECT_TRUE(c.f.control("Log.List4").items.empty());
    EXPECT_EQ(c.f.records("Alarm LFC "), 0);
    EXPECT_EQ(c.f.le(1).LfcLatch, 0);
    EXPECT_EQ(c.f.le(1).LeCommand, 1) << "nothing stopped";
    EXPECT_EQ(c.f.le(1).LePhase, 5);
}

TEST(LfcAlarm, TwoLitEnginesEachReportOnceWithTheirOwnNumber) {
    // Only LE-2 is watched; LE-1 reports all the same, since the flag does
    // not say which engine left the window.
    LitCabinet c({1, 2}, lfcFile(40, 200, {2}));
    c.rig().click("Log.mnuAlarmLFC");
    reading(c.f, 2, 250);
    c.f.run(3000);

    const Lines& list = c.f.control("Log.List4").items;
    for (int n = 1; n <= 2; ++n) {
        const std::string text = "LE" + std::to_string(n) + "  Alarm LFC ";
        EXPECT_EQ(std::count(list.begin(), list.end(), text), 1) << text;
        EXPECT_EQ(c.f.records(text), 1) << text;
        EXPECT_EQ(c.f.le(n).LfcLatch, 1);
        EXPECT_EQ(c.f.le(n).LeCommand, 2) << "the stop-all pass stops LE" << n;
    }
    EXPECT_EQ(c.f.control("Log.mnuAlarmLFC").caption, "LFC *");
    const std::string boxLine = c.f.control("BoiteDialogue.Label2").caption;
    EXPECT_TRUE(boxLine == "LE1 LFC" || boxLine == "LE2 LFC") << boxLine;
}

TEST(LfcAlarm, AFirstStartHasTheDefaultsInRedAndWatchesNothing) {
    EngineFixture f({1}, installation({1}));
    f.fadec(1).force(kLfcField, 250);
    f.startLit(1);  // the start loads the window
    f.run(1000);
    f.rig.click("Log.mnuLfcControlAlarm");
    EXPECT_EQ(control(f.rig, "Label3(0)").caption, "130");
    EXPECT_EQ(control(f.rig, "Label3(1)").caption, "30");
    EXPECT_EQ(control(f.rig, "Label3(0)").back, kRed);
    EXPECT_EQ(control(f.rig, "Label3(1)").back, kRed);
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(f.control(indexed("Check1", i)).checked, 0);
    }
    EXPECT_EQ(f.channels().LfcOutOfRange, 0);
    EXPECT_FALSE(pictureShown(f.rig));

    // Max above Min again: the labels go back to normal at the next tick.
    f.rig.set(addr("VScroll1(1)"), "255");
    f.run(200);
    EXPECT_EQ(control(f.rig, "Label3(1)").caption, "255");
    EXPECT_EQ(control(f.rig, "Label3(0)").back, colours::kButtonFace);
    EXPECT_EQ(control(f.rig, "Label3(1)").back, colours::kButtonFace);
}

TEST(LfcAlarm, TheSettingsComeFiftyMillisecondsAfterLoadingAndThePictureGoesAfterTwoSeconds) {
    Rig rig(installation({1, 2, 3, 4, 5, 6}));
    rig.run(500);
    ASSERT_FALSE(rig.form("ControlLfcAlarm").loaded) << "no file at start-up: loaded at first use";
    ASSERT_TRUE(textfile::writeLines(rig.path(kFile), lfcFile(40, 200, {2, 5}, 1)));

    rig.click("Log.mnuLfcControlAlarm");
    EXPECT_TRUE(pictureShown(rig));
    rig.run(49);
    EXPECT_EQ(control(rig, "Label3(0)").caption, "---");
    EXPECT_EQ(control(rig, "Check1(1)").checked, 0);
    rig.run(1);
    EXPECT_EQ(control(rig, "Label3(0)").caption, "40");
    EXPECT_EQ(control(rig, "Label3(1)").caption, "200");
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(control(rig, "Check1(" + std::to_string(i) + ")").checked,
                  i == 1 || i == 4 ? 1 : 0);
    }
    EXPECT_EQ(control(rig, "Check2").checked, 1);
    EXPECT_FALSE(control(rig, "Check2").visible);

    Timer& timer3 = *rig.form("ControlLfcAlarm").timer("Timer3");
    rig.run(1949);
    EXPECT_TRUE(timer3.running());
    rig.run(1);
    EXPECT_FALSE(timer3.running());
    EXPECT_FALSE(pictureShown(rig));
    EXPECT_TRUE(rig.form("ControlLfcAlarm").alwaysOnTop);
}

// The relay of engine n (1..6) as the program commands it.
int relay(EngineFixture& f, int n) {
    return f.channels().alarmRelays.command(n - 1);
}

// The relay of the engine the QTH window watches is held while the flag is
// up; when the flag drops, every relay it held goes, also one of an engine
// the QTH window no longer watches.
TEST(LfcAlarm, TheRelayIsHeldWhileTheFlagIsUpAndLetGoWhenItDrops) {
    LitCabinet c({1, 2}, lfcFile(40, 200, {1}), /*qthLamps=*/true);
    EXPECT_EQ(control(c.rig(), "Label2").caption, "LE Active : 1");

    reading(c.f, 1, 250);
    EXPECT_EQ(relay(c.f, 1), 1);
    EXPECT_TRUE(c.f.fadec(1).alarmRelay());
    reading(c.f, 1, 100);
    EXPECT_EQ(relay(c.f, 1), 0);
    EXPECT_FALSE(c.f.fadec(1).alarmRelay());

    // The user has the QTH window watch LE-2 while the flag is up.
    reading(c.f, 1, 250);
    c.rig().click("Log.mnuHalogen");
    c.rig().click("Halogen.mnuLE(1)");
    c.rig().click("Log.mnuLfcControlAlarm");
    c.f.run(1000);
    EXPECT_EQ(control(c.rig(), "Label2").caption, "LE Active : 2");
    EXPECT_TRUE(c.f.fadec(2).alarmRelay());
    EXPECT_TRUE(c.f.fadec(1).alarmRelay());
    reading(c.f, 1, 100);
    EXPECT_FALSE(c.f.fadec(2).alarmRelay());
    EXPECT_FALSE(c.f.fadec(1).alarmRelay());
}

// The SHT alarm holds every relay: the LFC flag coming and going never takes
// LE-1's relay off, not even between two ticks.
TEST(LfcAlarm, ARelayAnotherAlarmHoldsOutlivesTheFlag) {
    LitCabinet c({1}, lfcFile(40, 200, {1}));
    c.rig().click("Log.mnuSHTFenetre");
    c.rig().click("SHTPC.mnuLE(0)");
    c.rig().click("SHTPC.mnuInputSelection");
    c.rig().click("SHTPC.mnuSHT");
    c.rig().set("SHTPC.VScroll1(0)", "50");
    c.f.fadec(1).force(11, 60);  // the holder's temperature above the level
    c.f.run(1000);
    ASSERT_EQ(relay(c.f, 1), 1);

    reading(c.f, 1, 250);
    ASSERT_EQ(c.flag(), 1);
    const std::size_t framesBefore = c.f.framesTo(1).size();
    c.f.fadec(1).force(kLfcField, 100);
    ASSERT_TRUE(c.f.runUntil([&] { return c.flag() == 0; }, 1000));
    EXPECT_EQ(relay(c.f, 1), 1) << "the flag dropped: the SHT alarm still holds it";
    c.f.run(1000);
    for (std::size_t k = framesBefore; k < c.f.framesTo(1).size(); ++k) {
        EXPECT_EQ(c.f.framesTo(1)[k][8], 1) << "frame " << k;
    }

    c.f.fadec(1).force(11, 50);
    c.f.run(1000);
    EXPECT_EQ(relay(c.f, 1), 0) << "the SHT alarm over too";
    EXPECT_FALSE(c.f.fadec(1).alarmRelay());
}

// "Reset Alarm" switches every relay off, whoever holds it: here also the
// one the hardware tests' box holds on the idle LE-4, which nothing takes
// again, while the LFC alarm takes LE-1's again at its next tick.
TEST(LfcAlarm, ResetHidesThePictureAndSwitchesEveryRelayOffUntilTheNextTick) {
    EngineFixture f({1, 4}, installation({1, 4}, lfcFile(40, 200, {1})));
    f.fadec(1).force(kLfcField, 100);
    f.startLit(1);
    f.rig.click("Log.Label26(3)");
    f.rig.click("Log.mnuTestMateriel");
    f.rig.click("Log.mnuLfcControlAlarm");
    reading(f, 1, 250);
    for (const char* way : {"mnuResetAlarm", "Picture5"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(pictureShown(f.rig));
        f.rig.check("TestsMateriel.Check2", false);
        f.rig.check("TestsMateriel.Check2", true);
        ASSERT_EQ(relay(f, 4), 1);
        f.rig.click(addr(way));
        EXPECT_FALSE(pictureShown(f.rig));
        for (int n = 1; n <= kLeCount; ++n) {
            EXPECT_EQ(relay(f, n), 0) << "LE" << n;
        }
        // The reading is still out of range.
        f.run(200);
        EXPECT_TRUE(pictureShown(f.rig));
        EXPECT_EQ(relay(f, 1), 1);
        EXPECT_EQ(relay(f, 4), 0);
    }
}

TEST(LfcAlarm, QuitWritesTheSettingsAsShown) {
    Rig rig(installation({1, 2, 3, 4, 5, 6}, lfcFile(130, 30, {}, 1)));
    rig.run(500);
    rig.click("Log.mnuLfcControlAlarm");
    rig.set(addr("VScroll1(0)"), "40");
    EXPECT_EQ(control(rig, "Label3(0)").caption, "40");
    rig.drag(addr("VScroll1(1)"), 200);
    EXPECT_EQ(control(rig, "Label3(1)").caption, "200") << "shown while the thumb is held";
    rig.release(addr("VScroll1(1)"));
    rig.check(indexed("Check1", 1), true);
    rig.check(indexed("Check1", 4), true);

    rig.click(addr("mnuQuit"));
    EXPECT_FALSE(rig.form("ControlLfcAlarm").visible);
    EXPECT_EQ(rig.fileBytes(kFile), "40\r\n200\r\n0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    EXPECT_TRUE(rig.dialogs.history().empty());
}

TEST(LfcAlarm, AQuitThatCannotWriteSaysSoAndLeavesTheFile) {
    Rig rig(installation({1}, lfcFile(40, 200, {1})));
    rig.run(500);
    // A folder in the file's place: nothing can replace it.
    std::filesystem::remove(rig.path(kFile));
    std::filesystem::create_directory(rig.path(kFile));
    rig.click("Log.mnuLfcControlAlarm");
    rig.click(addr("mnuQuit"));
    const std::string text = kFile + " could not be written: the file on disk is unchanged ";
    ASSERT_EQ(rig.dialogs.openBoxes().size(), 1u);
    EXPECT_EQ(rig.dialogs.openBoxes()[0].text, text);
    EXPECT_NE(rig.fileBytes("Histo.txt").find("000    " + text + "\r\n"), std::string::npos);
    EXPECT_FALSE(rig.form("ControlLfcAlarm").visible);
}

TEST(LfcAlarm, ADamagedFileKeepsTheDefaultsAndIsSaidOnce) {
    Rig rig(installation({1}));
    rig.run(500);
    ASSERT_TRUE(textfile::writeLines(rig.path(kFile), {"40", "two hundred", "1"}));
    rig.click("Log.mnuLfcControlAlarm");
    rig.run(500);
    EXPECT_EQ(control(rig, "Label3(0)").caption, "130");
    EXPECT_EQ(control(rig, "Label3(1)").caption, "30");
    EXPECT_EQ(control(rig, "Check1(0)").checked, 0);
    rig.click(addr("mnuQuit"));
    rig.click("Log.mnuLfcControlAlarm");
    rig.click("Log.mnuAlarmLFC");
    rig.run(1000);
    const std::string histo = rig.fileBytes("Histo.txt");
    const auto first = histo.find(kUnreadable);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(histo.find(kUnreadable, first + 1), std::string::npos) << "said once";
    // Quit put the defaults in the file.
    EXPECT_EQ(rig.fileBytes(kFile), "130\r\n30\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST(LfcAlarm, ReportingBlinksLabel12UntilSwitchedOff) {
    Rig rig(installation({1}, lfcFile(40, 200, {})));
    rig.run(500);
    rig.click("Log.mnuAlarmLFC");
    EXPECT_EQ(rig.program->channels().LfcAlarmReporting, 1);
    const std::string label = addr("Label12");
    const std::string blinks[] = {"LFC Activated", std::string(13, ' '), "LFC Activated"};
    for (const auto& caption : blinks) {
        rig.run(500);
        EXPECT_EQ(rig.control(label).caption, caption);
    }
    rig.click("Log.mnuAlarmLFC");
    EXPECT_EQ(rig.program->channels().LfcAlarmReporting, 0);
    EXPECT_EQ(rig.control("Log.mnuAlarmLFC").caption, "LFC");
    EXPECT_EQ(rig.control(label).caption, std::string(18, ' '));
    rig.run(2000);
    EXPECT_EQ(rig.control(label).caption, std::string(18, ' '));
}

TEST(LfcAlarm, OnlyActivatedEnginesHaveAColumn) {
    Rig rig(installation({1, 3}, lfcFile(40, 200, {})));
    rig.run(1000);
    for (int i = 0; i < kLeCount; ++i) {
        const bool activated = i == 0 || i == 2;
        for (const char* array : {"Picture3", "Check1", "LabelLe"}) {
            EXPECT_EQ(rig.control(indexed(array, i)).visible, activated) << array << i;
        }
    }
}

TEST(LfcAlarm, TheDrawingFollowsTheReadingsWhileShownAndWaitsWhileHidden) {
    // LE-1 lit reading 100; Min 40, Max 200.
    LitCabinet c({1}, lfcFile(40, 200, {}));
    EngineFixture& f = c.f;
    Rig& rig = c.rig();
    MemorySurface& canvas = surfaceOf(rig, "Canvas");
    MemorySurface& bar1 = surfaceOf(rig, "Picture3(0)");

    // Twips to pixels of the canvas, which starts at (360, 2880).
    const auto px = [](int twipsX) { return (twipsX - 360) / 15; };
    const auto py = [](int value) { return (7640 - 18 * value - 2880) / 15; };
    // The dotted lines from x = 480: Min up to 6000, Max on to 7000.
    EXPECT_EQ(canvas.pixel(px(480), py(40)), kDarkBlue);
    EXPECT_EQ(canvas.pixel(px(480), py(200)), kDarkBlue);
    EXPECT_NE(canvas.pixel(px(480) + 1, py(200)), kDarkBlue) << "dotted";
    EXPECT_NE(canvas.pixel(px(6600), py(40)), kDarkBlue);
    EXPECT_EQ(canvas.pixel(px(480) + 3 * ((px(6600) - px(480)) / 3), py(200)), kDarkBlue);

    // A bar fills from 4750 up 19 twips a unit: green while lit.
    const auto barTop = [](int value) { return (4750 - 19 * value) / 15; };
    EXPECT_EQ(bar1.pixel(4, barTop(100) + 1), kBarGreen);
    EXPECT_EQ(bar1.pixel(4, barTop(100) - 1), LfcAlarmWindow::kBarBack);
    reading(f, 1, 150);
    EXPECT_EQ(bar1.pixel(4, barTop(150) + 1), kBarGreen);
    const auto drawn = bar1.generation();
    f.run(1000);
    EXPECT_EQ(bar1.generation(), drawn) << "nothing new, nothing drawn";

    rig.click(addr("mnuQuit"));
    reading(f, 1, 60);
    f.run(1000);
    EXPECT_EQ(bar1.generation(), drawn) << "hidden: not drawn";

    // Shown again, it shows the reading at once; a stopped engine turns blue.
    rig.click("Log.mnuLfcControlAlarm");
    EXPECT_EQ(bar1.pixel(4, barTop(60) + 1), kBarGreen);
    EXPECT_EQ(bar1.pixel(4, barTop(100)), LfcAlarmWindow::kBarBack);
    f.rig.click("Log.Label28(0)");
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase != 5; }, 5000));
    f.run(200);
    EXPECT_EQ(bar1.pixel(4, barTop(60) + 1), kDarkBlue);
}

}  // namespace
}  // namespace lec::test

/*
 * Scenario tests for the SHT alarm window (form SHTPC) on two simulated engines. ShtFixture
 * extends EngineFixture to pick an engine, an input and a level in the window as a user would. Its
 * report method forces a value into a field of the engine's FADEC frames and lets time run before
 * checks. The tests read the window's labels and drawing surfaces, the six alarm relay commands,
 * the "Alarm" lines of the main error list, activity log records and the two files the window
 * keeps. The settings passed to the Rig choose which engines are activated and which one the
 * FADEC-side SHT check watches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

// Pixel colours the drawing tests expect: level line, SHT bar, channel bar and FADEC limit mark.
constexpr Colour kDarkBlue = Colour::rgb(0, 0, 128);
constexpr Colour kCyan = Colour::rgb(0, 255, 255);
constexpr Colour kChannelGreen = Colour::rgb(0, 128, 0);
constexpr Colour kRed = Colour::rgb(255, 0, 0);
// Field numbers passed to fadec(n).force to set a value in that FADEC's reported frames.
constexpr int kShtField = 11;
constexpr int kAd1Field = 16;  // AD1-0; AD1-n is field 16 + n
constexpr int kPhaseField = 1;
constexpr const char* kActivated = "SHT (FADEC and PC) Activated ";
// Same length as kActivated (29 characters), so the blinking label keeps its width while blank.
const std::string kBlank(29, ' ');

// LE-1 and LE-2 activated; the FADEC-side SHT check on `supervised` (index,
// 6 = not installed); files laid before the start by `prepare`.
Rig::Options installation(int supervised = 6,
                          std::function<void(const std::string&)> prepare = {}) {
    // LeActivated is zero-based: indices 0 and 1 are LE-1 and LE-2.
    SoftwareSettings settings;
    settings.LeActivated[0] = 1;
    settings.LeActivated[1] = 1;
    settings.ShtSupervisedLe = supervised;
    Rig::Options options;
    // prepare runs in the Rig's folder before start-up, so tests can lay the window's files
    // beforehand.
    options.prepare = std::move(prepare);
    return withSettings(settings, options);
}

void lay(const std::string& folder, const std::string& name,
         const std::vector<std::string>& lines) {
    // A failed ASSERT here only leaves lay; the calling test goes on.
    ASSERT_TRUE(textfile::writeLines(textfile::join(folder, name), lines));
}

// LE-1 and LE-2 on their ports, the SHT alarm window driven as a user would.
class ShtFixture : public EngineFixture {
public:
    // The default is both engines activated, no FADEC-side check and no files laid.
    explicit ShtFixture(Rig::Options options = installation())
        : EngineFixture({1, 2}, std::move(options)) {}

    void open() { rig.click("Log.mnuSHTFenetre"); }
    // Opens the window and watches `input` ("mnuSHT", "mnuChannel(2)") of LE n.
    void watch(int n, const std::string& input, int level) {
        open();
        rig.click("SHTPC.mnuLE(" + std::to_string(n - 1) + ")");
        rig.click("SHTPC.mnuInputSelection");
        rig.click("SHTPC." + input);
        rig.set("SHTPC.VScroll1(0)", std::to_string(level));
    }
    // A toggle: a second call switches the reporting off again.
    void reporting() { rig.click("Log.mnuAlarmPlateau"); }
    // FADEC n reports `value` in `field` from its next frame on.
    void report(int n, int field, int value) {
        // The forced value stays until released; the 500 ms run lets the program take it in before
        // the test checks.
        fadec(n).force(field, value);
        run(500);
    }
    // The engine looks lit to the program without having been started by it.
    void litWithoutStart(int n) { report(n, kPhaseField, 5); }

    forms::Control& alarmPicture() { return control("SHTPC.Picture5"); }
    // One command per engine, LE-1 first, for comparison with kAllOn and kAllOff.
    std::vector<int> relays() {
        std::vector<int> out;
        for (int n = 1; n <= kLeCount; ++n) {
            out.push_back(channels().alarmRelays.command(n - 1));
        }
        return out;
    }
    // The alarm lines of the error list (the stop-all pass adds its own).
    std::vector<std::string> alarms() {
        std::vector<std::string> out;
        // Keeps only lines containing "Alarm", so other error-list lines do not disturb the
        // counts.
        for (const auto& line : control("Log.List4").items) {
            if (line.find("Alarm") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Activity records ending in `message`, as the log writes it.
    int said(const std::string& message) { return records(textfile::toCp1252(message)); }
    MemorySurface& surface(const std::string& address) {
        // The dereference assumes the control draws on a MemorySurface, as the tests' controls do
        // here.
        return *dynamic_cast<MemorySurface*>(control(address).surface);
    }
};

const std::vector<int> kAllOn(kLeCount, 1);
const std::vector<int> kAllOff(kLeCount, 0);

// --- The window's input, scale and drawing ---

TEST(ShtAlarmWindow, EachInputHasItsRangeScaleAndTextsAndTheLevelComparesStrictly) {
    struct Case {
        const char* entry;
        int field;
        int top;  // of the level's range
        int twipsPerCount;
        int barBase;
        Colour barColour;
        const char* name;
        const char* unit;
        const char* caption;
    };
    const Case cases[] = {
        {"mnuSHT", kShtField, 128, 36, 4750, kCyan, "SHT", "°C", " SHT Alarm Control"},
        {"mnuChannel(0)", kAd1Field, 255, 18, 4804, kChannelGreen, "Channel 0", "",
         " Alarm Control"},
        {"mnuChannel(3)", kAd1Field + 3, 255, 18, 4804, kChannelGreen, "Channel 3", "",
         " Alarm Control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ShtFixture f;
        f.reporting();
        f.watch(1, c.entry, 60);
        f.report(1, c.field, 60);
        EXPECT_EQ(f.control("SHTPC.VScroll1(0)").min, c.top);
        EXPECT_EQ(f.control("SHTPC.Label2").caption, c.name);
        EXPECT_EQ(f.control("SHTPC.Label5").caption, std::string("60") + c.unit);
        EXPECT_EQ(f.control("SHTPC.Label6").caption, std::string("60") + c.unit);
        EXPECT_EQ(f.rig.form("SHTPC").caption, c.caption);
        EXPECT_FALSE(f.alarmPicture().visible) << "equal to the level is no alarm";

        // The level line at 6440 - scale x level twips, the bar's top at
        // base - scale x value twips in its box.
        auto& scale = f.surface("SHTPC.Scale");
        // For SHT at level 60 the line is at (6440 − 36×60 − 1800) / 15 = 2480/15 = pixel row 165
        // of the scale.
        EXPECT_EQ(scale.pixel(0, (6440 - c.twipsPerCount * 60 - 1800) / 15), kDarkBlue);
        auto& bar = f.surface("SHTPC.Picture3(0)");
        // For SHT at 60 the bar top is (4750 − 2160) / 15 = 172; for a channel at 60 it is (4804 −
        // 1080) / 15 = 248. The row above it must still be white.
        const int barTop = (c.barBase - c.twipsPerCount * 60) / 15;
        EXPECT_EQ(bar.pixel(5, barTop), c.barColour);
        EXPECT_EQ(bar.pixel(5, barTop - 1), colours::kWhite);

        f.report(1, c.field, 61);
        EXPECT_TRUE(f.alarmPicture().visible) << "one above";
        // LE-1 is not lit: the picture alone.
        EXPECT_EQ(f.relays(), kAllOff);
        EXPECT_TRUE(f.alarms().empty());
        EXPECT_EQ(f.le(1).LeCommand, 0);
    }
}

TEST(ShtAlarmWindow, TheLevelIsKeptInsideTheRangeOfTheInput) {
    ShtFixture f;
    // A level of 200 is valid for a channel. Switching to SHT pulls it down to 128, the top of the
    // SHT range, and the label follows.
    f.watch(1, "mnuChannel(1)", 200);
    f.rig.click("SHTPC.mnuSHT");
    f.run(200);
    EXPECT_EQ(f.control("SHTPC.VScroll1(0)").value, 128);
    EXPECT_EQ(f.control("SHTPC.Label6").caption, "128°C");
}

TEST(ShtAlarmWindow, OnlyActivatedEnginesCanBeChosenAndTheHighestCheckedIsWatched) {
    ShtFixture f;
    f.open();
    f.run(200);
    EXPECT_TRUE(f.control("SHTPC.mnuLE(1)").visible);
    // LE-3 is not activated, so its menu entry is hidden.
    EXPECT_FALSE(f.control("SHTPC.mnuLE(2)").visible);
    f.rig.click("SHTPC.mnuLE(1)");
    EXPECT_EQ(f.control("SHTPC.mnuLE(0)").checked, 0);
    // ShtWatchedLe is zero-based: 1 is LE-2. Choosing it unticks LE-1.
    EXPECT_EQ(f.channels().ShtWatchedLe, 1);
}

TEST(ShtAlarmWindow, UnselectHidesTheInputAndTheAlarmKeepsTheLastValue) {
    ShtFixture f;
    f.watch(1, "mnuSHT", 50);
    f.report(1, kShtField, 70);
    ASSERT_TRUE(f.alarmPicture().visible);
    f.rig.click("SHTPC.mnuUnselect");
    f.report(1, kShtField, 20);
    // After Unselect the input reads 5, and the stored value stays at 70 though the FADEC now
    // reports 20.
    EXPECT_EQ(f.channels().ShtInput, 5);
    EXPECT_EQ(f.channels().ShtValue, 70);
    EXPECT_TRUE(f.alarmPicture().visible);
    // Every control showing the input, level and bar is hidden; the alarm picture stays.
    for (const char* hidden : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                               "Picture3(0)", "VScroll1(0)", "Picture1"}) {
        EXPECT_FALSE(f.control(std::string("SHTPC.") + hidden).visible) << hidden;
    }
}

TEST(ShtAlarmWindow, HiddenItSupervisesWithoutDrawingAndOpeningDrawsTheValuesOfNow) {
    ShtFixture f;
    f.watch(1, "mnuSHT", 50);
    f.rig.click("SHTPC.mnuQuit");
    auto& bar = f.surface("SHTPC.Picture3(0)");
    // The generation counter changes when the surface is drawn, so an equal value proves nothing
    // was drawn.
    const auto drawn = bar.generation();
    f.report(1, kShtField, 90);
    EXPECT_TRUE(f.alarmPicture().visible) << "supervised while hidden";
    EXPECT_EQ(bar.generation(), drawn) << "nothing drawn while hidden";
    f.open();
    // Opening draws the current value 90: the bar top is at row (4750 − 3240) / 15 = 100.
    EXPECT_EQ(bar.pixel(5, (4750 - 36 * 90) / 15), kCyan);
    EXPECT_EQ(bar.pixel(5, (4750 - 36 * 90) / 15 - 1), colours::kWhite);
}

TEST(ShtAlarmWindow, ReportingMakesLabel7BlinkUntilSwitchedOff) {
    ShtFixture f;
    f.reporting();
    auto& line = f.control("SHTPC.Label7");
    // Label7 blinks every 500 ms while reporting is on. Switching off blanks it at once, and it
    // stays blank.
    f.run(500);
    EXPECT_EQ(line.caption, kActivated);
    f.run(500);
    EXPECT_EQ(line.caption, kBlank);
    f.run(500);
    EXPECT_EQ(line.caption, kActivated);
    f.reporting();
    EXPECT_EQ(line.caption, kBlank);
    f.run(1500);
    EXPECT_EQ(line.caption, kBlank);
    EXPECT_EQ(f.control("Log.mnuAlarmPlateau").caption, "SHT (FADEC and PC)");
}

// --- The alarm on a lit engine ---

TEST(ShtAlarmWindow, ALitEngineAboveTheLevelSwitchesAllRelaysOnAndIsReportedOnce) {
    // With reporting on, an alarm on a lit engine adds one error line, one log record and the
    // dialog, then a stop-all within 3 s. With reporting off, only the relays and the picture
    // react. In both cases every relay goes on.
    struct Case {
        const char* entry;
        int field;
        int level;
        int value;
        bool reporting;
        const char* message;  // empty: none
    };
    const Case cases[] = {
        {"mnuSHT", kShtField, 50, 51, true, "LE2  Alarm SHT (PC) to 51°C"},
        {"mnuChannel(2)", kAd1Field + 2, 150, 200, true, "LE2  Alarm SHT (PC) to 200/255"},
        {"mnuSHT", kShtField, 50, 51, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.reporting ? " reported" : " not reported"));
        ShtFixture f;
        if (c.reporting) {
            f.reporting();
        }
        f.watch(2, c.entry, c.level);
        f.litWithoutStart(2);
        f.report(2, c.field, c.value);
        EXPECT_TRUE(f.alarmPicture().visible);
        EXPECT_EQ(f.relays(), kAllOn);
        // The alarm is on LE-2, yet LE-1's FADEC gets the relay command too.
        EXPECT_TRUE(f.fadec(1).alarmRelay()) << "the relay command reaches the FADECs";
        if (!c.reporting) {
            EXPECT_TRUE(f.alarms().empty());
            EXPECT_FALSE(f.rig.form("BoiteDialogue").visible);
            EXPECT_EQ(f.le(2).LeCommand, 0) << "no stop";
            continue;
        }
        EXPECT_EQ(f.alarms(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.said(c.message), 1);
        EXPECT_EQ(f.control("Log.mnuAlarmPlateau").caption, "SHT (FADEC and PC) *");
        EXPECT_EQ(f.control("BoiteDialogue.Label2").caption, "LE2 SHT (FADEC and PC)");
        EXPECT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == 2; }, 3000)) << "stop all";

        // Down and up again before any start: the latch holds.
        f.report(2, c.field, c.level);
        f.report(2, c.field, c.value);
        EXPECT_EQ(f.alarms().size(), 1u);
    }
}

TEST(ShtAlarmWindow, AStartClearsTheLatchSoThatTheNextAlarmIsReported) {
    ShtFixture f;
    f.reporting();
    f.watch(1, "mnuSHT", 50);
    f.litWithoutStart(1);
    f.report(1, kShtField, 60);
    ASSERT_EQ(f.alarms().size(), 1u);
    // Releasing the forced phase lets LE-1 be started again once the stop-all pass is over, after
    // 7000 ms.
    f.fadec(1).release(kPhaseField);  // its FADEC was idle all along
    f.run(7000);                      // the stop-all pass is over
    f.startLit(1);
    f.run(500);
    // The start cleared the latch, so the same value above the level is reported a second time.
    EXPECT_EQ(f.alarms().size(), 2u);
    EXPECT_EQ(f.said("LE1  Alarm SHT (PC) to 60°C"), 2);
}

// The end of its own alarm lets its relays go; one that another piece holds
// (here the hardware tests' alarm box on the idle LE-2) stays on throughout.
TEST(ShtAlarmWindow, TheRelaysGoOffWhenItsOwnAlarmEndsNeverUnderAnotherHolder) {
    ShtFixture f;
    f.watch(1, "mnuSHT", 50);
    f.litWithoutStart(1);
    f.report(1, kShtField, 50);
    // Selects LE-2 in the main window and ticks the hardware tests' box that holds LE-2's relay
    // on.
    f.rig.click("Log.Label26(1)");
    f.rig.click("Log.mnuTestMateriel");
    f.rig.check("TestsMateriel.Check2", true);
    const std::vector<int> kLe2Only = {0, 1, 0, 0, 0, 0};
    f.run(1000);
    // Value 50 equals the level, so no alarm: only LE-2's relay is on, held by the hardware tests.
    EXPECT_EQ(f.relays(), kLe2Only) << "no alarm of its own: the relays are not its to switch";

    f.report(1, kShtField, 51);
    EXPECT_EQ(f.relays(), kAllOn);
    // Frames to LE-2 sent from here on are checked: byte 8, the relay state, must stay 1
    // throughout the alarm's end.
    const std::size_t framesBefore = f.framesTo(2).size();
    f.report(1, kShtField, 50);
    EXPECT_EQ(f.relays(), kLe2Only) << "its own alarm ended: its hold released";
    EXPECT_FALSE(f.fadec(1).alarmRelay());
    EXPECT_TRUE(f.fadec(2).alarmRelay());
    for (std::size_t k = framesBefore; k < f.framesTo(2).size(); ++k) {
        EXPECT_EQ(f.framesTo(2)[k][8], 1) << "LE-2's relay never went off, frame " << k;
    }

    // With the hardware tests' hold gone too, every relay is off.
    f.rig.check("TestsMateriel.Check2", false);
    EXPECT_EQ(f.relays(), kAllOff);
}

TEST(ShtAlarmWindow, ResetSwitchesTheRelaysOffAndTheLabelOnlyHidesThePicture) {
    ShtFixture f;
    f.watch(1, "mnuSHT", 50);
    f.litWithoutStart(1);
    f.report(1, kShtField, 51);
    ASSERT_EQ(f.relays(), kAllOn);

    // Clicking Label1 hides the picture but leaves the relays on.
    f.rig.click("SHTPC.Label1");
    EXPECT_FALSE(f.alarmPicture().visible);
    EXPECT_EQ(f.relays(), kAllOn);

    f.run(100);
    // Clicking the picture switches the relays off.
    f.rig.click("SHTPC.Picture5");
    EXPECT_FALSE(f.alarmPicture().visible);
    EXPECT_EQ(f.relays(), kAllOff);

    f.run(100);
    // The value is still 51, so 100 ms later the alarm is back and the relays are on again.
    EXPECT_EQ(f.relays(), kAllOn) << "the alarm persists";
    f.rig.click("SHTPC.mnuResetAlarm");
    EXPECT_EQ(f.relays(), kAllOff);
}

// --- The FADEC-side check and the FADEC's limit ---

TEST(ShtFadecLimit, AnEngineLitBeforeItsLimitIsKnownIsNotJudgedAndTheUserIsToldOnce) {
    // As after a restart of the program under a lit engine.
    ShtFixture f(installation(/*supervised=*/0));
    // ShtSupervisedLe 0 puts the FADEC-side check on LE-1. The engine is lit without a start or a
    // parameter read, so its limit is unknown: no judging and no stop. The user is told once, in
    // the log and the dialog.
    f.reporting();
    f.report(1, kShtField, 70);
    f.litWithoutStart(1);
    f.run(2000);
    EXPECT_TRUE(f.alarms().empty());
    EXPECT_EQ(f.le(1).FadecShtLatch, 0);
    EXPECT_EQ(f.le(1).LeCommand, 0) << "no stop";
    EXPECT_EQ(f.said("LE1  SHT limit unknown until it is started or its parameters are read"), 1);
    EXPECT_TRUE(f.rig.form("BoiteDialogue").visible);
    EXPECT_EQ(f.control("BoiteDialogue.Label2").caption, "LE1 SHT (FADEC) not judged");

    f.open();
    f.rig.click("SHTPC.mnuSHT");
    f.run(200);
    // Picture1, the FADEC limit mark, stays hidden while no limit is known.
    EXPECT_FALSE(f.control("SHTPC.Picture1").visible) << "no FADEC limit to show";
}

TEST(ShtFadecLimit, AParameterReadMakesTheLimitKnownAndTheCheckApplies) {
    ShtFixture f(installation(/*supervised=*/0));
    // The FADEC reports 145 in field 28; the read keeps the last two digits, giving LeMaxSht 45.
    f.fadec(1).force(28, 145);  // "Max. Temp. SHT (Holder)": its last two digits
    f.rig.click("Log.Label26(0)");
    f.rig.click("Log.mnuFadecParameters");
    f.run(300);
    f.rig.click("FadecParameters.ReadConfig");
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeMaxShtKnown == 1; }, 3000));
    EXPECT_EQ(f.le(1).LeMaxSht, 45);
    f.run(3000);  // the confirmation comes and goes
    f.rig.click("FadecParameters.CDMQuitter");

    f.watch(1, "mnuSHT", 100);
    f.reporting();
    f.report(1, kShtField, 45);
    f.litWithoutStart(1);
    auto& limit = f.control("SHTPC.Picture1");
    EXPECT_TRUE(limit.visible);
    // The limit mark sits at 6440 − 36×45 − 120 = 4700 twips.
    EXPECT_EQ(limit.top, 6440 - 36 * 45 - 120);
    const auto& texts = f.surface("SHTPC.Picture1").texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "45 °C   [FADEC SHT Alarm]");
    // The red mark on the scale is at row (6440 − 1620 − 1800) / 15 = 201.
    EXPECT_EQ(f.surface("SHTPC.Scale").pixel(10, (6440 - 36 * 45 - 1800) / 15), kRed);
    EXPECT_TRUE(f.alarms().empty()) << "equal to the limit";

    // 46 is above the FADEC limit 45, so the FADEC-side alarm is reported, while the PC level of
    // 100 is not reached. The unknown-limit record never appeared, since the limit was read before
    // the engine was lit.
    f.report(1, kShtField, 46);
    EXPECT_EQ(f.alarms(), std::vector<std::string>{"LE1  Alarm SHT (FADEC) "});
    EXPECT_EQ(f.said("SHT limit unknown until it is started or its parameters are read"), 0);
}

// --- Its files ---

TEST(ShtAlarmFiles, QuitWritesBothFilesAndHides) {
    ShtFixture f;
    f.watch(2, "mnuChannel(1)", 123);
    f.rig.click("SHTPC.mnuQuit");
    EXPECT_FALSE(f.rig.form("SHTPC").visible);
    // The level file holds the level alone, followed by CRLF.
    EXPECT_EQ(f.rig.fileBytes("SHTConsigne.ini"), "123\r\n");
    // The status file is twenty lines of 0 or 1, each ending in CRLF; the last eight are always 0.
    std::string status = "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n";
    for (int reserved = 0; reserved < 8; ++reserved) {
        status += "0\r\n";
    }
    EXPECT_EQ(f.rig.fileBytes("SHTPCStatusHal.ini"), status);
}

TEST(ShtAlarmFiles, TheFilesOfTheStartUpSetTheWindowAndADamagedOneKeepsItsDefaultsSaidOnce) {
    const std::vector<std::string> lines = {"0", "0", "1", "0", "0", "0", "0", "0", "0", "1",
                                            "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    struct Case {
        const char* why;
        std::vector<std::string> level;
        std::vector<std::string> status;
        int expectedLevel;
        int watched;
        int input;
        const char* record;  // empty: none
    };
    // The level falls back to 40 when its file is unreadable. A damaged status file falls back to
    // LE-1 (watched 0) and SHT (input 4), and the level is still read.
    const Case cases[] = {
        {"both readable", {"70"}, lines, 70, 2, 2, ""},
        {"level damaged",
         {"7x"},
         lines,
         40,
         2,
         2,
         "SHTConsigne.ini unreadable: reference level kept at 40"},
        {"status damaged",
         {"70"},
         {"1", "0", "?"},
         70,
         0,
         4,
         "SHTPCStatusHal.ini unreadable: LE1 and SHT selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ShtFixture f(installation(6, [&c](const std::string& folder) {
            lay(folder, "SHTConsigne.ini", c.level);
            lay(folder, "SHTPCStatusHal.ini", c.status);
        }));
        // The form is loaded at start-up because both files are present.
        ASSERT_TRUE(f.rig.form("SHTPC").loaded) << "its files were there";
        f.run(200);
        EXPECT_EQ(f.control("SHTPC.VScroll1(0)").value, c.expectedLevel);
        EXPECT_EQ(f.channels().ShtWatchedLe, c.watched);
        EXPECT_EQ(f.channels().ShtInput, c.input);
        // Opening reads the level file again.
        f.open();
        f.rig.click("SHTPC.mnuQuit");
        f.open();
        std::vector<std::string> said;
        for (const auto& line : f.histoLines()) {
            if (line.find("unreadable") != std::string::npos) {
                // Drops everything before "SHT", so only the message text is compared.
                said.push_back(line.substr(line.find("SHT")));
            }
        }
        EXPECT_EQ(said, std::string(c.record).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.record});
    }
}

}  // namespace
}  // namespace lec::test

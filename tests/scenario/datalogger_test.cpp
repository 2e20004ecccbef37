/*
 * Drives the data logger end to end on a simulated rig and checks the per-engine files it writes,
 * its pass counter and countdown, the Datalogger window and the settings files. Each test builds
 * an installation with chosen activated engines and files laid before start-up, then takes the
 * window's steps (type, separator, sensors, interval, file name) before pressing Activation and
 * running simulated time. openWindow has to come before any Datalogger control is touched, and
 * chooseFile goes through the InterCMD1 name dialog. The chosen name gets "_LE<n>" per engine, and
 * a header block is written before records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol.h"
#include "platform/surface.h"
#include "platform/text_file.h"
#include "records/datalogger.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Status-frame field indexes that fixReadings forces on a FADEC, so that logged columns carry
// known values.
constexpr int kMatField = 10;
constexpr int kShtField = 11;
constexpr int kLpcField = 12;
constexpr int kLfcField = 13;
constexpr int kVisField = 16;
constexpr int kIrField = 17;
constexpr int kRhField = 18;
// One minute of simulated time, in the milliseconds rig.run and f.run count in; passes fall on
// whole minutes.
constexpr int kMinute = 60000;
// Expected back colours: green marks the chosen interval and a ready Activation button, orange
// shows while the "Complete Step" box is open, and red is the indicator at a pass.
constexpr Colour kStartGreen = Colour::rgb(128, 255, 128);
constexpr Colour kOrange = Colour::rgb(255, 159, 0);
constexpr Colour kRed = Colour::rgb(255, 0, 0);
// Every record's date column must equal this, so it has to match the rig clock.
const std::string kDate = "11.12.2026";  // the rig's calendar

using Prepare = std::function<void(const std::string& appFolder)>;

// The engines listed activated; files laid by `prepare` before the start.
Rig::Options installation(const std::vector<int>& activated, Prepare prepare = {}) {
    // Engine numbers are 1-based while LeActivated is indexed from 0, hence n - 1.
    SoftwareSettings settings;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    Rig::Options options;
    // prepare runs against the app folder before the program starts, so files it lays are what
    // start-up reads.
    options.prepare = std::move(prepare);
    return withSettings(settings, std::move(options));
}

// Paths relative to the app folder, in the form rig.path, fileBytes and hasFile take.
std::string data(const std::string& name) {
    return "Datalogger/" + name;
}

void lay(const std::string& folder, const std::string& name, const std::string& bytes) {
    // Parent folders are made first so a name such as Datalogger/x can be laid before the program
    // has made that folder.
    fs::create_directories(fs::path(textfile::join(folder, name)).parent_path());
    // ASSERT_TRUE in a void helper only leaves the helper, so a failed write is reported but the
    // calling test goes on.
    ASSERT_TRUE(textfile::writeAll(textfile::join(folder, name), bytes));
}

// The four steps as a user takes them.
struct Steps {
    // The defaults give the raw CSV type with ";" and the LPC, LFC and MAT columns of kRawHeader,
    // logged every minute into run1.
    int type = 1;       // "CSV      (raw data)"
    int separator = 1;  // " ( ; )  "
    std::vector<int> sensors = {0, 1, 7};
    int interval = 0;  // "1" minute
    std::string name = "run1";
};

void openWindow(Rig& rig) {
    // Clicking earlier would reach the window before the program's start-up has set it up.
    rig.run(200);  // the start-up's initialisation has run
    rig.click("Log.mnuCreateDataLogger");
    // Waiting lets the window show the remembered choices before a test clicks or reads them.
    rig.run(100);  // the choices come back 50 ms after the opening
}

void chooseFile(Rig& rig, const std::string& name) {
    // Command1 opens the modal name dialog; the program adds the Datalogger folder and ".csv", so
    // "run1" becomes Datalogger/run1.csv.
    rig.click("Datalogger.Command1");
    rig.set("InterCMD1.Text1", name);
    rig.click("InterCMD1.CmdWrite");
}

// The steps go in the window's order, with Activation last, because Activation refuses to start
// unless a file, an interval and a sensor are chosen.
void startLogging(Rig& rig, const Steps& s = {}) {
    openWindow(rig);
    rig.click("Datalogger.Option1(" + std::to_string(s.type) + ")");
    rig.click("Datalogger.Option2(" + std::to_string(s.separator) + ")");
    for (int k : s.sensors) {
        rig.check("Datalogger.Check1(" + std::to_string(k) + ")", true);
    }
    rig.click("Datalogger.CmdInterval(" + std::to_string(s.interval) + ")");
    chooseFile(rig, s.name);
    rig.click("Datalogger.Activation");
}

std::string header(const std::string& names, const std::string& units) {
    // A block is a leading CRLF, the names line, the units line and a line holding a single space.
    return "\r\n" + names + "\r\n" + units + "\r\n \r\n";
}
const std::string kRawHeader = header("[CNT ];[Date];[Time];[LPC ];[LFC ];[MAT ]",
                                      "[CNT ];[Date];[Time];[AU  ];[%   ];[\xB0"
                                      "C/F]");

// FADEC n reports fixed readings from its next frame on.
void fixReadings(EngineFixture& f, int n) {
    // With LE1's LPC coefficient at 0.5, the 118 here is logged as 59 in the physical case.
    const std::pair<int, int> readings[] = {{kLpcField, 118}, {kLfcField, 42}, {kVisField, 200},
                                            {kIrField, 30},   {kRhField, 55},  {kShtField, 25},
                                            {kMatField, 64}};
    for (const auto& [field, value] : readings) {
        f.fadec(n).force(field, value);
    }
}

// The first pass, one minute after the start, only writes header blocks, to every activated engine
// whether lit or not. Each later pass adds one numbered record for each lit activated engine, and
// LogPassCount counts header passes as well.
TEST(Datalogger, TheFirstPassWritesHeadersAndEachLaterOneARecordPerLitActivatedEngine) {
    struct Case {
        const char* what;
        Steps steps;
        Prepare prepare;
        std::string header;
        std::string values;  // after the count, the date and the time
    };
    // The second case picks type 3, the "," separator and all eight sensors, and lays
    // coefficients, so the values are scaled (LPC 118 × 0.5 = 59).
    const Case cases[] = {
        {"raw, \";\", MAT last", Steps{}, {}, kRawHeader, ";118;42;64 "},
        {"physical, \",\", every sensor", Steps{3, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 0, "run1"},
         [](const std::string& folder) {
             // LE1's LPC coefficient 0.5, every other one 1.
             Lines coefficients;
             // Fifteen coefficient lines per engine for kLeCount engines; index 0 is LE1's first
             // one, the LPC coefficient.
             for (int le = 0; le < kLeCount; ++le) {
                 for (const char* c :
                      {"1", "1", "1", "1", "1", "0", "0", "0", "0", "0", "4", "2", "0", "0", "0"}) {
                     coefficients.emplace_back(c);
                 }
             }
             coefficients[0] = "0.5";
             ASSERT_TRUE(
                 textfile::writeLines(textfile::join(folder, "Coefficients.ini"), coefficients));
         },
         header("[CNT ],[Date],[Time],[LPC ],[LFC ],[VIS ],[IR  ],[RH  ],[LOS ],[SHT ],[MAT ]",
                "[CNT ],[Date],[Time],[AU  ],[%   ],[W/m2],[%   ],[%   ],[We  ],[\xB0"
                "C/F],[\xB0"
                "C/F]"),
         ",59,42,200,30,55,500,250,640 "},
    };
    // A fresh fixture per case keeps one case's files and passes out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // LE-1 and LE-2 activated, LE-3 connected but not.
        EngineFixture f({1, 2, 3}, installation({1, 2}, c.prepare));
        fixReadings(f, 1);
        f.startLit(1);
        startLogging(f.rig, c.steps);
        // Option2 index 0 is ",", and any other index gives ";".
        const char sep = c.steps.separator == 0 ? ',' : ';';

        // One millisecond before the minute nothing is written, which pins the first pass to
        // exactly one minute.
        f.run(kMinute - 1);
        EXPECT_FALSE(f.rig.hasFile(data("run1_LE1.csv"))) << "a minute after the start";
        f.run(1);
        EXPECT_EQ(f.rig.fileBytes(data("run1_LE1.csv")), c.header);
        EXPECT_EQ(f.rig.fileBytes(data("run1_LE2.csv")), c.header) << "activated, not lit";
        EXPECT_FALSE(f.rig.hasFile(data("run1_LE3.csv"))) << "not activated";
        // Only the per-engine files are written; the chosen name itself never appears as a file.
        EXPECT_FALSE(f.rig.hasFile(data("run1.csv"))) << "the chosen name itself";

        f.run(kMinute);
        // The time is read right after the run, so it is the clock at the moment of the pass.
        const std::string first =
            "1" + std::string(1, sep) + kDate + sep + f.rig.clock.shortTime() + c.values + "\r\n";
        f.run(kMinute);
        const std::string second =
            "2" + std::string(1, sep) + kDate + sep + f.rig.clock.shortTime() + c.values + "\r\n";
        EXPECT_EQ(f.rig.fileBytes(data("run1_LE1.csv")), c.header + first + second);
        // LE-2 is not lit and so gets no records, though its header stays.
        EXPECT_EQ(f.rig.fileBytes(data("run1_LE2.csv")), c.header);
        // Three passes: the header pass at 1 minute and the records at 2 and 3 minutes.
        EXPECT_EQ(f.rig.program->dataLogger().LogPassCount(), 3U);
    }
}

// An engine that was switched off and lit again gets its header block repeated before its next
// record. The record number is the pass count read before that pass, so after three passes the
// record is numbered 3.
TEST(Datalogger, ARestartedEngineGetsANewHeaderBlockBeforeItsNextRecord) {
    EngineFixture f({1}, installation({1}));
    fixReadings(f, 1);
    f.startLit(1);
    startLogging(f.rig);
    f.run(2 * kMinute);
    const std::string before = f.rig.fileBytes(data("run1_LE1.csv"));
    ASSERT_EQ(before.substr(0, kRawHeader.size()), kRawHeader);

    // This click must bring LE-1 to kPhaseOff; the wait allows up to five minutes for the
    // shutdown.
    f.rig.click("Log.Label28(0)");
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LePhase == kPhaseOff; }, 5 * kMinute));
    f.run(kMinute);
    // While the engine is off, passes write nothing to its file.
    EXPECT_EQ(f.rig.fileBytes(data("run1_LE1.csv")), before) << "off: no record";
    f.startLit(1);
    const auto passes = f.rig.program->dataLogger().LogPassCount();
    ASSERT_TRUE(
        f.runUntil([&] { return f.rig.program->dataLogger().LogPassCount() > passes; }, kMinute));
    const std::string record =
        std::to_string(passes) + ";" + kDate + ";" + f.rig.clock.shortTime() + ";118;42;64 \r\n";
    EXPECT_EQ(f.rig.fileBytes(data("run1_LE1.csv")), before + kRawHeader + record);
}

// With the two-hour interval the first pass comes at 120 minutes and the next 120 minutes later.
// Passes are not lit-dependent here: the count grows with no engine lit.
TEST(Datalogger, TheIntervalCountsWholeMinutesFromTheStart) {
    Rig rig(installation({1}));
    startLogging(rig, Steps{1, 1, {0}, 7, "run1"});  // "2" hours
    rig.run(119 * kMinute);
    EXPECT_FALSE(rig.hasFile(data("run1_LE1.csv")));
    // At 119 minutes the countdown reads 0, and the pass falls on the next whole minute.
    EXPECT_EQ(rig.program->dataLogger().LogCountdown(), 0);
    rig.run(kMinute);
    EXPECT_TRUE(rig.hasFile(data("run1_LE1.csv")));
    EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 1U);
    rig.run(119 * kMinute);
    EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 1U);
    rig.run(kMinute);
    EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 2U);

    // Stopped half-way and started again: a whole interval from that start.
    rig.run(30 * kMinute);
    // Stopping through the menu and pressing Activation again starts a new full interval from that
    // moment, not the remainder.
    rig.click("Log.mnuOffDataLogger");
    openWindow(rig);
    rig.click("Datalogger.Activation");
    rig.run(119 * kMinute);
    EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 2U);
    rig.run(kMinute);
    EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 3U);
}

// A lab that looks at the window now and then must not lose its records: the
// window shows what the logger does, and only a new interval restarts the
// wait for the next pass.
TEST(Datalogger, LookingAtTheWindowNeitherPostponesThePassNorUndoesAChangedInterval) {
    // The window is opened and closed every 30 minutes, yet the first pass still comes at exactly
    // 120 minutes.
    Rig rig(installation({1}));
    startLogging(rig, Steps{1, 1, {0}, 7, "run1"});  // "2" hours
    const auto& logger = rig.program->dataLogger();
    // look waits 300 ms of rig time, well under a minute, so the whole-minute timing is kept.
    const auto look = [&rig] {
        openWindow(rig);
        rig.close("Datalogger");
    };
    for (int i = 0; i < 3; ++i) {
        rig.run(30 * kMinute);
        look();
    }
    rig.run(29 * kMinute);
    EXPECT_EQ(logger.LogPassCount(), 0U);
    rig.run(kMinute);
    EXPECT_EQ(logger.LogPassCount(), 1U) << "two hours after the start";
    rig.run(kMinute);
    look();
    // One minute after the pass at 120, 119 minutes remain until 240 and the countdown reads 118,
    // one below the minutes left.
    EXPECT_EQ(logger.LogCountdown(), 118);

    // A new interval while logging runs, not kept by "Press to START": the
    // window shows it when it opens again, and the logger keeps it.
    openWindow(rig);
    // Pressing the interval already under way leaves the countdown alone.
    rig.click("Datalogger.CmdInterval(7)");
    EXPECT_EQ(logger.LogCountdown(), 118) << "the interval under way, pressed again";
    // A five-minute interval sets the countdown to 4, and the next pass comes five minutes later,
    // at 2 + 3 minutes.
    rig.click("Datalogger.CmdInterval(2)");  // "5" minutes
    rig.close("Datalogger");
    EXPECT_EQ(logger.LogCountdown(), 4);
    rig.run(2 * kMinute);
    openWindow(rig);
    // The reopened window shows the logger's present choices, including the interval picked after
    // the start.
    EXPECT_EQ(rig.control("Datalogger.CmdInterval(2)").back, kStartGreen);
    EXPECT_EQ(rig.control("Datalogger.CmdInterval(7)").back, colours::kButtonFace);
    EXPECT_EQ(rig.control("Datalogger.LabelInterval").caption, "  [5 minutes] ");
    EXPECT_EQ(rig.control("Datalogger.LabelPath").caption, rig.path(data("run1.csv")));
    EXPECT_EQ(rig.control("Datalogger.Check1(0)").checked, 1);
    EXPECT_EQ(rig.control("Datalogger.Option1(1)").checked, 1);
    rig.close("Datalogger");
    rig.run(3 * kMinute);
    EXPECT_EQ(logger.LogPassCount(), 2U) << "five minutes after the new interval";
}

// Whether an engine's chart carries the logger's mark: a column of red dots
// from the top down to row 270.
bool carriesLogMark(EngineFixture& f, const std::string& picture) {
    // A column counts as marked when every third row from 0 to 270 is pure red; the inner loop
    // stops at the first pixel that is not.
    const Surface& chart = *f.control("Log." + picture).surface;
    for (int x = 0; x < chart.width(); ++x) {
        bool dotted = true;
        for (int y = 0; y <= 270 && dotted; y += 3) {
            dotted = chart.pixel(x, y) == Colour::rgb(255, 0, 0);
        }
        if (dotted) {
            return true;
        }
    }
    return false;
}

// At a pass the indicator shows red, and 400 ms later it turns pale blue while the charts of lit
// engines get the dotted mark. Switching off through the menu hides the indicator and stops
// writes.
TEST(Datalogger, TheIndicatorFlashesAtEachPassAndTheChartsOfLitEnginesGetTheirMark) {
    EngineFixture f({1, 2}, installation({1, 2}));
    f.startLit(2);
    auto& indicator = f.control("Log.Picture3");
    EXPECT_FALSE(indicator.visible);
    startLogging(f.rig);
    f.run(kMinute);
    EXPECT_TRUE(indicator.visible);
    EXPECT_EQ(indicator.back, kRed);
    f.run(399);
    // At 399 ms the mark is not drawn yet, which ties it to the same 400 ms moment as the colour
    // change.
    EXPECT_FALSE(carriesLogMark(f, "Picture15"));
    f.run(1);
    EXPECT_EQ(indicator.back, colours::kPaleBlue);
    EXPECT_TRUE(carriesLogMark(f, "Picture15")) << "LE-2, the lit one";
    EXPECT_FALSE(carriesLogMark(f, "Picture13")) << "LE-1, off";

    // The two menu items are checked in turn, so exactly one of them is checked at a time.
    EXPECT_EQ(f.control("Log.mnuCreateDataLogger").checked, 1);
    EXPECT_EQ(f.control("Log.mnuOffDataLogger").checked, 0);
    f.rig.click("Log.mnuOffDataLogger");
    EXPECT_EQ(f.control("Log.mnuCreateDataLogger").checked, 0);
    EXPECT_EQ(f.control("Log.mnuOffDataLogger").checked, 1);
    EXPECT_FALSE(indicator.visible);
    const std::string file = f.rig.fileBytes(data("run1_LE2.csv"));
    f.run(3 * kMinute);
    // Three more minutes after switching off change neither the file nor the pass count.
    EXPECT_EQ(f.rig.fileBytes(data("run1_LE2.csv")), file);
    EXPECT_EQ(f.rig.program->dataLogger().LogPassCount(), 1U);
}

// Choosing a name whose engine files already exist opens the "exists" panel, even when the bare
// name is absent. Overwrite empties only that name's engine files, and Append leaves them as they
// were.
TEST(Datalogger, OverwriteEmptiesTheEngineFilesAndAppendKeepsThem) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "Overwrite file" : "Append to file");
        Rig rig(installation({1, 2}, [](const std::string& folder) {
            lay(folder, data("run1_LE1.csv"), "old 1\r\n");
            lay(folder, data("run1_LE2.csv"), "old 2\r\n");
            lay(folder, data("other.csv"), "x\r\n");
        }));
        // Logging into run1 already, its headers written.
        startLogging(rig);
        rig.run(kMinute);
        // A header block is appended after the laid content, not in its place.
        ASSERT_EQ(rig.fileBytes(data("run1_LE1.csv")), "old 1\r\n" + kRawHeader);

        openWindow(rig);
        chooseFile(rig, "run1.csv");
        auto& panel = rig.control("Datalogger.FrameExists");
        ASSERT_TRUE(panel.visible) << "run1.csv itself is not there, its engine files are";
        EXPECT_EQ(panel.caption, " This file exists already");
        const auto& list = rig.control("Datalogger.List1");
        // The list holds every CSV file in the folder, sorted, and the first engine file of the
        // chosen name is selected.
        EXPECT_EQ(list.items, (Lines{"other.csv", "run1_LE1.csv", "run1_LE2.csv"}));
        EXPECT_EQ(list.listIndex, 1);

        rig.click(overwrite ? "Datalogger.CmdOverwrite" : "Datalogger.CmdAppend");
        EXPECT_FALSE(panel.visible);
        // After overwriting, the list is emptied.
        EXPECT_EQ(list.items.empty(), overwrite);
        EXPECT_EQ(rig.fileBytes(data("run1_LE1.csv")), overwrite ? "" : "old 1\r\n" + kRawHeader);
        EXPECT_EQ(rig.fileBytes(data("run1_LE2.csv")), overwrite ? "" : "old 2\r\n" + kRawHeader);
        EXPECT_EQ(rig.fileBytes(data("other.csv")), "x\r\n");
        EXPECT_FALSE(rig.hasFile(data("run1.csv")));

        // An emptied file starts again with its header block.
        rig.run(kMinute);
        // An emptied file gets a header block at the next pass, while an appended one gets none
        // because the choices are unchanged.
        EXPECT_EQ(rig.fileBytes(data("run1_LE1.csv")),
                  overwrite ? kRawHeader : "old 1\r\n" + kRawHeader);
    }
}

// Records under a header block that names other columns, or a new file
// without one, could not be read back.
TEST(Datalogger, ChoicesChangedWhileLoggingRunsStartANewHeaderBlock) {
    // A new column set or a new file name causes a header block at the next pass, and a pass with
    // unchanged choices adds nothing when no engine is lit.
    Rig rig(installation({1}));
    startLogging(rig, Steps{1, 1, {0}, 0, "run1"});
    rig.run(kMinute);
    const std::string lpc = header("[CNT ];[Date];[Time];[LPC ];", "[CNT ];[Date];[Time];[AU  ];");
    ASSERT_EQ(rig.fileBytes(data("run1_LE1.csv")), lpc);

    openWindow(rig);
    // Checking LFC while logging runs takes effect without Activation being pressed again.
    rig.check("Datalogger.Check1(1)", true);
    rig.run(kMinute);
    const std::string lpcLfc =
        header("[CNT ];[Date];[Time];[LPC ];[LFC ];", "[CNT ];[Date];[Time];[AU  ];[%   ];");
    EXPECT_EQ(rig.fileBytes(data("run1_LE1.csv")), lpc + lpcLfc);
    rig.run(kMinute);
    EXPECT_EQ(rig.fileBytes(data("run1_LE1.csv")), lpc + lpcLfc) << "unchanged: no new block";

    // Choosing run2 while logging runs moves the next pass to the new files, which get the current
    // header.
    chooseFile(rig, "run2");
    rig.run(kMinute);
    EXPECT_EQ(rig.fileBytes(data("run2_LE1.csv")), lpcLfc);
}

TEST(Datalogger, AFileThatCannotBeWrittenIsReportedOnceWhileTheOthersGoOn) {
    // A folder in LE-1's file place makes every append fail, but the error is reported once only
    // and LE-2 keeps logging.
    EngineFixture f({1, 2}, installation({1, 2}, [](const std::string& folder) {
                        // A folder in the place of LE-1's file: no append can open it.
                        fs::create_directories(textfile::join(folder, data("run1_LE1.csv")));
                    }));
    fixReadings(f, 2);
    f.startLit(2);
    startLogging(f.rig);
    f.run(3 * kMinute);
    EXPECT_EQ(
        f.records("Datalogger file " + f.rig.path(data("run1_LE1.csv")) + " could not be written"),
        1);
    const std::string le2 = f.rig.fileBytes(data("run1_LE2.csv"));
    EXPECT_EQ(le2.substr(0, kRawHeader.size()), kRawHeader);
    // Record 2 is in LE-2's file, so the failures on LE-1 did not stop the passes.
    EXPECT_NE(le2.find("\r\n2;" + kDate + ";"), std::string::npos) << le2;

    // Once it can be written, its header block comes first.
    fs::remove(f.rig.path(data("run1_LE1.csv")));
    f.run(kMinute);
    // Once the folder is gone, the next pass writes the header block first, and no further error
    // is reported.
    EXPECT_EQ(f.rig.fileBytes(data("run1_LE1.csv")), kRawHeader);
    EXPECT_EQ(f.records("could not be written"), 1);
}

// Each case leaves out one of the three steps, and Activation then shows the critical box with no
// logging.
TEST(Datalogger, StartWithoutAFileAnIntervalOrASensorAsksForTheSteps) {
    const struct {
        const char* missing;
        bool file;
        bool interval;
        bool sensor;
    } cases[] = {{"file", false, true, true},
                 {"interval", true, false, true},
                 {"sensor", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        Rig rig(installation({1}));
        openWindow(rig);
        if (c.sensor) {
            rig.check("Datalogger.Check1(0)", true);
        }
        if (c.interval) {
            rig.click("Datalogger.CmdInterval(0)");
        }
        if (c.file) {
            chooseFile(rig, "run1");
        }
        rig.click("Datalogger.Activation");
        auto& button = rig.control("Datalogger.Activation");
        ASSERT_EQ(rig.dialogs.openBoxes().size(), 1U);
        EXPECT_EQ(rig.dialogs.openBoxes().back().text, "Please Complete Step 1 to 3  ");
        EXPECT_EQ(rig.dialogs.openBoxes().back().icon, BoxIcon::Critical);
        // While the box is open, the button shows orange; after OK it turns back to green "Press
        // to START".
        EXPECT_EQ(button.back, kOrange);
        EXPECT_EQ(button.caption, "Data logging is ready to run");
        rig.answer(BoxButton::Ok);
        EXPECT_EQ(button.back, kStartGreen);
        EXPECT_EQ(button.caption, "Press to START");
        // Logging stays off, no pass comes in two minutes, and the window stays open.
        EXPECT_EQ(rig.control("Log.mnuOffDataLogger").checked, 1);
        rig.run(2 * kMinute);
        EXPECT_EQ(rig.program->dataLogger().LogPassCount(), 0U);
        EXPECT_TRUE(rig.form("Datalogger").visible);
    }
}

// The name dialog lists only the .csv files of the Datalogger folder. A name of blank spaces is
// refused with a warning and the dialog stays, while Cancel leaves both the path and the
// per-engine names as they were.
TEST(Datalogger, TheFileNameDialogWantsANameAndCancelKeepsTheFileChosenBefore) {
    Rig rig(installation({1}, [](const std::string& folder) {
        lay(folder, data("old.csv"), "");
        lay(folder, data("notes.txt"), "");
    }));
    openWindow(rig);
    rig.click("Datalogger.Option1(1)");
    chooseFile(rig, "run1");
    const std::string run1 = rig.path(data("run1.csv"));
    EXPECT_EQ(rig.control("Datalogger.LabelPath").caption, run1);

    rig.click("Datalogger.Command1");
    auto& dialog = rig.form("InterCMD1");
    EXPECT_TRUE(dialog.visible);
    EXPECT_TRUE(dialog.modal);
    EXPECT_EQ(dialog.caption, " Create file...");
    EXPECT_EQ(rig.control("InterCMD1.LabelFolder").caption, rig.path("Datalogger") + "/");
    EXPECT_EQ(rig.control("InterCMD1.LabelPattern").caption, "*.csv");
    EXPECT_EQ(rig.control("InterCMD1.Text1").text, " ");
    EXPECT_EQ(rig.control("InterCMD1.List1").items, Lines{"old.csv"});
    rig.click("InterCMD1.CmdWrite");
    ASSERT_EQ(rig.dialogs.openBoxes().size(), 1U);
    EXPECT_EQ(rig.dialogs.openBoxes().back().text, "There is nothing to save! ");
    EXPECT_EQ(rig.dialogs.openBoxes().back().title, " Warning!");
    rig.answer(BoxButton::Ok);
    EXPECT_TRUE(dialog.visible);

    rig.click("InterCMD1.CmdCancel");
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(rig.control("Datalogger.LabelPath").caption, run1);
    // The per-engine name is derived from the chosen one: run1.csv gives run1_LE1.csv.
    EXPECT_EQ(rig.program->dataLogger().choices().LogFilePerLe[0], rig.path(data("run1_LE1.csv")));

    // A listed name, clicked, goes into the field.
    rig.click("Datalogger.Command1");
    // Picking a list item copies it into the field, and writing an existing file's name opens the
    // "exists" panel.
    rig.set("InterCMD1.List1", "old.csv");
    EXPECT_EQ(rig.control("InterCMD1.Text1").text, "old.csv");
    rig.click("InterCMD1.CmdWrite");
    EXPECT_EQ(rig.control("Datalogger.LabelPath").caption, rig.path(data("old.csv")));
    EXPECT_TRUE(rig.control("Datalogger.FrameExists").visible);
}

// The typed name is a file of the Datalogger folder: a name that holds a way
// into another folder is refused as an empty one is, and the dialog stays.
TEST(Datalogger, TheFileNameDialogRefusesANameThatIsAPathAndKeepsOrdinaryNames) {
    // Names holding "/", "\\" or ".." anywhere are refused, even "run..2". Names are trimmed of
    // outer spaces, and ".csv" is added unless the name already ends in it, case ignored
    // ("run1.CSV" stays as typed).
    Rig rig(installation({1}));
    openWindow(rig);
    rig.click("Datalogger.Option1(1)");
    chooseFile(rig, "before");
    const std::string before = rig.path(data("before.csv"));
    ASSERT_EQ(rig.control("Datalogger.LabelPath").caption, before);

    const std::string outside = rig.path("outside");
    const struct {
        std::string typed;
        std::string file;  // in the Datalogger folder; empty: refused
    } cases[] = {
        {"../escape", ""},
        {"..", ""},
        {"sub/x", ""},
        {outside, ""},
        {"..\\escape", ""},
        {"a\\b", ""},
        {"run..2", ""},
        {"run 1.2", "run 1.2.csv"},
        {" mesure \u00e9t\u00e9 ", "mesure \u00e9t\u00e9.csv"},
        {".hidden", ".hidden.csv"},
        {"run1.CSV", "run1.CSV"},
    };
    // After a refusal the test cancels, and after an acceptance it chooses "before" again, so
    // every case starts from the same path.
    auto& dialog = rig.form("InterCMD1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        chooseFile(rig, c.typed);
        if (c.file.empty()) {
            ASSERT_EQ(rig.dialogs.openBoxes().size(), 1U);
            EXPECT_EQ(rig.dialogs.openBoxes().back().text,
                      "Please type a file name alone, without \"/\", \"\\\" or \"..\": the "
                      "files are kept in the Datalogger folder. ");
            EXPECT_EQ(rig.dialogs.openBoxes().back().icon, BoxIcon::Critical);
            rig.answer(BoxButton::Ok);
            EXPECT_TRUE(dialog.visible);
            rig.click("InterCMD1.CmdCancel");
            EXPECT_EQ(rig.program->dataLogger().choices().LogFilePath, before);
        } else {
            EXPECT_TRUE(rig.dialogs.openBoxes().empty());
            EXPECT_FALSE(dialog.visible);
            EXPECT_EQ(rig.program->dataLogger().choices().LogFilePath, rig.path(data(c.file)));
            chooseFile(rig, "before");
        }
    }

    // An accented name is a file like any other.
    chooseFile(rig, "mesure \u00e9t\u00e9");
    rig.check("Datalogger.Check1(0)", true);
    rig.click("Datalogger.CmdInterval(0)");
    rig.click("Datalogger.Activation");
    rig.run(kMinute);
    EXPECT_TRUE(rig.hasFile(data("mesure \u00e9t\u00e9_LE1.csv")));
}

// NS.ini is written at start-up and rewritten when a separator is clicked, and its last line
// follows the separator (1 for ";", 0 for ","). Activation writes TypeFile.ini and closes the
// window a second later.
TEST(Datalogger, TheSettingsFilesAsASeparatorClickAndAStartWriteThem) {
    Rig rig(installation({1}));
    rig.run(200);
    EXPECT_EQ(rig.fileBytes("NS.ini"), "1.01\r\n0\r\n0\r\n1\r\n");
    openWindow(rig);
    EXPECT_EQ(rig.control("Datalogger.Option2(1)").checked, 1);
    rig.click("Datalogger.Option2(0)");
    EXPECT_EQ(rig.fileBytes("NS.ini"), "\r\n\r\n0\r\n0\r\n");

    rig.click("Datalogger.Option1(3)");
    for (int k : {0, 5, 7}) {
        rig.check("Datalogger.Check1(" + std::to_string(k) + ")", true);
    }
    // Clicking one interval button and then another leaves only the last one green.
    rig.click("Datalogger.CmdInterval(2)");
    rig.click("Datalogger.CmdInterval(6)");
    EXPECT_EQ(rig.control("Datalogger.CmdInterval(6)").back, kStartGreen);
    EXPECT_EQ(rig.control("Datalogger.CmdInterval(2)").back, colours::kButtonFace);
    EXPECT_EQ(rig.control("Datalogger.LabelInterval").caption, "  [1 hour] ");
    chooseFile(rig, "week 12");
    rig.click("Datalogger.Activation");
    const std::string path = rig.path(data("week 12.csv"));
    // First line the type, then the eight sensor checks (0, 5 and 7 here), eight more lines, the
    // path, and one line per interval button with 1 at the chosen index 6.
    EXPECT_EQ(rig.fileBytes("TypeFile.ini"),
              "3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n"
              "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" +
                  path +
                  "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"
                  "0\r\n0\r\n");
    EXPECT_EQ(rig.control("Log.mnuCreateDataLogger").checked, 1);
    rig.run(999);
    EXPECT_TRUE(rig.form("Datalogger").visible);
    rig.run(1);
    EXPECT_FALSE(rig.form("Datalogger").visible) << "closes itself a second after the start";
}

// Choices saved in NS.ini and TypeFile.ini are read at start-up, so Activation alone logs into the
// remembered file with its separator and columns.
TEST(Datalogger, AfterARestartTheRememberedChoicesLogIntoTheSameFiles) {
    Rig rig(installation({1}, [](const std::string& folder) {
        ASSERT_TRUE(textfile::writeLines(textfile::join(folder, "NS.ini"), {"", "", "0", "0"}));
        Lines type = {"1", "1", "1", "0", "0", "0", "0", "0", "1"};
        // TypeFile.ini holds 17 lines before the path and 11 interval lines after it; here type 1,
        // sensors 0, 1 and 7, and interval 0.
        type.resize(17, "0");
        type.push_back(textfile::join(folder, data("run1.csv")));
        Lines intervals(11, "0");
        intervals[0] = "1";
        type.insert(type.end(), intervals.begin(), intervals.end());
        ASSERT_TRUE(textfile::writeLines(textfile::join(folder, "TypeFile.ini"), type));
        lay(folder, data("run1_LE1.csv"), "earlier\r\n");
    }));
    openWindow(rig);
    EXPECT_EQ(rig.control("Datalogger.CmdInterval(0)").back, kStartGreen);
    EXPECT_EQ(rig.control("Datalogger.Check1(7)").checked, 1);
    rig.click("Datalogger.Activation");
    rig.run(kMinute);
    // The existing file keeps its content, and the header block comes after it with the "," that
    // NS.ini gives.
    EXPECT_EQ(rig.fileBytes(data("run1_LE1.csv")),
              "earlier\r\n" + header("[CNT ],[Date],[Time],[LPC ],[LFC ],[MAT ]",
                                     "[CNT ],[Date],[Time],[AU  ],[%   ],[\xB0"
                                     "C/F]"));
}

// Lines that cannot be read give defaults and are recorded in Histo.txt. A TypeFile.ini that
// cannot be written raises a box on Activation, but logging still starts.
TEST(Datalogger, DamagedSettingsFilesGiveDefaultsAndAFailedSaveDoesNotStopLogging) {
    Rig rig(installation({1}));
    rig.run(200);
    ASSERT_TRUE(textfile::writeLines(rig.path("NS.ini"), {"1.01", "0", "zero", "semicolon"}));
    // TypeFile.ini cannot be read nor written: a folder stands in its place.
    fs::remove(rig.path("TypeFile.ini"));
    // With a folder in its place, TypeFile.ini can be neither read nor written.
    fs::create_directory(rig.path("TypeFile.ini"));
    openWindow(rig);
    EXPECT_EQ(rig.control("Datalogger.Option2(1)").checked, 1);
    EXPECT_EQ(rig.control("Datalogger.Option1(0)").checked, 1);
    EXPECT_EQ(rig.control("Datalogger.LabelPath").caption, "");
    const auto histo = rig.fileBytes("Histo.txt");
    EXPECT_NE(histo.find("NS.ini could not be read whole: defaults taken"), std::string::npos);
    EXPECT_NE(histo.find("TypeFile.ini could not be read whole: defaults taken"),
              std::string::npos);

    // NS.ini can still be written, and it takes the separator just clicked.
    rig.click("Datalogger.Option2(1)");
    EXPECT_EQ(rig.fileBytes("NS.ini"), "\r\n\r\n0\r\n1\r\n");

    rig.check("Datalogger.Check1(0)", true);
    rig.click("Datalogger.CmdInterval(0)");
    chooseFile(rig, "run1");
    rig.click("Datalogger.Activation");
    ASSERT_EQ(rig.dialogs.openBoxes().size(), 1U);
    EXPECT_EQ(rig.dialogs.openBoxes().back().text,
              "TypeFile.ini could not be written: the file on disk is unchanged ");
    rig.answer(BoxButton::Ok);
    rig.run(kMinute);
    // The default type gives ".txt" files, so the failed save did not stop the start.
    EXPECT_TRUE(rig.hasFile(data("run1_LE1.txt"))) << "ASCII, the default type";
}

}  // namespace
}  // namespace lec::test

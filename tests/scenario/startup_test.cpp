/*
 * Scenario tests for the program's start-up and quit, each driven through a Rig whose simulated
 * clock advances only by run or runUntil, so every check sits at an exact millisecond. Tests read
 * back folder contents, window captions and control dumps, timer states, the dialog history and
 * the quit status. Rig::Options::prepare writes files into the application folder before the
 * program starts; this is how a second start reuses the first start's files and how damaged files
 * are set up. Quit is exercised both from the menu, answered Yes or No, and through startup().quit
 * with a status, and neither path may leave a window timer or frame handling behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/frame_codec.h"
#include "core/startup.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"
#include "scenario/link_fixture.h"
#include "support/rig.h"

namespace lec::test {
namespace {

namespace fs = std::filesystem;

// Every file of the application and system folders with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Keys are paths relative to the folder, so snapshots of two Rigs in different folders compare
    // equal. A folder maps to the "<folder>" marker and a file that cannot be read maps to an
    // empty string through value_or.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string rel = fs::relative(e.path(), folder).string();
        files[rel] =
            e.is_directory() ? "<folder>" : textfile::readAll(e.path().string()).value_or("");
    }
    return files;
}

// Every line gets its own CRLF, the last one included: {"50", "50"} gives "50\r\n50\r\n", matching
// how the program writes its files.
std::string crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

TEST(Startup, FirstStartCreatesEveryFileWithItsDefaultsAndASecondStartChangesNothing) {
    std::map<std::string, std::string> first;
    std::string appFolder;
    {
        Rig rig;
        rig.run(200);
        appFolder = rig.folder_.path();
        first = snapshot(appFolder);
        for (const char* folder : Startup::kDataFolders) {
            EXPECT_EQ(first[folder], "<folder>") << folder;
        }
        EXPECT_EQ(first["ConsignePW.ini"], crlf({"50", "50", "50", "50", "50", "50"}));
        EXPECT_EQ(first["Consigne.ini"], " 220 \r\n");
        std::string ports;
        // Twelve lines, each the quoted text "0" followed by CRLF.
        for (int i = 0; i < 12; ++i) {
            ports += "\"0\"\r\n";
        }
        EXPECT_EQ(first["ParamComx.ini"], ports);
        EXPECT_EQ(first["CocheSelect.ini"], "1\r\n");
        EXPECT_EQ(first["Histo.txt"], "");
        EXPECT_EQ(first.count("ParamLogStart.ini"), 1u);
        EXPECT_EQ(textfile::readAll(rig.systemFolder_.path() + "/Name.inc"),
                  "\"bluewing\"\r\n\"harbour\"\r\n");
        // Name.inc must have no group or other permission bits set.
        const auto perms = fs::status(rig.systemFolder_.path() + "/Name.inc").permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        // Each start-up file kept outside the system folder must appear in the snapshot under its
        // own name.
        for (const auto& f : rig.program->startup().files()) {
            if (!f.inSystemFolder) {
                EXPECT_EQ(first.count(std::string(f.name)), 1u) << f.name;
            }
        }
        // The settings and power set-points are the defaults.
        EXPECT_EQ(rig.program->settings().settings(), SoftwareSettings{});
        EXPECT_EQ(rig.program->channels().PowerSetFile[5], 50);
    }
    // A second start in the same folder.
    Rig::Options again;
    // The map is ordered, so a folder key such as "A" comes before "A/b" and is created before any
    // file written into it.
    again.prepare = [&](const std::string& folder) {
        for (const auto& [name, bytes] : first) {
            const std::string path = folder + "/" + name;
            if (bytes == "<folder>") {
                fs::create_directories(path);
            } else {
                textfile::writeAll(path, bytes);
            }
        }
    };
    Rig rig(again);
    rig.run(5000);
    // The second start writes nothing: after 5000 ms its folder is byte for byte the first start's
    // snapshot.
    EXPECT_EQ(snapshot(rig.folder_.path()), first);
}

TEST(Startup, TheMainWindowGetsItsTitleAndSizeAndConnectIsEnabledThreeSecondsLater) {
    Rig rig;
    auto& log = rig.form("Log");
    auto& connect = rig.control("Log.ActiveDesactiveRS232");
    EXPECT_EQ(log.caption, "  Kelvan Light Engine Control (RS232)");
    EXPECT_EQ(connect.caption, "Please Wait");
    EXPECT_FALSE(connect.enabled);

    // The first 100 ms replace the initial caption with the versioned title and fill the default
    // cells; LE-6's 500 We is its set-point of 50 from the default ConsignePW.ini.
    rig.run(100);
    EXPECT_EQ(log.caption, "  RZ Optic - Light Engine Control (RS232)     (PC version  1.08G)");
    EXPECT_EQ(rig.program->channels().ProgramVersion, " 1.08G");
    EXPECT_EQ(rig.control("Log.Label66").caption, "Selected LE = ?");
    EXPECT_EQ(rig.control("Log.Label15(5)").caption, "500 We");
    EXPECT_TRUE(rig.control("Log.mnuFunctions").visible);

    // Connect is enabled exactly 3000 ms after the 100 ms mark: still disabled at 3099 ms, enabled
    // at 3100 ms.
    rig.run(2999);
    EXPECT_FALSE(connect.enabled);
    rig.run(1);
    EXPECT_TRUE(connect.enabled);
    EXPECT_EQ(rig.dump("Log.ActiveDesactiveRS232"),
              "Log.ActiveDesactiveRS232 button caption=\"Connect/Disconnect\" visible=1 enabled=1 "
              "fore=&H80000012& back=&H004DFF6B& left=120 top=120 width=2055 height=375\n");
    // Only the form's own line, up to the first newline, is compared.
    const auto head = rig.dump("Log").substr(0, rig.dump("Log").find('\n'));
    EXPECT_EQ(head,
              "Log form caption=\"  RZ Optic - Light Engine Control (RS232)     (PC version  "
              "1.08G)\" visible=1 width=12900 height=10920");
}

TEST(Startup, QuitAsksFirstAndNoLeavesEverythingRunning) {
    Rig rig;
    rig.run(1000);
    // An empty err means the script ran both lines; the No answer leaves quitStatus empty and the
    // form in place.
    const auto result = rig.runScript("click Log.mnuQuit\nanswer No\n");
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(rig.dialogs.history().size(), 1u);
    EXPECT_EQ(boxLine(rig.dialogs.history()[0]),
              "box \" Warning!\" \"Are you sure you want to exit the program!\" [Yes No]");
    EXPECT_EQ(rig.quitStatus(), std::nullopt);
    rig.run(3000);
    EXPECT_TRUE(rig.control("Log.ActiveDesactiveRS232").enabled);  // Timer62 still ran

    rig.click("Log.mnuQuit");
    rig.answer(BoxButton::Yes);
    EXPECT_EQ(rig.quitStatus(), 0);
    EXPECT_FALSE(rig.form("Log").visible);
}

TEST(Startup, QuitStopsTheMainWindowTimersAndClosesTheOtherWindows) {
    Rig rig;
    rig.run(50);  // Timer1 still pending
    auto& confirmation = rig.form("OKTransfert");
    confirmation.show();
    rig.click("Log.mnuQuit");
    rig.answer(BoxButton::Yes);
    EXPECT_FALSE(rig.form("Log").timer("Timer1")->running());
    EXPECT_FALSE(confirmation.loaded);
    EXPECT_EQ(rig.quitStatus(), 0);
}

// Ctrl-C: the closing handling of Quit, without its question, and the
// status the interrupt gives.
TEST(Startup, QuitWithoutTheQuestionClosesAsQuitDoes) {
    Rig rig;
    rig.run(50);  // Timer1 still pending
    auto& confirmation = rig.form("OKTransfert");
    confirmation.show();
    rig.program->startup().quit(130);
    // The direct call records no dialog: the Yes/No question is skipped entirely.
    EXPECT_TRUE(rig.dialogs.history().empty());
    EXPECT_FALSE(rig.form("Log").timer("Timer1")->running());
    EXPECT_FALSE(confirmation.loaded);
    EXPECT_FALSE(rig.form("Log").visible);
    EXPECT_EQ(rig.quitStatus(), 130);
}

// Quit ends the program: after it no tick of any window runs and no frame
// is read or answered, while the engines and their boards run on.
TEST(Startup, AfterQuitNoTimerRunsAndNoFrameIsAnswered) {
    // Both quit paths are run: the menu answered Yes and the direct call with status 130.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "Quit answered Yes" : "interrupted");
        EngineFixture f({1, 2});
        f.startLit(1);
        f.rig.click("Log.mnuCreateDataLogger");
        if (answered) {
            f.rig.click("Log.mnuQuit");
            f.rig.answer(BoxButton::Yes);
        } else {
            f.rig.program->startup().quit(130);
        }
        // The baseline is taken right after quit; 5000 ms later the two FADECs must have received
        // no further command frame.
        const auto frames = f.fadec(1).commandFramesReceived() + f.fadec(2).commandFramesReceived();
        f.run(5000);
        for (const std::string& name : f.rig.scheduler.runningTimerNames()) {
            // rfind with position 0 is a prefix test, so only the simulated boards' timers, named
            // "FADEC…", may still be running.
            EXPECT_EQ(name.rfind("FADEC", 0), 0u) << name << " runs after Quit";
        }
        EXPECT_EQ(f.fadec(1).commandFramesReceived() + f.fadec(2).commandFramesReceived(), frames);
    }
}

TEST(Startup, TheConfirmationShowsTheMessageForTwoSecondsThenSetsTransferDone) {
    // "Write Settings" for LE-1 in the parameter window: the write goes out
    // with the answer to LE-1's next frame and is confirmed at once.
    LinkFixture link;
    Rig& rig = link.rig;
    rig.click("Log.Label26(0)");
    ASSERT_TRUE(rig.runUntil([&] { return rig.control("Log.mnuFadecParameters").enabled; }, 1000));
    rig.click("Log.mnuFadecParameters");
    ASSERT_TRUE(
        rig.runUntil([&] { return rig.control("FadecParameters.WriteConfig").enabled; }, 1000));
    rig.click("FadecParameters.WriteConfig");
    StatusFields idle{};
    idle[30] = 123;
    rig.serial.line(1).device().write(formatStatusFrame(idle));
    auto& log = rig.form("Log");
    ASSERT_TRUE(rig.runUntil([&] { return log.timer("Timer44")->running(); }, 1000));
    auto& channels = rig.program->channels();
    EXPECT_EQ(channels.TransferDone, 0);
    // The confirmation appears exactly 200 ms after Timer44 was first seen running, and
    // TransferDone is still 0 until it goes.
    rig.run(199);
    auto& window = rig.form("OKTransfert");
    EXPECT_FALSE(window.visible);
    rig.run(1);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.modal);
    EXPECT_EQ(window.caption, " Warning !");
    EXPECT_EQ(rig.control("OKTransfert.Label1").caption, "Backup completed successfully ! ");
    rig.close("OKTransfert");  // the user cannot close it
    EXPECT_TRUE(window.visible);

    // It stays for 2000 ms; at the end it hides, TransferDone becomes 1, and both Timer44 and
    // Timer45 are stopped.
    rig.run(1999);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(channels.TransferDone, 0);
    rig.run(1);
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(channels.TransferDone, 1);
    EXPECT_FALSE(log.timer("Timer44")->running());
    EXPECT_FALSE(log.timer("Timer45")->running());
}

TEST(Startup, AnUnreadableEarlyFileIsKeptAsBadAndReplacedByItsDefaults) {
    Rig::Options options;
    // The line "lots" cannot be read as a set-point, so the whole file is rejected.
    options.prepare = [](const std::string& folder) {
        textfile::writeLines(folder + "/ConsignePW.ini", {"80", "lots"});
    };
    Rig rig(options);
    rig.run(200);
    // The rejected bytes are kept verbatim in a .bad copy, the file is rewritten with six
    // defaults, and the load is reported both in a box and in Histo.txt.
    EXPECT_EQ(rig.fileBytes("ConsignePW.ini.bad"), "80\r\nlots\r\n");
    EXPECT_EQ(rig.fileBytes("ConsignePW.ini"), crlf({"50", "50", "50", "50", "50", "50"}));
    EXPECT_EQ(rig.program->channels().PowerSetFile[0], 50);
    ASSERT_EQ(rig.dialogs.openBoxes().size(), 1u);
    EXPECT_NE(rig.dialogs.openBoxes()[0].text.find("ConsignePW.ini"), std::string::npos);
    EXPECT_NE(rig.fileBytes("Histo.txt").find("ConsignePW.ini could not be read"),
              std::string::npos);
    // The start-up went on to the end.
    rig.run(3000);
    EXPECT_TRUE(rig.control("Log.ActiveDesactiveRS232").enabled);
}

TEST(Startup, ALaterFileThatCannotBeReadIsLeftAloneAndChangesNothing) {
    Rig::Options options;
    options.prepare = [](const std::string& folder) {
        // Unlike the early file, an unreadable CocheSelect.ini is neither renamed, rewritten nor
        // reported.
        textfile::writeLines(folder + "/CocheSelect.ini", {"maybe"});
        auto lines = settings_file::defaultLines();
        lines[0] = "1";
        lines[1] = "x";  // the second reading stops here
        lines[2] = "1";
        textfile::writeLines(folder + "/ParamLogStart.ini", lines);
    };
    Rig rig(options);
    rig.run(200);
    EXPECT_EQ(rig.fileBytes("CocheSelect.ini"), "maybe\r\n");
    EXPECT_FALSE(rig.hasFile("CocheSelect.ini.bad"));
    EXPECT_TRUE(rig.dialogs.openBoxes().empty());
    const auto& s = rig.program->settings().settings();
    EXPECT_EQ(s.CoefficientView, 1);
    EXPECT_EQ(s.LeActivated[0], 1);
    // The settings window's reading (at load) skipped the bad line and took
    // line 3; the start-up's second reading stopped before it, which leaves
    // what the first reading set.
    EXPECT_EQ(s.LeActivated[2], 1);
}

TEST(Startup, WithTheStartPasswordTheMaintenanceCommandsAreLockedUntilAPortOpens) {
    Rig::Options options;
    options.prepare = [](const std::string& folder) {
        auto lines = settings_file::defaultLines();
        // Index 20 is the file's 21st line, the start-password flag.
        lines[20] = "1";  // " Password (Program Start) "
        textfile::writeLines(folder + "/ParamLogStart.ini", lines);
    };
    Rig rig(options);
    // At 150 ms the password is awaited and the maintenance menu entries and the listed pictures
    // and slider are already locked or hidden.
    rig.run(150);  // before the password panel
    EXPECT_TRUE(rig.program->startup().passwordAwaited());
    for (const char* entry : {"Log.mnuParameterVB", "Log.mnuCodeError", "Log.mnuhisto"}) {
        EXPECT_FALSE(rig.control(entry).enabled) << entry;
    }
    for (const char* hidden : {"Log.Picture6(0)", "Log.Picture6(1)", "Log.CopiePWSlider"}) {
        EXPECT_FALSE(rig.control(hidden).visible) << hidden;
    }
    EXPECT_TRUE(rig.control("Log.Label27(0)").visible) << "LE-1's Start cell, as without it";

    // A default installation at 200 ms awaits no password and leaves the history entry enabled.
    Rig plain;
    plain.run(200);
    EXPECT_FALSE(plain.program->startup().passwordAwaited());
    EXPECT_TRUE(plain.control("Log.mnuhisto").enabled);
}

}  // namespace
}  // namespace lec::test

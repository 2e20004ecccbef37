/*
 * Scenario tests for the FADEC serial link, each on a fresh Rig driven by clicks, typed text and
 * simulated COM lines. ParamComx.ini holds twelve quoted items, read as six pairs of COM number
 * and activation flag for LE-1 to LE-6. The ConfigurationRS232 window shows and rewrites those
 * pairs, and START (RS232) opens the activated ports. Status frames written on the device side
 * with fadecSends are decoded into the LE channels, which feed the Ready cells, List3 and the
 * FADEC menus. The cases cover the port number check, saving, opening and closing,
 * resynchronisation retries and lost devices.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/frame_codec.h"
#include "link/fadec_link.h"
#include "link/serial_link.h"
#include "platform/text_file.h"
#include "support/rig.h"

namespace lec::test {
namespace {

// ParamComx.ini as the program writes it: one quoted item a line, CR LF.
std::string portFile(const std::vector<std::string>& items) {
    // Wraps each item in double quotes and ends it with CR LF, so {"3", "1"} gives the bytes "3"
    // CR LF "1" CR LF, each number inside its quotes.
    std::string bytes;
    for (const auto& item : items) {
        bytes += "\"" + item + "\"\r\n";
    }
    return bytes;
}

// The program, 3.1 s after its start (Connect/Disconnect enabled), with
// ParamComx.ini laid out beforehand when `ports` is given, START (RS232)
// visible, and devices plugged into the COM lines listed in `devices`.
class SerialLinkTest : public ::testing::Test {
protected:
    // Replaces any Rig from an earlier call. The file is laid only when ports is non-empty, so
    // start() with no arguments leaves the folder as the program would find it. Devices are
    // connected and START made visible before any program time runs.
    void start(const std::vector<std::string>& ports = {}, const std::vector<int>& devices = {}) {
        Rig::Options options;
        if (!ports.empty()) {
            options.prepare = [ports](const std::string& folder) {
                textfile::writeAll(folder + "/ParamComx.ini", portFile(ports));
            };
        }
        rig = std::make_unique<Rig>(options);
        for (int n : devices) {
            rig->serial.line(n).connectDevice();
        }
        rig->control("Log.ComOperStartRS232").visible = true;
        rig->run(3100);
    }

    // The FADEC behind COM `line` sends one status frame: phase `phase`, the
    // synchronisation value in field 30.
    void fadecSends(int line, int phase = 0) {
        // Value-initialised, so every field other than the phase and field 30 is zero; 123 is the
        // value the tests later read back as LeSynchro.
        StatusFields fields{};
        fields[1] = phase;
        fields[30] = 123;
        rig->serial.line(line).device().write(formatStatusFrame(fields));
    }

    // port(i), le(i) and ready(i) take the LE index from 0, while lineOpen and fadecSends take the
    // COM number named in the file.
    SerialLink& link() { return rig->program->fadecLink().ports(); }
    LeChannel& le(int i) { return rig->program->channels().le[static_cast<std::size_t>(i)]; }
    bool lineOpen(int n) { return rig->serial.line(n).pcPortOpen(); }
    std::vector<std::string> list3() { return rig->control("Log.List3").items; }
    // The Ready cell of LE index i: "---" until something happened, "yes" when
    // an answer went out, "no" when its port closed or the answers stopped.
    std::string ready(int i) {
        return rig->control("Log.Label30(" + std::to_string(i) + ")").caption;
    }

    // Owned by the fixture; start replaces it, and tests that need other options build it
    // themselves.
    std::unique_ptr<Rig> rig;
};

// Each typed value is checked once 100 ms of program time have run. "14", "0" and "abc" stay as
// typed; "15" and "99" each open one critical box and reset the field to "0". Each box is answered
// before the next case.
TEST_F(SerialLinkTest, PortNumbersAboveFourteenAreRefusedWithABoxAndBecomeZero) {
    start();
    rig->click("Log.ActiveDesactiveRS232");
    struct Case {
        const char* typed;
        bool refused;
    };
    for (const Case c : {Case{"14", false}, Case{"0", false}, Case{"abc", false}, Case{"15", true},
                         Case{"99", true}}) {
        // Counting from the history size taken before typing, so each case checks only the boxes
        // it caused.
        const std::size_t boxes = rig->dialogs.history().size();
        rig->set("ConfigurationRS232.Text1(3)", c.typed);
        rig->run(100);
        EXPECT_EQ(rig->dialogs.history().size(), boxes + (c.refused ? 1 : 0)) << c.typed;
        EXPECT_EQ(rig->control("ConfigurationRS232.Text1(3)").text, c.refused ? "0" : c.typed);
        if (c.refused) {
            const Box& box = rig->dialogs.history().back();
            EXPECT_EQ(boxLine(box), "box \" Warning! \" \"Port numbers 1 to 14 (max) \" [OK]");
            EXPECT_EQ(box.icon, BoxIcon::Critical);
            rig->answer(BoxButton::Ok);
        }
    }
    // The check goes on after a refusal, and refuses each time.
    rig->run(1000);
    rig->set("ConfigurationRS232.Text1(0)", "15");
    rig->run(100);
    // Two refusals in the loop plus this one make three boxes in the history.
    EXPECT_EQ(rig->dialogs.history().size(), 3u);
    EXPECT_EQ(rig->control("ConfigurationRS232.Text1(0)").text, "0");
}

// The file's pairs are (3,1), (4,0), (5,1), (6,x), (7,0) and (8,1). The test then sets LE-2 to
// COM12 and ticks it, unticks LE-6 and clears LE-5's number before pressing OK.
TEST_F(SerialLinkTest, TheWindowShowsTheFileAndOkWritesItAfreshAndAppliesIt) {
    start({"3", "1", "4", "0", "5", "1", "6", "x", "7", "0", "8", "1"}, {3});
    rig->click("Log.ActiveDesactiveRS232");
    auto& window = rig->form("ConfigurationRS232");
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.alwaysOnTop);
    EXPECT_EQ(window.caption, " Configurating Ports COMx    ");
    EXPECT_EQ(rig->control("ConfigurationRS232.Check2").caption, "All activated");
    EXPECT_EQ(rig->control("ConfigurationRS232.Text1(2)").text, "5");
    // Ticked only by exactly "1".
    const int ticked[] = {1, 0, 1, 0, 0, 1};
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(rig->control("ConfigurationRS232.Check1(" + std::to_string(i) + ")").checked,
                  ticked[i])
            << i;
    }
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(le(i).RestCountdown, 60) << "Connect/Disconnect arms every rest countdown";
    }

    rig->set("ConfigurationRS232.Text1(1)", "12");
    rig->check("ConfigurationRS232.Check1(1)", true);
    rig->check("ConfigurationRS232.Check1(5)", false);
    rig->set("ConfigurationRS232.Text1(4)", "");
    rig->click("ConfigurationRS232.Command1");

    // Every flag is written from its tick box as "0" or "1", so the "x" read for LE-4 comes back
    // as "0", and the cleared number is written as an empty item.
    EXPECT_EQ(rig->fileBytes("ParamComx.ini"),
              portFile({"3", "1", "12", "1", "5", "1", "6", "0", "", "0", "8", "0"}));
    const auto& channels = rig->program->channels();
    EXPECT_EQ(channels.ComPortNumber[1], "12");
    EXPECT_EQ(channels.ComPortActive[1], "1");
    EXPECT_EQ(channels.ComPortActive[5], "0");
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(window.loaded);
    // OK applies the table at once; only COM3 has a device behind it.
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(le(0).LePortOpen, 1);
    EXPECT_EQ(le(1).LePortOpen, 0);
    EXPECT_EQ(rig->program->channels().LinkStarted, 0);
    EXPECT_EQ(rig->control("Log.ComOperStartRS232").caption, "START (RS232)");
    EXPECT_TRUE(rig->dialogs.history().empty());
}

// Saves killed midway leave temporary files beside the port table; however
// many there are, the next save goes through, and the start-up clears away
// those it finds. A save that fails all the same is told, not swallowed.
TEST_F(SerialLinkTest, LeftoverTemporariesNeverBlockTheSaveAndAFailedSaveIsReported) {
    // One hundred numbered temporaries plus one with a letter suffix and non-empty content, so
    // both kinds of leftover name are covered.
    const auto leftovers = [](const std::string& folder) {
        for (int k = 0; k < 100; ++k) {
            textfile::writeAll(folder + "/ParamComx.ini.tmp" + std::to_string(k), "");
        }
        textfile::writeAll(folder + "/ParamComx.ini.tmp-a1B2c3", "\"9\"\r\n");
    };
    Rig::Options options;
    options.prepare = leftovers;
    rig = std::make_unique<Rig>(options);
    rig->run(3100);
    EXPECT_FALSE(rig->hasFile("ParamComx.ini.tmp0"));
    EXPECT_FALSE(rig->hasFile("ParamComx.ini.tmp99"));
    EXPECT_FALSE(rig->hasFile("ParamComx.ini.tmp-a1B2c3"));

    // Laid again after the start-up has cleared the first set, so the save meets them.
    leftovers(rig->folder_.path());  // left while the program runs
    rig->click("Log.ActiveDesactiveRS232");
    rig->set("ConfigurationRS232.Text1(0)", "4");
    rig->click("ConfigurationRS232.Command1");
    // Only LE-1's number was typed; the other eleven items come out as "0".
    EXPECT_EQ(rig->fileBytes("ParamComx.ini"),
              portFile({"4", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(rig->dialogs.history().empty());

    // A folder in the file's place: nothing can replace it.
    std::remove(rig->path("ParamComx.ini").c_str());
    // A directory at the file's path makes the replacement fail. One box must be open, and the
    // same text must appear in Histo.txt after the 000 prefix, ended by CR LF.
    std::filesystem::create_directory(rig->path("ParamComx.ini"));
    rig->click("Log.ActiveDesactiveRS232");
    rig->click("ConfigurationRS232.Command1");
    const std::string text = "ParamComx.ini could not be written: the file on disk is unchanged ";
    ASSERT_EQ(rig->dialogs.openBoxes().size(), 1u);
    EXPECT_EQ(rig->dialogs.openBoxes()[0].title, " Warning!");
    EXPECT_EQ(rig->dialogs.openBoxes()[0].text, text);
    EXPECT_NE(rig->fileBytes("Histo.txt").find("000    " + text + "\r\n"), std::string::npos);
}

// The Check2 handler acts only after 50 ms. At 49 ms LE-1's box is still unticked; at 50 ms all
// six are ticked, including Check1(2), which was already ticked. Unticking Check2 likewise clears
// all six 50 ms later.
TEST_F(SerialLinkTest, AllActivatedTicksOrUnticksTheSixBoxesFiftyMillisecondsLater) {
    start();
    rig->click("Log.ActiveDesactiveRS232");
    rig->check("ConfigurationRS232.Check1(2)", true);
    rig->check("ConfigurationRS232.Check2", true);
    rig->run(49);
    EXPECT_EQ(rig->control("ConfigurationRS232.Check1(0)").checked, 0);
    rig->run(1);
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(rig->control("ConfigurationRS232.Check1(" + std::to_string(i) + ")").checked, 1);
    }
    rig->check("ConfigurationRS232.Check2", false);
    rig->run(50);
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(rig->control("ConfigurationRS232.Check1(" + std::to_string(i) + ")").checked, 0);
    }
}

// At the user level the port window is reached only through START (RS232),
// which loads it (hidden) to take the port table from it.
TEST_F(SerialLinkTest, AMissingFileLeavesEmptyFieldsAndTheUserLevelCannotChangeNumbers) {
    // StartPassword together with toUserLevel puts the program at the user level before the
    // start-up time runs. The file is removed only after that, so START loads the window from a
    // missing file.
    SoftwareSettings settings;
    settings.StartPassword = 1;
    rig = std::make_unique<Rig>(withSettings(settings));
    rig->toUserLevel();
    rig->run(3100);
    std::remove(rig->path("ParamComx.ini").c_str());
    rig->click("Log.ComOperStartRS232");
    for (int i = 0; i < kLeCount; ++i) {
        const std::string n = "(" + std::to_string(i) + ")";
        EXPECT_EQ(rig->control("ConfigurationRS232.Text1" + n).text, "");
        EXPECT_FALSE(rig->control("ConfigurationRS232.Text1" + n).enabled);
        EXPECT_EQ(rig->control("ConfigurationRS232.Check1" + n).checked, 0);
        EXPECT_TRUE(rig->control("ConfigurationRS232.Check1" + n).enabled);
    }
}

// The pairs are (3,1), (5,1), (7,0) and (9,1), with devices on COM3, COM5 and COM7. COM7 has a
// device but is not activated, and COM9 is activated with nothing behind it, so only COM3 and COM5
// open.
TEST_F(SerialLinkTest, StartOpensTheActivatedPortsAt19200XonXoffAndStopClosesThem) {
    // LE-3's port is not activated; LE-4's has no device behind it.
    start({"3", "1", "5", "1", "7", "0", "9", "1", "0", "0", "0", "0"}, {3, 5, 7});
    rig->click("Log.ComOperStartRS232");

    EXPECT_TRUE(lineOpen(3));
    EXPECT_TRUE(lineOpen(5));
    EXPECT_FALSE(lineOpen(7));
    EXPECT_FALSE(lineOpen(9));
    SerialSettings expected;
    expected.baud = 19200;
    expected.parity = 'n';
    expected.dataBits = 8;
    expected.stopBits = 1;
    expected.handshake = Handshake::XonXoff;
    // Both receive settings equal the status frame length, so a receive event needs a whole frame
    // waiting.
    expected.rThreshold = kStatusFrameLength;
    expected.inputLen = kStatusFrameLength;
    expected.sThreshold = 1;
    expected.rtsEnable = false;
    for (int n : {3, 5}) {
        const SerialSettings& seen = rig->serial.line(n).device().pcSettings();
        EXPECT_EQ(std::tie(seen.baud, seen.parity, seen.dataBits, seen.stopBits, seen.handshake,
                           seen.rThreshold, seen.inputLen, seen.sThreshold, seen.rtsEnable),
                  std::tie(expected.baud, expected.parity, expected.dataBits, expected.stopBits,
                           expected.handshake, expected.rThreshold, expected.inputLen,
                           expected.sThreshold, expected.rtsEnable))
            << "COM" << n;
    }
    const Byte open[] = {1, 1, 0, 0, 0, 0};
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(le(i).LePortOpen, open[i]) << i;
    }
    EXPECT_EQ(le(0).RestCountdown, 60);
    EXPECT_EQ(rig->program->channels().LinkStarted, 1);
    // The dump gives the button's full state in one line: the new caption plus its colours and
    // position.
    EXPECT_EQ(rig->dump("Log.ComOperStartRS232"),
              "Log.ComOperStartRS232 button caption=\"STOP (RS232)\" visible=1 enabled=1 "
              "fore=&H80000012& back=&H00FF8080& left=470 top=500 width=1815 height=495\n");
    EXPECT_EQ(rig->control("Log.ActiveDesactiveRS232").caption, "Disconnect");
    EXPECT_EQ(rig->control("Log.ActiveDesactiveRS232").back, Colour::rgb(128, 128, 255));
    // Written afresh from the unseen window, which read the file.
    EXPECT_EQ(rig->fileBytes("ParamComx.ini"),
              portFile({"3", "1", "5", "1", "7", "0", "9", "1", "0", "0", "0", "0"}));
    EXPECT_FALSE(rig->form("ConfigurationRS232").visible);
    EXPECT_TRUE(rig->dialogs.history().empty()) << "a port that cannot open says nothing";

    // Both FADECs synchronise and are answered.
    fadecSends(3);
    fadecSends(5);
    rig->run(150);
    ASSERT_EQ(le(0).LeSynchro, 123);
    ASSERT_EQ(le(1).LeSynchro, 123);
    ASSERT_EQ(ready(0), "yes");
    ASSERT_EQ(ready(1), "yes");
    // STOP closes both ports. Only LE-1 and LE-2, whose ports were open, turn their Ready cells to
    // "no"; each LE's port flag and synchro value return to 0.
    rig->click("Log.ComOperStartRS232");
    EXPECT_FALSE(lineOpen(3));
    EXPECT_FALSE(lineOpen(5));
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(ready(i), i < 2 ? "no" : "---")
            << i << ": only the open ports are reported closed";
    }
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(le(i).LePortOpen, 0) << i;
        EXPECT_EQ(le(i).LeSynchro, 0) << i;
    }
    EXPECT_EQ(rig->program->channels().LinkStarted, 0);
    EXPECT_EQ(rig->control("Log.ComOperStartRS232").caption, "START (RS232)");
    EXPECT_EQ(rig->control("Log.ComOperStartRS232").back, colours::kButtonFace);
    EXPECT_EQ(rig->control("Log.ActiveDesactiveRS232").caption, "Connect");
    EXPECT_EQ(rig->control("Log.ActiveDesactiveRS232").back, colours::kButtonFace);
    // Nothing reopens them behind the user's back.
    rig->run(60000);
    EXPECT_FALSE(lineOpen(3));
    EXPECT_FALSE(lineOpen(5));
}

// START schedules a port test that cancels the unsynchronised COM3 at 2 s and reopens it at 3 s.
// The STOP at 2.5 s falls between those two steps, and 10 s later COM3 is still closed.
TEST_F(SerialLinkTest, StopInThePortTestsPauseKeepsThePortsClosed) {
    start({"3", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, {3});
    rig->click("Log.ComOperStartRS232");
    rig->run(2500);  // cancelled at 2 s, to be reopened at 3 s
    ASSERT_FALSE(lineOpen(3));
    rig->click("Log.ComOperStartRS232");
    rig->run(10000);
    EXPECT_FALSE(lineOpen(3));
    EXPECT_EQ(le(0).LePortOpen, 0);
}

// Timeline from START: at 2 s the test closes COM3 and counts retry 1, at 3 s the port reopens,
// and at 4 s List3 ends with the re-test line. LE-2 synchronises at once, and LE-3 has no device.
TEST_F(SerialLinkTest, AnUnsynchronisedPortIsReopenedEveryThreeSecondsUntilItsFifteenthRetry) {
    // LE-1 never synchronises, LE-2 does, LE-3 has no device.
    start({"3", "1", "5", "1", "7", "1", "0", "0", "0", "0", "0", "0"}, {3, 5});
    rig->click("Log.ComOperStartRS232");
    fadecSends(5);

    rig->run(1999);
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(ready(0), "---");
    rig->run(1);
    // One row per LE, starting with its synchro value in three digits; LE-1, open but
    // unsynchronised, carries the arrow mark, and the last line names index 0 as cancelled.
    EXPECT_EQ(list3(), (std::vector<std::string>{
                           " 000   COM(i) = 1   LE-1    <---  ? ",
                           " 123   COM(i) = 1   LE-2   ",
                           " 000   COM(i) = 0   LE-3   ",
                           " 000   COM(i) = 0   LE-4   ",
                           " 000   COM(i) = 0   LE-5   ",
                           " 000   COM(i) = 0   LE-6   ",
                           " Cancelled ComX i=0",
                       }));
    EXPECT_FALSE(lineOpen(3));
    EXPECT_EQ(le(0).LePortOpen, 0);
    EXPECT_EQ(ready(0), "no");
    EXPECT_TRUE(lineOpen(5));
    EXPECT_EQ(le(1).LePortOpen, 1);
    EXPECT_EQ(ready(2), "---") << "a port that never opened is not reported";
    EXPECT_EQ(le(0).LeSyncRetries, 1);
    rig->run(1000);
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(list3().back(), " Activating ComX");
    rig->run(1000);
    EXPECT_EQ(list3().back(), " Re-test ComX full");

    // Test k runs 2 + 3 (k - 1) s after START; the 16th finds 15 retries.
    for (int retry = 2; retry <= 15; ++retry) {
        // Each pass covers one 3 s cycle: test k closes COM3 and counts retry k, and the port
        // reopens 1 s later.
        rig->run(1000);
        EXPECT_FALSE(lineOpen(3)) << retry;
        EXPECT_EQ(le(0).LeSyncRetries, retry);
        rig->run(1000);
        EXPECT_TRUE(lineOpen(3)) << retry;
        rig->run(1000);
    }
    EXPECT_TRUE(lineOpen(5)) << "a synchronised port is never closed";
    EXPECT_EQ(rig->control("ConfigurationRS232.Check1(0)").checked, 1);
    // At 47 s, 2 + 3 × 15, the sixteenth test finds 15 retries. It leaves COM3 open, unticks LE-1
    // in the hidden window and adds no cancel line, so List3 keeps six rows and the count stays at
    // 15.
    rig->run(1000);
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(list3().front(), " 000   COM(i) = 0   LE-1    <---  ? ");
    EXPECT_EQ(list3().size(), 6u);
    EXPECT_EQ(le(0).LeSyncRetries, 15);
    EXPECT_EQ(rig->control("ConfigurationRS232.Check1(0)").checked, 0);
    EXPECT_FALSE(rig->form("ConfigurationRS232").visible);
    // Thirty seconds on, COM3 is still open and List3 has been emptied.
    rig->run(30000);
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(le(0).LePortOpen, 1);
    EXPECT_TRUE(list3().empty());

    // The next save deactivates it, which closes it.
    rig->click("Log.ActiveDesactiveRS232");
    rig->click("ConfigurationRS232.Command1");
    EXPECT_EQ(rig->fileBytes("ParamComx.ini"),
              portFile({"3", "0", "5", "1", "7", "1", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(lineOpen(3));
    EXPECT_TRUE(lineOpen(5));
}

// LE-1 reports phase 6 so that its rest countdown runs. The ten bytes written to COM3 then serve
// as a marker: they would be gone if the port were closed and reopened.
TEST_F(SerialLinkTest, OkWithOnePortUntickedClosesOnlyThatPort) {
    start({"3", "1", "5", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, {3, 5});
    rig->click("Log.ComOperStartRS232");
    // Both FADECs synchronised; LE-1 rests after a stop, its countdown running.
    fadecSends(3, /*phase=*/6);
    fadecSends(5);
    rig->run(5000);
    ASSERT_LT(le(0).RestCountdown, 60);
    // LE-2 has just been answered.
    fadecSends(5);
    rig->run(150);
    ASSERT_EQ(ready(1), "yes");
    // Bytes waiting in LE-1's port show that it is not closed and reopened.
    rig->serial.line(3).device().write("0123456789");
    rig->run(10);
    ASSERT_EQ(link().port(0).bytesWaiting(), 10);

    rig->click("Log.ActiveDesactiveRS232");
    rig->check("ConfigurationRS232.Check1(1)", false);
    rig->click("ConfigurationRS232.Command1");

    EXPECT_FALSE(lineOpen(5));
    EXPECT_EQ(le(1).LePortOpen, 0);
    // Unticking LE-2 clears its countdown and ready flag as well as closing its port, and its
    // Ready cell shows "no".
    EXPECT_EQ(le(1).RestCountdown, 0);
    EXPECT_FALSE(le(1).LeReady);
    EXPECT_EQ(ready(1), "no");
    EXPECT_TRUE(lineOpen(3));
    EXPECT_EQ(link().port(0).bytesWaiting(), 10);
    EXPECT_EQ(le(0).LePortOpen, 1);
    // Back at 60 even though the port was left alone; before OK the countdown was below 60.
    EXPECT_EQ(le(0).RestCountdown, 60);
    EXPECT_EQ(rig->program->channels().LinkStarted, 1) << "OK leaves the link's state as it was";
    EXPECT_EQ(rig->control("Log.ComOperStartRS232").caption, "STOP (RS232)");
}

// The save changes only the file and the channels. The open port keeps number 3 until STOP and
// START reopen the ports, which then opens COM4 and leaves COM3 closed.
TEST_F(SerialLinkTest, ANewPortNumberTakesEffectOnlyAfterStopAndStart) {
    start({"3", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, {3, 4});
    rig->click("Log.ComOperStartRS232");
    fadecSends(3);
    rig->run(150);
    ASSERT_EQ(le(0).LeSynchro, 123);
    rig->click("Log.ActiveDesactiveRS232");
    rig->set("ConfigurationRS232.Text1(0)", "4");
    rig->click("ConfigurationRS232.Command1");
    EXPECT_TRUE(lineOpen(3));
    EXPECT_FALSE(lineOpen(4));
    EXPECT_EQ(link().port(0).portNumber(), 3);

    rig->click("Log.ComOperStartRS232");
    rig->click("Log.ComOperStartRS232");
    EXPECT_FALSE(lineOpen(3));
    EXPECT_TRUE(lineOpen(4));
}

// The menu timer re-evaluates the three FADEC menus every tick. After 17 ms the program is between
// two ticks, so 50 ms is enough for the next tick to have passed.
TEST_F(SerialLinkTest, TheFadecMenusFollowTheOpenPortsWithinFiftyMilliseconds) {
    start({"3", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, {3});
    const char* menus[] = {"Log.mnuFadecParameters", "Log.mnuReadLeSettings",
                           "Log.mnuTestMateriel"};
    rig->run(17);  // between two ticks of the menu timer
    for (const char* m : menus) {
        EXPECT_FALSE(rig->control(m).enabled) << m;
    }
    rig->click("Log.ComOperStartRS232");
    fadecSends(3);
    rig->run(50);
    for (const char* m : menus) {
        EXPECT_TRUE(rig->control(m).enabled) << m;
    }
    // Whatever else disabled them (the start-up password lock).
    rig->control("Log.mnuTestMateriel").enabled = false;
    rig->run(50);
    EXPECT_TRUE(rig->control("Log.mnuTestMateriel").enabled);

    rig->click("Log.ComOperStartRS232");
    rig->run(50);
    for (const char* m : menus) {
        EXPECT_FALSE(rig->control(m).enabled) << m;
    }
}

// A status frame is 160 characters. With 159 waiting, the receive threshold is not reached, so
// nothing is read or decoded. The 160th character triggers one read of the whole frame, which
// fills LE-2's row: Label29 gets the phase, 4, and Label40 gets field 10, 45.
TEST_F(SerialLinkTest, EachFullStatusFrameWaitingIsReadAndDecodedForItsLe) {
    start({"3", "1", "5", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, {3, 5});
    rig->click("Log.ComOperStartRS232");
    StatusFields fields{};
    fields[1] = 4;    // phase
    fields[10] = 45;  // MAT
    fields[30] = 123;
    const std::string frame = formatStatusFrame(fields);
    rig->serial.line(5).device().write(frame.substr(0, 159));
    rig->run(100);
    EXPECT_EQ(link().port(1).bytesWaiting(), 159) << "nothing read yet";
    EXPECT_EQ(le(1).LeSynchro, 0);
    rig->serial.line(5).device().write(frame.substr(159));
    rig->run(100);
    EXPECT_EQ(link().port(1).bytesWaiting(), 0) << "the 160 characters read at once";
    EXPECT_EQ(le(1).LeSynchro, 123);
    EXPECT_EQ(rig->control("Log.Label29(1)").caption, "4");
    EXPECT_EQ(rig->control("Log.Label40(1)").caption, "45");
    EXPECT_EQ(rig->control("Log.Label29(0)").caption, "---") << "LE-1's row untouched";
}

// Losing the device closes COM3 within 1 ms and clears LE-1's ready flag. Because LE-2 never
// synchronises, its port test keeps activating every few seconds. Each activation tries COM3
// without a box, and once the device is back, the next activation within 3 s reopens it.
TEST_F(SerialLinkTest, ADeviceThatDisappearsClosesItsPortAndComesBackWithTheNextActivation) {
    start({"3", "1", "5", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, {3, 5});
    rig->click("Log.ComOperStartRS232");
    fadecSends(3);
    rig->run(150);
    ASSERT_TRUE(le(0).LeReady);

    rig->serial.line(3).disconnectDevice();
    rig->run(1);
    EXPECT_EQ(le(0).LePortOpen, 0);
    EXPECT_FALSE(le(0).LeReady);
    EXPECT_EQ(ready(0), "no");
    EXPECT_TRUE(lineOpen(5));

    // LE-2 never synchronises: its port test keeps activating, and the lost
    // port fails to reopen quietly each time.
    rig->run(20000);
    EXPECT_FALSE(lineOpen(3));
    EXPECT_EQ(le(0).LePortOpen, 0);
    EXPECT_TRUE(rig->dialogs.history().empty());

    rig->serial.line(3).connectDevice();
    rig->run(3000);
    EXPECT_TRUE(lineOpen(3)) << "the port test's reactivation takes it back";
    EXPECT_EQ(le(0).LePortOpen, 1);
}

}  // namespace
}  // namespace lec::test

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "alarms/qth_alarm_window.h"
#include "core/software_settings.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

const std::string kQthButton = "Log.ComQTH";
const std::string kBlanks18(18, ' ');

// An installation with the QTH lamps fitted and the engines listed activated.
Rig::Options qthInstallation(const std::vector<int>& activated, Rig::Options options = {}) {
    SoftwareSettings settings;
    settings.QthOption = 1;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings, std::move(options));
}

std::string channel(const char* control, int j) {
    return std::string("Halogen.") + control + "(" + std::to_string(j) + ")";
}

// LE-1 and LE-2 connected and activated, LE-1 lit and selected; the window
// open and watching LE-1 with `ticked` channels and the threshold at 200;
// every reading of LE-1 at 255 (no sensor: never low) until a test says.
struct QthCabinet {
    EngineFixture f{{1, 2}, qthInstallation({1, 2})};

    explicit QthCabinet(const std::vector<int>& ticked = {0}) {
        for (int j = 0; j < QthAlarmWindow::kChannels; ++j) {
            f.fadec(1).force(16 + j, 255);
        }
        f.startLit(1);
        f.run(400);
        f.rig.click("Log.mnuHalogen");
        f.rig.click("Halogen.mnuLE(0)");
        for (int j : ticked) {
            f.rig.check(channel("Check1", j), true);
        }
        f.rig.set("Halogen.VScroll1", "200");
    }

    void reporting() { f.rig.click("Log.mnuAlarmHalogen"); }
    // The QTH button: the lamps of LE-1 and LE-2 on, or off again.
    void lamps() { f.rig.click(kQthButton); }
    // LE-1's AD1-j reads `value` from its next frame on; a frame and a tick later.
    void reading(int j, int value) {
        f.fadec(1).force(16 + j, value);
        f.run(300);
    }
    // With a failure on channel 0: the arming delay has passed.
    void armedFailure() {
        lamps();
        reading(0, 100);
        f.run(QthAlarmWindow::kArmingMs + 200);
        ASSERT_EQ(f.channels().QthArmed, 1);
    }

    bool icon() { return f.control("Halogen.Picture5").visible; }
    // The alarm relay command of every engine, when all are `on`.
    bool relays(Byte on) {
        for (int n = 1; n <= kLeCount; ++n) {
            if (f.channels().alarmRelays.command(n - 1) != on) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::string>& list4() { return f.control("Log.List4").items; }
    std::string dialogue() { return textfile::readAll(dialoguePath()).value_or("<none>"); }
    std::string dialoguePath() { return f.rig.systemFolder_.file("Dialogue.txt"); }
};

TEST(QthAlarm, TheIconFollowsAStrictComparisonOnTickedChannels) {
    QthCabinet c({0});
    c.lamps();
    struct Case {
        const char* why;
        int channel;
        int threshold;
        int reading;
        bool icon;
    };
    const Case cases[] = {
        {"equal", 0, 200, 200, false},
        {"one below", 0, 200, 199, true},
        {"no sensor at the top", 0, 255, 255, false},
        {"one below the top", 0, 255, 254, true},
        {"unticked channel", 1, 200, 10, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        c.f.rig.set("Halogen.VScroll1", std::to_string(k.threshold));
        c.reading(k.channel, k.reading);
        EXPECT_EQ(c.icon(), k.icon);
        EXPECT_EQ(c.f.control(channel("Label78", k.channel)).caption, std::to_string(k.reading));
        c.reading(k.channel, 255);
        EXPECT_FALSE(c.icon());
    }
}

// Lit with the lamps on and a low reading from the start: the icon at once,
// the relays and the reports only after 3 s; one report per channel, then
// the stop-all pass. The window is hidden: it supervises all the same.
TEST(QthAlarm, AnArmedFailureHoldsEveryRelayAndIsReportedOncePerChannel) {
    QthCabinet c({0, 2});
    c.f.rig.click("Halogen.mnuQuit");
    ASSERT_FALSE(c.f.rig.form("Halogen").visible);
    c.reporting();
    c.lamps();
    c.f.fadec(1).force(16, 150);
    c.f.fadec(1).force(18, 100);
    c.f.run(QthAlarmWindow::kArmingMs - 500);
    EXPECT_TRUE(c.icon());
    EXPECT_TRUE(c.relays(0));
    EXPECT_TRUE(c.list4().empty());

    c.f.run(800);
    EXPECT_TRUE(c.relays(1));
    EXPECT_EQ(c.list4(),
              (std::vector<std::string>{"AD0  QTH-Alarm Lamp ", "AD2  QTH-Alarm Lamp "}));
    EXPECT_EQ(c.f.control("Log.mnuAlarmHalogen").caption, "QTH-Lamp *");
    EXPECT_EQ(c.f.control("BoiteDialogue.Label2").caption, "LE1 QTH-Lamp");
    EXPECT_TRUE(c.f.rig.form("BoiteDialogue").visible);
    EXPECT_EQ(c.f.records("000    AD0  QTH-Alarm Lamp "), 1);
    EXPECT_EQ(c.f.records("000    AD2  QTH-Alarm Lamp "), 1);

    EXPECT_TRUE(c.f.runUntil([&] { return c.f.framesTo(2).back()[8] == 1; }, 1000))
        << "the relay reaches every engine";
    EXPECT_TRUE(c.f.runUntil([&] { return c.f.framesTo(1).back()[2] == 2; }, 3000))
        << "the stop-all pass stops LE-1";
    c.f.run(3000);
    EXPECT_EQ(std::count_if(c.list4().begin(), c.list4().end(),
                            [](const std::string& line) {
                                return line.find("QTH-Alarm Lamp") != std::string::npos;
                            }),
              2)
        << "once per channel";
    EXPECT_EQ(c.f.records("000    AD0  QTH-Alarm Lamp "), 1);
}

TEST(QthAlarm, WithReportingOffAnArmedFailureOnlyHoldsTheRelays) {
    QthCabinet c;
    c.armedFailure();
    EXPECT_TRUE(c.relays(1));
    EXPECT_TRUE(c.f.runUntil([&] { return c.f.framesTo(1).back()[8] == 1; }, 1000));
    c.f.run(3000);
    EXPECT_TRUE(c.list4().empty());
    EXPECT_EQ(c.f.records("QTH-Alarm Lamp "), 0);
    EXPECT_EQ(c.f.control("Log.mnuAlarmHalogen").caption, "QTH-Lamps");
    EXPECT_EQ(c.f.le(1).LeCommand, 1) << "no stop";
    EXPECT_EQ(c.f.le(1).LePhase, 5);
}

TEST(QthAlarm, AnUntickedChannelIsIgnoredUntilItIsTicked) {
    QthCabinet c({0});
    c.reporting();
    c.lamps();
    c.f.run(QthAlarmWindow::kArmingMs + 200);
    c.reading(1, 10);
    c.f.run(500);
    EXPECT_FALSE(c.icon());
    EXPECT_TRUE(c.relays(0));
    EXPECT_TRUE(c.list4().empty());

    c.f.rig.check(channel("Check1", 1), true);
    c.f.run(100);
    EXPECT_TRUE(c.icon());
    EXPECT_TRUE(c.relays(1));
    EXPECT_EQ(c.list4(), std::vector<std::string>{"AD1  QTH-Alarm Lamp "});
}

// The end of this window's failure does not release the relays: another
// alarm may hold them. Only a reset or the rest of the watched engine does.
TEST(QthAlarm, TheRelaysStayOnWhenTheFailureEnds) {
    QthCabinet c;
    c.armedFailure();
    c.reading(0, 255);
    c.f.run(1000);
    EXPECT_FALSE(c.icon());
    EXPECT_TRUE(c.relays(1));
    EXPECT_EQ(c.f.framesTo(2).back()[8], 1);
}

TEST(QthAlarm, AResetDuringAPersistingFailureReleasesTheRelaysUntilTheNextTick) {
    for (const char* reset : {"Halogen.mnuResetAlarm", "Halogen.Picture5", "Halogen.Picture3(1)"}) {
        SCOPED_TRACE(reset);
        QthCabinet c;
        c.armedFailure();
        ASSERT_TRUE(c.icon());
        std::remove(c.dialoguePath().c_str());
        c.f.rig.click(reset);
        EXPECT_FALSE(c.icon());
        EXPECT_TRUE(c.relays(0));
        EXPECT_EQ(c.dialogue(), "\"\"\r\n");
        c.f.run(QthAlarmWindow::kTickMs);
        EXPECT_TRUE(c.icon());
        EXPECT_TRUE(c.relays(1));
    }
}

// The FADEC stops on its own, so nothing else touches the lamps: the
// window's rule takes every lamp and relay off while LE-1 rests.
TEST(QthAlarm, TheWatchedEngineRestingTakesEveryLampAndRelayOff) {
    QthCabinet c;
    c.armedFailure();
    ASSERT_EQ(c.f.le(2).LeQthCommand, 1);
    c.f.fadec(1).force(2, 2);
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(1).LePhase == 6; }, 5000));
    c.f.run(QthAlarmWindow::kTickMs);
    EXPECT_TRUE(c.relays(0));
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_EQ(c.f.le(n).LeQthCommand, 0) << "LE" << n;
    }
}

// Lamps switched off and on again get their full 3 s before a low reading
// counts, however long they were on before.
TEST(QthAlarm, ArmingStartsAgainWhenTheLampsComeBackOn) {
    QthCabinet c;
    c.lamps();
    c.reading(0, 100);
    EXPECT_EQ(c.f.rig.form("Halogen").caption, "  QTH Alarm Control  (QTH=ON)");
    c.f.run(2000);
    c.lamps();
    c.f.run(500);
    EXPECT_EQ(c.f.rig.form("Halogen").caption, "  QTH Alarm Control  (QTH=OFF)");
    EXPECT_FALSE(c.icon());
    c.lamps();
    c.f.run(2000);
    EXPECT_TRUE(c.icon());
    EXPECT_TRUE(c.relays(0)) << "3 s after the first switch-on, 2 s after the second";
    c.f.run(1300);
    EXPECT_TRUE(c.relays(1));
}

TEST(QthAlarm, TheDrawingShowsTheThresholdAndTheBarsAndCatchesUpWhenShown) {
    QthCabinet c({0});
    c.reading(0, 100);
    auto& bar = *c.f.control(channel("Picture1", 0)).surface;
    const auto barTop = [](int r) { return (4708 - 18 * r) / 15; };
    EXPECT_EQ(bar.pixel(4, barTop(100) - 1), QthAlarmWindow::kBarBack);
    EXPECT_EQ(bar.pixel(4, barTop(100)), QthAlarmWindow::kBar);
    EXPECT_EQ(bar.pixel(4, bar.height() - 1), QthAlarmWindow::kBar);
    // The line of 200 lies at 6440 - 18 x 200 in the window, on the canvas
    // whose top is level with the bars' tops.
    auto& canvas = *c.f.control("Halogen.Canvas").surface;
    const int lineY = (6440 - 18 * 200 - c.f.control(channel("Picture1", 0)).top) / 15;
    EXPECT_EQ(canvas.pixel(1, lineY), QthAlarmWindow::kThresholdLine);
    EXPECT_NE(canvas.pixel(1, lineY + 1), QthAlarmWindow::kThresholdLine);

    EXPECT_TRUE(c.f.control(channel("Picture1", 0)).visible);
    EXPECT_TRUE(c.f.control(channel("Label78", 0)).visible);
    EXPECT_FALSE(c.f.control(channel("Picture1", 1)).visible);
    EXPECT_FALSE(c.f.control(channel("Label78", 1)).visible);

    // Hidden, the readings still follow; shown again, the bars at once.
    c.f.rig.click("Halogen.mnuQuit");
    c.reading(0, 50);
    EXPECT_EQ(c.f.control(channel("Label78", 0)).caption, "50");
    c.f.rig.click("Log.mnuHalogen");
    EXPECT_EQ(bar.pixel(4, barTop(100)), QthAlarmWindow::kBarBack);
    EXPECT_EQ(bar.pixel(4, barTop(50)), QthAlarmWindow::kBar);
}

TEST(QthAlarm, TheBlinkingLineFollowsTheReportingSwitch) {
    Rig rig(qthInstallation({1}));
    auto& line = rig.control("Halogen.Label2");
    rig.click("Log.mnuAlarmHalogen");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        rig.run(QthAlarmWindow::kBlinkMs);
        seen.push_back(line.caption);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"QTH-Lamp Activated", kBlanks18, "QTH-Lamp Activated",
                                              kBlanks18}));
    rig.run(QthAlarmWindow::kBlinkMs);
    rig.click("Log.mnuAlarmHalogen");
    EXPECT_EQ(line.caption, kBlanks18);
    rig.run(std::int64_t{3} * QthAlarmWindow::kBlinkMs);
    EXPECT_EQ(line.caption, kBlanks18);
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        out += item + "\r\n";
    }
    return out;
}

// What Quit stores a new run takes back; a run reads the entries' marks as
// the file's texts say and Open reads the threshold again.
TEST(QthAlarm, QuitStoresTheSettingsThatTheNextRunTakesBack) {
    const std::string status = lines(
        {"0", "1", "0", "0", "0", "0", "0", "1", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0"});
    {
        Rig rig(qthInstallation({1, 2}));
        rig.click("Log.mnuHalogen");
        rig.run(QthAlarmWindow::kTickMs);
        for (int i = 0; i < kLeCount; ++i) {
            EXPECT_EQ(rig.control("Halogen.mnuLE(" + std::to_string(i) + ")").visible, i < 2)
                << "LE" << i + 1 << " activated?";
        }
        rig.click("Halogen.mnuLE(1)");
        rig.check(channel("Check1", 1), true);
        rig.check(channel("Check1", 3), true);
        rig.set("Halogen.VScroll1", "200");
        EXPECT_EQ(rig.control(channel("Label78", 4)).caption, "200");
        std::remove(rig.systemFolder_.file("Dialogue.txt").c_str());
        rig.click("Halogen.mnuQuit");
        EXPECT_FALSE(rig.form("Halogen").visible);
        EXPECT_EQ(rig.fileBytes("Consigne.ini"), "200\r\n");
        EXPECT_EQ(rig.fileBytes("StatusHalogen.ini"), status);
        EXPECT_EQ(textfile::readAll(rig.systemFolder_.file("Dialogue.txt")), "\"\"\r\n");
    }
    struct Case {
        std::string status;
        std::vector<int> entries;
        std::vector<int> channels;
        int watched;
    };
    const Case cases[] = {
        {status, {1}, {1, 3}, 1},
        // A check mark takes any non-zero number or True; a box only 1.
        {lines({"True", "0", "2", "1", "False", "0", "2", "1", "0", "1", "0", "0", "0", "0", "0",
                "0", "0", "0"}),
         {0, 2, 3},
         {1, 3},
         3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.status);
        Rig::Options laid;
        laid.prepare = [&k](const std::string& folder) {
            textfile::writeAll(folder + "/StatusHalogen.ini", k.status);
            textfile::writeAll(folder + "/Consigne.ini", " 150 \r\n");
        };
        Rig rig(qthInstallation({1, 2, 3, 4}, laid));
        rig.run(500);
        ASSERT_TRUE(rig.form("Halogen").loaded) << "loaded at start-up";
        for (int i = 0; i < kLeCount; ++i) {
            const bool on = std::find(k.entries.begin(), k.entries.end(), i) != k.entries.end();
            EXPECT_EQ(rig.control("Halogen.mnuLE(" + std::to_string(i) + ")").checked, on ? 1 : 0)
                << i;
        }
        for (int j = 0; j < QthAlarmWindow::kChannels; ++j) {
            const bool on = std::find(k.channels.begin(), k.channels.end(), j) != k.channels.end();
            EXPECT_EQ(rig.control(channel("Check1", j)).checked, on ? 1 : 0) << j;
        }
        EXPECT_EQ(rig.program->channels().QthWatchedLe, k.watched);
        EXPECT_EQ(rig.control("Halogen.VScroll1").value, 150);
        EXPECT_EQ(rig.control(channel("Label78", 4)).caption, "150");

        textfile::writeLines(rig.path("Consigne.ini"), {"180"});
        rig.click("Log.mnuHalogen");
        EXPECT_EQ(rig.control("Halogen.VScroll1").value, 180);
        EXPECT_EQ(rig.control(channel("Label78", 4)).caption, "180");
    }
}

// Files created at start-up, damaged afterwards: the window, loaded later,
// keeps its own defaults and says so once a run per file.
TEST(QthAlarm, AnUnreadableFileKeepsTheDefaultsAndIsSaidOnce) {
    Rig rig(qthInstallation({1}));
    rig.run(500);
    ASSERT_FALSE(rig.form("Halogen").loaded);
    textfile::writeAll(rig.path("Consigne.ini"), "abc\r\n");
    textfile::writeAll(rig.path("StatusHalogen.ini"), "1\r\n1\r\n");
    rig.click("Log.mnuHalogen");
    rig.click("Log.mnuHalogen");
    EXPECT_EQ(rig.control("Halogen.VScroll1").value, 220);
    EXPECT_EQ(rig.control(channel("Label78", 4)).caption, "220");
    for (int j = 0; j < QthAlarmWindow::kChannels; ++j) {
        EXPECT_EQ(rig.control(channel("Check1", j)).checked, 0);
    }
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_EQ(rig.control("Halogen.mnuLE(" + std::to_string(i) + ")").checked, 0);
    }
    const std::string histo = rig.fileBytes("Histo.txt");
    const auto count = [&histo](const std::string& text) {
        int n = 0;
        for (auto at = histo.find(text); at != std::string::npos; at = histo.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("Consigne.ini could not be read: the QTH alarm threshold in force was kept"),
              1);
    EXPECT_EQ(
        count("StatusHalogen.ini could not be read: the QTH alarm selections in force were kept"),
        1);
}

}  // namespace
}  // namespace lec::test

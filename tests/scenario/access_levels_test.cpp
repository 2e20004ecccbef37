#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "access/access_levels.h"
#include "access/freeze.h"
#include "core/software_settings.h"
#include "forms/user_actions.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/coefficients_window.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"
#include "simulator/demo_cabinet.h"

namespace lec::test {
namespace {

// An installation with the start password on, LE-1 and LE-3 activated, the
// customer's name in red on blue, and the set-points 60..110 in the file.
SoftwareSettings passwordSettings() {
    SoftwareSettings s;
    s.StartPassword = 1;
    s.LeActivated[0] = 1;
    s.LeActivated[2] = 1;
    s.CustomerName = "Acme Labs";
    s.PanelTextColour = {255, 0, 0};
    s.PanelBackColour = {0, 0, 255};
    return s;
}

Rig::Options installation(const SoftwareSettings& settings = passwordSettings()) {
    return withSettings(settings, {.prepare = [](const std::string& folder) {
                            textfile::writeAll(folder + "/ConsignePW.ini",
                                               "60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n");
                        }});
}

std::string at(const char* name, int i) {
    return std::string("Log.") + name + "(" + std::to_string(i) + ")";
}

// The program at the password panel.
struct AtPanel {
    Rig rig;
    explicit AtPanel(const SoftwareSettings& settings = passwordSettings())
        : rig(installation(settings)) {
        rig.run(AccessLevels::kPanelDelayMs + AccessLevels::kFocusDelayMs);
    }
    Channels& channels() { return rig.program->channels(); }
    forms::Control& control(const std::string& name) { return rig.control("Log." + name); }
    // The password typed and "Validation" clicked.
    void enter(const std::string& password) {
        rig.set("Log.Text1", password);
        rig.click("Log.OkStart");
    }
    // Shown on screen: itself and its container visible.
    bool shown(const std::string& address) {
        const auto& c = rig.control(address);
        return c.visible && (c.container == nullptr || c.container->visible);
    }
};

TEST(PasswordPanel, ComesUpAfterStartUpWithTheCustomersNameOverTheWholeWindow) {
    Rig rig(installation());
    rig.run(AccessLevels::kPanelDelayMs - 1);
    EXPECT_FALSE(rig.control("Log.Picture12").visible);
    rig.run(1);
    auto& panel = rig.control("Log.Picture12");
    ASSERT_TRUE(panel.visible);
    // Centred on the 12900 x 10920 window, the grey backdrop over all of it.
    EXPECT_EQ(panel.left, (12900 - 3780) / 2);
    EXPECT_EQ(panel.top, (10920 - 4020) / 2);
    EXPECT_EQ(panel.back, Colour{0x0080FF80u});
    const auto& backdrop = rig.control("Log.Picture10");
    EXPECT_EQ(backdrop.left, 0);
    EXPECT_EQ(backdrop.width, 12900);
    EXPECT_EQ(backdrop.height, 10920);
    const auto& name = rig.control("Log.Label29(6)");
    EXPECT_EQ(name.caption, "Acme Labs");
    EXPECT_EQ(name.fore, Colour::rgb(255, 0, 0));
    EXPECT_EQ(name.back, Colour::rgb(0, 0, 255));
    EXPECT_EQ(rig.control("Log.Label2(1)").caption, "FADEC");
    EXPECT_EQ(rig.control("Log.Text1").passwordChar, "*");
    EXPECT_EQ(rig.control("Log.Text1").maxLength, 30);

    for (const char* covered : {"Log.mnuFunctions", "Log.mnuAlarms", "Log.Picture13", "Log.List4",
                                "Log.VScroll1", "Log.LeRow(0)", "Log.ActiveDesactiveRS232"}) {
        EXPECT_FALSE(rig.control(covered).visible) << covered;
    }
    EXPECT_FALSE(rig.control("Log.mnuParameterVB").enabled);
    EXPECT_EQ(rig.program->channels().AccessLevel, 1);
    // The keyboard goes to the password 30 ms later.
    EXPECT_EQ(rig.form("Log").focusRequest, nullptr);
    rig.run(AccessLevels::kFocusDelayMs);
    EXPECT_EQ(rig.form("Log").focusRequest, &rig.control("Log.Text1"));
}

TEST(PasswordPanel, WithoutTheStartPasswordTheFullLayoutStays) {
    SoftwareSettings plain = passwordSettings();
    plain.StartPassword = 0;
    AtPanel p(plain);
    p.rig.run(2000);
    EXPECT_FALSE(p.control("Picture12").visible);
    EXPECT_FALSE(p.control("mnuStartperatorMode").visible);
    EXPECT_FALSE(p.control("mnuStartServMode").visible);
    EXPECT_TRUE(p.shown("Log.Label29(0)"));
    EXPECT_FALSE(p.shown("Log.Label29(1)")) << "LE-2 is not activated";
    EXPECT_TRUE(p.control("mnuFunctions").visible);
    EXPECT_EQ(p.channels().AccessLevel, 1);
    EXPECT_EQ(p.rig.form("Log").width, 12900);
}

// The user password in any case: the small panel of START buttons, values
// and sliders, the activated engines' only.
TEST(PasswordPanel, TheUserPasswordInAnyCaseGivesTheUserLayout) {
    for (const char* typed : {"bluewing", "BlueWING"}) {
        SCOPED_TRACE(typed);
        AtPanel p;
        p.rig.set("Log.Text1", typed);
        // Enter in the field presses "Validation".
        forms::userKey(p.control("Text1"), '\r');
        p.rig.scheduler.runPosted();
        EXPECT_EQ(p.channels().AccessLevel, 0);
        EXPECT_FALSE(p.control("Picture12").visible);
        EXPECT_EQ(p.control("Text1").text, "");
        const auto& log = p.rig.form("Log");
        EXPECT_EQ(log.width, 6970);
        EXPECT_EQ(log.height, 6875);
        EXPECT_EQ(p.control("mnuStartperatorMode").caption, "Start in Service Mode");
        EXPECT_TRUE(p.control("mnuStartperatorMode").visible);

        for (const char* hidden : {"Log.mnuFunctions", "Log.mnuAlarms", "Log.mnuLfcControlAlarm",
                                   "Log.ActiveDesactiveRS232", "Log.Picture1", "Log.Label68",
                                   "Log.LabelPower", "Log.VScroll1", "Log.LabelHeadPhase",
                                   "Log.LeRow(0)", "Log.Picture13", "Log.Label66", "Log.List4"}) {
            EXPECT_FALSE(p.rig.control(hidden).visible) << hidden;
        }
        for (const char* entry : {"Log.mnuParameterVB", "Log.mnuCodeError", "Log.mnuhisto"}) {
            EXPECT_FALSE(p.rig.control(entry).enabled) << entry;
        }
        struct Place {
            std::string address;
            int left;
            int top;
        };
        const Place places[] = {
            {"Log.ComOperStartRS232", 470, 500}, {"Log.ComOperStartLE1", 470, 1460},
            {"Log.ComOperStartLE3", 470, 2900},  {"Log.LabelOption", 2390, 500},
            {"Log.Combo1", 2390, 740},           {at("Frame1", 0), 2390, 1460},
            {at("Frame1", 2), 2390, 2900},       {at("HScroll2", 0), 3830, 1580},
            {at("HScroll2", 2), 3830, 3020},     {"Log.Check2", 3830, 740},
            {"Log.ComQTH", 4890, 500},
        };
        for (const auto& place : places) {
            const auto& c = p.rig.control(place.address);
            EXPECT_EQ(c.left, place.left) << place.address;
            EXPECT_EQ(c.top, place.top) << place.address;
        }
        // Each slider holds its engine's set-point.
        EXPECT_EQ(p.rig.control(at("HScroll2", 2)).value, 80);

        // 100 ms later only the activated engines keep theirs.
        p.rig.run(AccessLevels::kActivatedDelayMs);
        for (int i = 0; i < kLeCount; ++i) {
            const bool on = i == 0 || i == 2;
            EXPECT_EQ(p.control("ComOperStartLE" + std::to_string(i + 1)).visible, on) << i;
            EXPECT_EQ(p.rig.control(at("Frame1", i)).visible, on) << i;
            EXPECT_EQ(p.rig.control(at("HScroll2", i)).visible, on) << i;
        }
        EXPECT_TRUE(p.control("ComOperStartRS232").visible);
        EXPECT_TRUE(p.control("Check2").visible);
        EXPECT_TRUE(p.control("Combo1").visible);
    }
}

TEST(PasswordPanel, TheServicePasswordGivesTheServiceLayout) {
    AtPanel p;
    p.enter("HARBOUR");
    EXPECT_EQ(p.channels().AccessLevel, 1);
    EXPECT_FALSE(p.control("Picture12").visible);
    const auto& log = p.rig.form("Log");
    EXPECT_EQ(log.width, 12800);
    EXPECT_EQ(log.height, 11175);
    EXPECT_EQ(p.control("mnuStartperatorMode").caption, "Start in User Mode");
    const auto& backdrop = p.control("Picture10");
    EXPECT_EQ(backdrop.left, 15600);
    EXPECT_EQ(backdrop.top, 240);
    EXPECT_EQ(backdrop.width, 495);

    for (const char* shown :
         {"Log.mnuFunctions", "Log.mnuAlarms", "Log.mnuQuit", "Log.ActiveDesactiveRS232",
          "Log.Picture13", "Log.Picture19", "Log.List4", "Log.List3", "Log.Picture1",
          "Log.LabelPower", "Log.VScroll1", "Log.CopiePWSlider", "Log.LabelHeadPhase",
          "Log.Picture4(5)", "ConfigurationRS232.Label1", "ConfigurationRS232.Text1(3)"}) {
        EXPECT_TRUE(p.rig.control(shown).visible) << shown;
    }
    // The rows of the activated engines only, from the settings read again.
    EXPECT_TRUE(p.shown("Log.Label29(0)"));
    EXPECT_TRUE(p.shown("Log.Label29(2)"));
    EXPECT_FALSE(p.shown("Log.Label29(1)"));
    for (const char* hidden : {"Log.ComOperStartRS232", "Log.ComOperStartLE1", "Log.Check2",
                               "Log.Combo1", "Log.Frame1(0)", "Log.HScroll2(0)"}) {
        EXPECT_FALSE(p.rig.control(hidden).visible) << hidden;
    }
    EXPECT_TRUE(p.control("mnuParameterVB").enabled);
    EXPECT_TRUE(p.control("mnuhisto").enabled);
    EXPECT_FALSE(p.control("mnuFadecParameters").enabled) << "until a port is open";
    EXPECT_EQ(p.control("ComQTH").top, 120);
    // No sample-holder thermometer: no MAT/SHT choice.
    EXPECT_FALSE(p.control("Picture6(0)").visible);
}

TEST(PasswordPanel, WithASampleHolderEngineTheServiceLayoutOffersMatAndSht) {
    SoftwareSettings s = passwordSettings();
    s.ShtSupervisedLe = 2;
    AtPanel p(s);
    p.enter("harbour");
    EXPECT_TRUE(p.control("Picture6(0)").visible);
    EXPECT_TRUE(p.control("Picture6(1)").visible);
    EXPECT_EQ(p.control("Label72").back, Colour::rgb(0, 255, 0));
    EXPECT_EQ(p.control("Label75").back, Colour{0x00FFFFC0u});
}

// A wrong password changes nothing on the screen and leaves level 2; the
// corner square grants nothing either.
TEST(PasswordPanel, AWrongPasswordOrTheCornerSquareLeavesThePanel) {
    AtPanel p;
    p.enter("harbour2");
    EXPECT_EQ(p.channels().AccessLevel, 2);
    EXPECT_TRUE(p.control("Picture12").visible);
    EXPECT_EQ(p.control("Text1").text, "harbour2");
    EXPECT_TRUE(p.rig.dialogs.history().empty());

    p.rig.click("Log.Picture14");
    EXPECT_EQ(p.channels().AccessLevel, 2);
    EXPECT_TRUE(p.control("Picture12").visible);
    for (const char* entry :
         {"Log.mnuParameterVB", "Log.mnuFadecParameters", "Log.mnuCodeError", "Log.mnuHalogen"}) {
        EXPECT_FALSE(p.rig.control(entry).enabled) << entry;
    }
    EXPECT_FALSE(p.control("mnuFunctions").visible);
}

TEST(PasswordPanel, APasswordFileThatCannotBeReadIsSaidAndTheLevelStays) {
    for (const char* damage : {"missing", "one line"}) {
        SCOPED_TRACE(damage);
        AtPanel p;
        const std::string file = p.rig.systemFolder_.file("Name.inc");
        std::filesystem::remove(file);
        if (std::string(damage) == "one line") {
            textfile::writeLines(file, {"\"harbour\""});
        }
        p.enter("harbour");
        EXPECT_EQ(p.channels().AccessLevel, 1);
        EXPECT_TRUE(p.control("Picture12").visible);
        ASSERT_EQ(p.rig.dialogs.openBoxes().size(), 1u);
        EXPECT_EQ(p.rig.dialogs.openBoxes()[0].text,
                  "The password file " + file + " cannot be read ");
        EXPECT_NE(p.rig.fileBytes("Histo.txt").find("cannot be read"), std::string::npos);
    }
}

// The File entry leads back to the panel, from either level.
TEST(PasswordPanel, TheFileEntryLeadsBackToThePanel) {
    AtPanel p;
    p.enter("bluewing");
    p.rig.click("Log.mnuStartperatorMode");
    EXPECT_TRUE(p.control("Picture12").visible);
    EXPECT_FALSE(p.control("ComOperStartLE1").visible);
    p.enter("harbour");
    EXPECT_EQ(p.channels().AccessLevel, 1);
    EXPECT_EQ(p.rig.form("Log").width, 12800);
    p.rig.click("Log.mnuStartperatorMode");
    EXPECT_TRUE(p.control("Picture12").visible);
    p.enter("bluewing");
    EXPECT_EQ(p.channels().AccessLevel, 0);
    EXPECT_EQ(p.rig.form("Log").width, 6970);
}

// "Quitt" ends the program at once; what the settings window held is stored
// as Quit stores it.
TEST(PasswordPanel, QuittEndsTheProgramKeepingTheSettings) {
    AtPanel p;
    p.enter("harbour");
    p.rig.click("Log.mnuParameterVB");
    p.rig.click("ParamLogicielVB.Check1(4)");
    p.rig.click("Log.mnuStartperatorMode");
    p.rig.click("Log.QuitteProg");
    EXPECT_EQ(p.rig.quitStatus(), 0);
    EXPECT_TRUE(p.rig.dialogs.history().empty()) << "no question";
    EXPECT_EQ((*textfile::readLines(p.rig.path("ParamLogStart.ini")))[4], " 1 ");
}

// Entered with the password and with the return on, the service level falls
// back to the user level after the set minutes without a user action.
TEST(ServiceReturn, TheServiceLevelReturnsToTheUserLevelAfterItsMinutes) {
    constexpr std::int64_t kMinute = AccessLevels::kMinuteMs;
    SoftwareSettings s = passwordSettings();
    s.ServiceReturn = 1;
    s.ServiceReturnMinutes = "2";
    {
        AtPanel p(s);
        p.enter("harbour");
        p.rig.run(2 * kMinute - 1);
        EXPECT_EQ(p.channels().AccessLevel, 1);
        p.rig.run(1);
        EXPECT_EQ(p.channels().AccessLevel, 0);
        EXPECT_EQ(p.rig.form("Log").width, 6970);
        EXPECT_EQ(p.control("mnuStartperatorMode").caption, "Start in Service Mode");
        p.rig.run(AccessLevels::kActivatedDelayMs);
        EXPECT_TRUE(p.control("ComOperStartLE1").visible);
    }
    {
        // Any action in the program's windows starts the count again.
        AtPanel p(s);
        p.enter("harbour");
        p.rig.run(90000);
        p.rig.click("Log.Label26(0)");
        p.rig.run(2 * kMinute - 1);
        EXPECT_EQ(p.channels().AccessLevel, 1);
        p.rig.run(1);
        EXPECT_EQ(p.channels().AccessLevel, 0);
    }
    {
        // Switched off, or never entered with the password: it never runs.
        SoftwareSettings off = s;
        off.ServiceReturn = 0;
        AtPanel p(off);
        p.enter("harbour");
        p.rig.run(31 * kMinute);
        EXPECT_EQ(p.channels().AccessLevel, 1);

        SoftwareSettings noPassword = s;
        noPassword.StartPassword = 0;
        AtPanel q(noPassword);
        q.rig.run(31 * kMinute);
        EXPECT_EQ(q.channels().AccessLevel, 1);
        EXPECT_EQ(q.rig.form("Log").width, 12900);
    }
}

// A technician at the service level of a password installation (LE-1 to
// LE-3 activated and connected, the return to the user level after one
// minute), with every window of the service view open: the hardware tests
// running LE-1's motor with both relays on, the FADEC parameters with their
// input dialog, LE Data with an edit not yet stored, the activity log with its
// print question, the data logger with its file dialog, the LFC alarm window,
// the six sliders (LE-2 is lit) and the others. LE-3 has fallen silent, so
// the warning box, which the user level shows too, is up.
struct ServiceSession {
    static SoftwareSettings settings() {
        SoftwareSettings s = passwordSettings();
        s.LeActivated = {1, 1, 1, 0, 0, 0};
        s.LinkLossAlarm = 1;
        s.ServiceReturn = 1;
        s.ServiceReturnMinutes = "1";
        return s;
    }

    ServiceSession() : rig(installation(settings())) {
        rig.run(AccessLevels::kPanelDelayMs + AccessLevels::kFocusDelayMs);
        enter("harbour");
        EXPECT_TRUE(rig.connect({1, 2, 3}));
        EXPECT_TRUE(rig.startEngine(2));
        cabinet.fadec(3).setSilent(true);
        EXPECT_TRUE(rig.runUntil([&] { return rig.form("BoiteDialogue").visible; }, 20000));
    }

    void enter(const std::string& password) {
        rig.set("Log.Text1", password);
        rig.click("Log.OkStart");
    }

    // `modalDialogs`: also the dialogs that hold the keyboard while open, which
    // only the return after the idle minutes can find open.
    void openServiceWindows(bool modalDialogs) {
        rig.click("Log.Label26(1)");
        rig.run(400);  // "Group LE" follows the lit engine
        rig.click("Log.PWCollectif");
        rig.click("Log.Label26(0)");
        rig.click("Log.mnuTestMateriel");
        rig.click("TestsMateriel.Option1(2)");  // "Motor (M) On"
        rig.check("TestsMateriel.Check1", true);
        rig.check("TestsMateriel.Check2", true);
        for (const char* opener :
             {"Log.mnuFadecParameters", "Log.mnuReadLeSettings", "Log.mnuArdwUptime",
              "Log.mnuEspion", "Log.mnuCodeError", "Log.mnuhisto", "Log.mnuCreateDataLogger",
              "Log.mnuParameterVB", "Log.mnuLfcControlAlarm", "Log.mnuCoeff",
              "Log.ActiveDesactiveRS232"}) {
            rig.click(opener);
        }
        rig.run(CoefficientsWindow::kLayoutMs);
        rig.set("Coefficients.Text1(1)", "0.5");
        rig.click("Histo.mnuPrinter");
        if (modalDialogs) {
            rig.click("Datalogger.Command1");
            rig.click("FadecParameters.Label61(3)");
        }
        rig.run(1000);
        ASSERT_EQ(cabinet.fadec(1).testMode(), 2);
        ASSERT_TRUE(cabinet.fadec(1).qthRelay());
        ASSERT_TRUE(cabinet.fadec(1).alarmRelay());
    }

    std::vector<std::string> shownWindows() {
        std::vector<std::string> shown;
        for (const auto& form : rig.program->forms().all()) {
            if (form->visible) {
                shown.push_back(form->name());
            }
        }
        return shown;
    }

    Rig rig;
    sim::DemoCabinet cabinet{rig.scheduler, rig.serial};
};

// Whichever way the user level comes, each window it does not offer is
// closed as its own close closes it: the hardware tests' motor and relays go
// off and reach no FADEC again, LE Data stores its table, the print question
// goes with its window, the alarm window supervises on unseen. The warning
// box stays.
TEST(UserLevel, EveryWayToTheUserLevelClosesTheServiceWindows) {
    struct Way {
        const char* name;
        bool modalDialogs;
        std::function<void(ServiceSession&)> toUserLevel;
    };
    const Way ways[] = {
        {"File entry and the user password", false,
         [](ServiceSession& s) {
             s.rig.click("Log.mnuStartperatorMode");
             s.enter("bluewing");
         }},
        {"the idle minutes", true, [](ServiceSession& s) { s.rig.run(AccessLevels::kMinuteMs); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ServiceSession s;
        s.openServiceWindows(way.modalDialogs);
        ASSERT_EQ(s.rig.program->channels().AccessLevel, 1);

        way.toUserLevel(s);
        ASSERT_EQ(s.rig.program->channels().AccessLevel, 0);
        EXPECT_EQ(s.shownWindows(), (std::vector<std::string>{"Log", "BoiteDialogue"}));

        // From now on no frame to a FADEC carries a test or a relay.
        int frames = 0;
        int orders = 0;
        for (int n : {1, 2, 3}) {
            s.cabinet.fadec(n).setCommandWatch([&](const sim::FadecModel::CommandTaken& t) {
                ++frames;
                for (int slot : {6, 8, 31}) {
                    orders += t.frame[lec::at(slot)] != 0 ? 1 : 0;
                }
            });
        }
        s.rig.run(2000);
        EXPECT_GT(frames, 0);
        EXPECT_EQ(orders, 0);
        EXPECT_EQ(s.cabinet.fadec(1).testMode(), 0);
        EXPECT_FALSE(s.cabinet.fadec(1).qthRelay());
        EXPECT_FALSE(s.cabinet.fadec(1).alarmRelay());
        EXPECT_EQ(s.rig.program->channels().HwTestActive, 0);

        EXPECT_EQ((*textfile::readLines(s.rig.path("Coefficients.ini")))[1], "0.5");
        for (const Box& box : s.rig.dialogs.openBoxes()) {
            EXPECT_NE(box.text, "Are you sure you want to print the list");
        }
        EXPECT_TRUE(s.rig.form("ControlLfcAlarm").loaded) << "it supervises on";

        // Nor can a script open one again from the hidden menus.
        for (const char* entry : {"Log.mnuTestMateriel", "Log.mnuArdwUptime", "Log.mnuAD"}) {
            const auto script = s.rig.runScript(std::string("click ") + entry + "\n");
            EXPECT_EQ(script.status, 2) << entry;
        }
        EXPECT_FALSE(s.rig.form("TestsMateriel").visible);
        for (int n : {1, 2, 3}) {
            s.cabinet.fadec(n).setCommandWatch({});
        }
    }
}

// What is loaded unseen is no window of the service level: the port window
// the port test loaded to untick an engine that never answered keeps the
// untick through the change, and START (RS232) leaves that engine off.
TEST(UserLevel, APortWindowLoadedUnseenKeepsThePortTestsUntick) {
    AtPanel p;
    sim::DemoCabinet cabinet{p.rig.scheduler, p.rig.serial};
    cabinet.fadec(1).setSilent(true);
    p.enter("harbour");
    p.rig.connect({1}, /*waitForSync=*/false);
    ASSERT_TRUE(p.rig.runUntil(
        [&] { return p.rig.control("ConfigurationRS232.Check1(0)").checked == 0; }, 120000));
    ASSERT_FALSE(p.rig.form("ConfigurationRS232").visible);

    p.rig.click("Log.mnuStartperatorMode");
    p.enter("bluewing");
    p.rig.click("Log.ComOperStartRS232");
    EXPECT_EQ((*textfile::readLines(p.rig.path("ParamComx.ini")))[1], "\"0\"");
}

// Every second the Start and Stop cells of an engine that is not off come
// back, even when its frames do not (a silent link).
TEST(PeriodicRules, TheStartAndStopCellsOfAnEngineNotOffComeBackEverySecond) {
    EngineFixture f({1, 2});
    f.startLit(2);
    f.fadec(2).setSilent(true);
    f.run(300);
    f.rig.click("Log.Label26(0)");
    ASSERT_FALSE(f.cell("Label27", 2).visible);
    f.run(1000);
    EXPECT_TRUE(f.cell("Label27", 2).visible);
    EXPECT_TRUE(f.cell("Label28", 2).visible);
    EXPECT_FALSE(f.cell("Label27", 3).visible) << "LE-3 is off";
}

// Freeze: request 1 with mode 4 to every lit engine, checked, released with
// request 0 after 30 s; offered only while the selected engine is lit.
TEST(Freeze, FreezesEveryLitEngineForThirtySeconds) {
    EngineFixture f({1, 2, 3});
    auto& entry = f.control("Log.mnuRegulateActive");
    EXPECT_EQ(entry.caption, "Freeze");
    EXPECT_FALSE(entry.visible);
    f.startLit(1);
    f.startLit(2);
    f.run(1000);
    ASSERT_TRUE(entry.visible) << "LE-2, selected, is lit";

    const std::size_t before[] = {f.framesTo(1).size(), f.framesTo(2).size(), f.framesTo(3).size()};
    f.rig.click("Log.mnuRegulateActive");
    EXPECT_EQ(entry.checked, 1);
    f.run(500);
    for (int n : {1, 2}) {
        const auto& frame = f.framesTo(n).at(before[n - 1]);
        EXPECT_EQ(frame[12], 1) << "LE" << n;
        EXPECT_EQ(frame[31], 4) << "LE" << n;
        EXPECT_TRUE(f.fadec(n).frozen()) << "LE" << n;
    }
    for (std::size_t k = before[2]; k < f.framesTo(3).size(); ++k) {
        EXPECT_NE(f.framesTo(3)[k][31], 4) << "LE-3 is off: no request";
    }

    // LE-1 stopped meanwhile still gets its release.
    f.rig.click("Log.Label26(0)");
    f.rig.click("Log.Label28(0)");
    f.run(1000);
    EXPECT_FALSE(entry.visible) << "LE-1, selected, is no longer lit";
    const std::size_t beforeRelease[] = {f.framesTo(1).size(), f.framesTo(2).size()};
    f.run(Freeze::kReleaseMs - 1500 - 1);
    EXPECT_EQ(entry.checked, 1);
    EXPECT_TRUE(f.fadec(2).frozen());
    f.run(1 + 500);
    EXPECT_EQ(entry.checked, 0);
    for (int n : {1, 2}) {
        bool released = false;
        const auto& frames = f.framesTo(n);
        for (std::size_t k = beforeRelease[n - 1]; k < frames.size(); ++k) {
            released = released || (frames[k][12] == 0 && frames[k][31] == 4);
        }
        EXPECT_TRUE(released) << "LE" << n;
    }
    EXPECT_FALSE(f.fadec(2).frozen());
}

}  // namespace
}  // namespace lec::test

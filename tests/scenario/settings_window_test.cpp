/*
 * Scenario tests for the software settings window. Each test starts the program in a Rig, runs one
 * simulated second and opens the window from the main form's menu. It then clicks or sets controls
 * by "Form.Control" address. The checks cover captions, which main-window controls are visible,
 * the values held by the program's settings, and what closing writes to ParamLogStart.ini and
 * CocheSelect.ini. They also check the dialogs raised on closing and whether the program asks to
 * quit. OpenSettings wraps that start-up so each test begins from the same state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "access/settings_window.h"
#include "core/software_settings.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

// Form name plus the dot, prefixed to a control name to give the full address that Rig expects.
const std::string kWindow = "ParamLogicielVB.";

// Address of one element of a control array, e.g. indexed("Check1", 2) gives
// "ParamLogicielVB.Check1(2)".
std::string indexed(const char* name, int i) {
    return kWindow + name + "(" + std::to_string(i) + ")";
}

// The program a second after start-up with the settings window opened from
// the Functions menu.
struct OpenSettings {
    // Built from the options passed in, so a test can preset settings or activated engines before
    // start-up.
    Rig rig;
    explicit OpenSettings(Rig::Options options = {}) : rig(std::move(options)) {
        // The menu click comes only after a simulated second of start-up has run.
        rig.run(1000);
        rig.click("Log.mnuParameterVB");
    }
    // Takes a name inside this window; rig.control itself needs the full address.
    forms::Control& control(const std::string& name) { return rig.control(kWindow + name); }
    std::string caption(const std::string& name) { return control(name).caption; }
    // True only if the control and its direct container are both visible, so a child of a hidden
    // frame counts as hidden even with its own flag set. Only one level of container is checked.
    bool shown(const std::string& address) {
        const auto& c = rig.control(address);
        return c.visible && (c.container == nullptr || c.container->visible);
    }
};

// Clicking a box must change its caption at once, with no simulated time run. The padded captions
// are compared exactly. Check4 is the other way round: ticked reads "Deactivated".
TEST(SettingsWindow, EachBoxsCaptionStatesItsValue) {
    struct Case {
        const char* box;
        const char* checked;
        const char* unchecked;
    };
    const Case cases[] = {
        {"Check5", "ON     ", "OFF    "},
        {"Check8", " 70°C Water Cooling", "120°C Air Cooling   "},
        {"Check6", "Activated   ", "Deactivated"},
        {"Check17", "Activated   ", "Deactivated"},
        {"Check2", "Display with coefficients", "Normal view"},
        {"Check3", "Activated   ", "Deactivated"},
        {"Check4", "Deactivated", "Activated   "},
        {"Check9", "LFC Invisible", "LFC Visible  "},
        {"Check10", "VIS Invisible", "VIS Visible  "},
        {"Check11", "IR Invisible", "IR Visible  "},
        {"Check12", "RH Invisible", "RH Visible  "},
        {"Check13", "Li Invisible", "Li Visible  "},
        {"Check14", "VCC Invisible", "VCC Visible  "},
        {"Check16", "SHT Invisible", "SHT Visible  "},
        {"Check1(2)", "LE3, Activated   ", "LE3, Deactivated"},
    };
    OpenSettings w;
    // Only the first 19 characters of the form caption are compared, the length of the expected
    // text.
    EXPECT_EQ(w.rig.form("ParamLogicielVB").caption.substr(0, 19), "  Software Settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The state before the click is read first, so the case holds whichever way the box
        // starts; checked == 1 means ticked.
        const bool was = w.control(c.box).checked == 1;
        EXPECT_EQ(w.caption(c.box), was ? c.checked : c.unchecked);
        w.rig.click(kWindow + c.box);
        EXPECT_EQ(w.caption(c.box), was ? c.unchecked : c.checked);
    }
    // The fan alarms are stored, in a hidden frame.
    EXPECT_FALSE(w.rig.control(kWindow + "Frame11").visible);
    // The caption is checked even though its frame is hidden.
    EXPECT_EQ(w.caption("Check21(1)"), " Activated V2 ");
}

TEST(SettingsWindow, ActivatingAnEngineShowsItsRowsAtOnce) {
    OpenSettings w;
    // With no engine activated, the LE3 row, the column titles and the LE3 slider picture all
    // start hidden.
    EXPECT_FALSE(w.shown("Log.Label29(2)"));
    EXPECT_FALSE(w.rig.control("Log.LabelHeadPhase").visible) << "no engine: no titles";
    EXPECT_FALSE(w.rig.control("PW6Sliders.Picture1(2)").visible);

    // Check1 is zero-based: element 2 is LE3 (see its caption) and sets LeActivated[2].
    w.rig.click(indexed("Check1", 2));
    EXPECT_EQ(w.caption("Check1(2)"), "LE3, Activated   ");
    EXPECT_TRUE(w.shown("Log.Label26(2)"));
    EXPECT_TRUE(w.shown("Log.Label29(2)"));
    EXPECT_TRUE(w.rig.control("Log.LabelHeadPhase").visible);
    EXPECT_TRUE(w.rig.control("PW6Sliders.Picture1(2)").visible);
    // Only the clicked engine's row appears; the LE4 row stays hidden.
    EXPECT_FALSE(w.shown("Log.Label29(3)"));
    EXPECT_TRUE(w.rig.program->settings().settings().LeActivated[2] == 1);

    // A second click deactivates the engine and hides its row and the titles again.
    w.rig.click(indexed("Check1", 2));
    EXPECT_FALSE(w.shown("Log.Label29(2)"));
    EXPECT_FALSE(w.rig.control("Log.LabelHeadPhase").visible);
}

TEST(SettingsWindow, TheSampleHolderOptionsNameTheChosenEngine) {
    OpenSettings w;
    // Joins the captions of options 0 to 5 with '|', so one comparison covers all six engines.
    auto captions = [&] {
        std::string out;
        for (int i = 0; i < 6; ++i) {
            out += w.caption("Option1(" + std::to_string(i) + ")") + "|";
        }
        return out;
    };
    // Option 6, "Not Installed", is the one ticked at start.
    EXPECT_EQ(w.control("Option1(6)").checked, 1);
    EXPECT_EQ(w.control("Option1(6)").caption, "Not Installed");
    EXPECT_EQ(w.control("Option1(6)").toolTip, "Not used");
    EXPECT_EQ(w.control("Option1(0)").toolTip, "Stop if the holder temp > Ref Param");

    // Choosing Option1(1) names LE2 as the engine and stores 1 in ShtSupervisedLe.
    w.rig.click(indexed("Option1", 1));
    EXPECT_EQ(captions(),
              "LE1 Deactivated |LE2 Activated  |LE3 Deactivated |LE4 Deactivated |"
              "LE5 Deactivated |LE6 Deactivated |");
    EXPECT_EQ(w.rig.program->settings().settings().ShtSupervisedLe, 1);
    // Going back to option 6 leaves every engine caption at Deactivated.
    w.rig.click(indexed("Option1", 6));
    EXPECT_EQ(captions(),
              "LE1 Deactivated |LE2 Deactivated |LE3 Deactivated |LE4 Deactivated |"
              "LE5 Deactivated |LE6 Deactivated |");
}

TEST(SettingsWindow, TheMinutesFieldShowsWhileTheReturnIsOn) {
    OpenSettings w;
    // The minutes entry and its label stay hidden until Check17 is ticked.
    EXPECT_FALSE(w.control("Text1").visible);
    EXPECT_FALSE(w.control("Label1").visible);
    w.rig.click(kWindow + "Check17");
    EXPECT_TRUE(w.control("Text1").visible);
    EXPECT_EQ(w.caption("Label1"), "Minutes  [1-30]");
}

// The previews follow the sliders within 50 ms; so do the customer name's
// colours.
TEST(SettingsWindow, ThePreviewsTakeTheSlidersColours) {
    OpenSettings w;
    // With the other sliders at their start values, VScroll2 at 100 gives (255,100,255): it sets
    // the green part of Picture1's colour and Text2's text colour. VScroll6 at 200 gives (0,0,200)
    // for Picture2 and Text2's background.
    w.rig.set(kWindow + "VScroll2", "100");
    w.rig.set(kWindow + "VScroll6", "200");
    // The previews are only expected after kPreviewMs of simulated time.
    w.rig.run(SettingsWindow::kPreviewMs);
    EXPECT_EQ(w.control("Picture1").back, Colour::rgb(255, 100, 255));
    EXPECT_EQ(w.control("Text2").fore, Colour::rgb(255, 100, 255));
    EXPECT_EQ(w.control("Picture2").back, Colour::rgb(0, 0, 200));
    EXPECT_EQ(w.control("Text2").back, Colour::rgb(0, 0, 200));
}

// Closing writes both files in Save's form; the next start reads them back
// into the settings and the controls.
TEST(SettingsWindow, ClosingStoresBothFilesAndTheNextStartReadsThemBack) {
    // These copies outlive the first Rig, which ends with the block below, so the second start
    // sees only what was written.
    std::vector<std::string> saved;
    std::string coefficientView;
    SoftwareSettings chosen;
    {
        OpenSettings w;
        w.rig.click(indexed("Check1", 0));
        w.rig.click(indexed("Check1", 3));
        w.rig.click(indexed("Option1", 1));
        w.rig.click(kWindow + "Check5");
        w.rig.click(kWindow + "Check2");
        w.rig.click(kWindow + "Check17");
        w.rig.set(kWindow + "Text1", "12");
        w.rig.set(kWindow + "Text2", "Acme, Lab 3");
        w.rig.set(kWindow + "VScroll4", "10");
        w.rig.close("ParamLogicielVB");
        // Closing without a start password change raises no dialog and does not ask to quit.
        EXPECT_TRUE(w.rig.dialogs.history().empty());
        EXPECT_FALSE(w.rig.quitStatus().has_value());
        // readLines returns an optional; it is dereferenced on the assumption that the file was
        // read.
        saved = *textfile::readLines(w.rig.path("ParamLogStart.ini"));
        coefficientView = w.rig.fileBytes("CocheSelect.ini");
        chosen = w.rig.program->settings().settings();
    }
    ASSERT_EQ(saved.size(), 51u);
    const std::vector<std::pair<int, std::string>> lines = {
        {1, " 1 "},   {2, " 0 "},  {4, " 1 "},  {15, " 0 "},         {16, " 1 "},
        {21, " 0 "},  {25, " 1 "}, {26, "12"},  {37, "Acme, Lab 3"}, {38, " 255 "},
        {41, " 10 "}, {44, " 1 "}, {47, " 1 "}, {51, " 1 "},
    };
    for (const auto& [line, text] : lines) {
        // Converts the 1-based line numbers in the table to vector indices.
        EXPECT_EQ(saved[static_cast<std::size_t>(line - 1)], text) << "line " << line;
    }
    // Check2 was clicked from its start state to "Normal view", which is stored as " 0 " followed
    // by CRLF.
    EXPECT_EQ(coefficientView, " 0 \r\n");

    // prepare lays the first run's files in the new folder before start-up, so the second start
    // reads exactly what the first wrote.
    Rig again({.prepare = [&](const std::string& folder) {
        textfile::writeLines(folder + "/ParamLogStart.ini", saved);
        textfile::writeAll(folder + "/CocheSelect.ini", coefficientView);
    }});
    again.run(1000);
    // The whole settings object must compare equal to the one held when the first window closed.
    EXPECT_EQ(again.program->settings().settings(), chosen);
    again.click("Log.mnuParameterVB");
    EXPECT_EQ(again.control(indexed("Check1", 3)).caption, "LE4, Activated   ");
    EXPECT_EQ(again.control(kWindow + "Option1(1)").checked, 1);
    EXPECT_EQ(again.control(kWindow + "Text2").text, "Acme, Lab 3");
    EXPECT_EQ(again.control(kWindow + "VScroll4").value, 10);
    EXPECT_EQ(again.control(kWindow + "Check2").caption, "Normal view");
}

// A file that cannot be written is named in a message and nothing of it is
// written; the other file is written all the same. The program goes on, even
// with the start password switched on: a restart would lose the setting.
TEST(SettingsWindow, AFileThatCannotBeWrittenIsNamedAndTheOtherStillWritten) {
    OpenSettings w;
    namespace fs = std::filesystem;
    // A folder in the file's place: it cannot be replaced.
    const std::string main = w.rig.path("ParamLogStart.ini");
    // A directory holding an entry takes the file's place, so writing ParamLogStart.ini must fail.
    fs::remove(main);
    fs::create_directories(main + "/kept");
    w.rig.click(kWindow + "Check2");
    // Check18 is also switched, to show that a failed write does not end the program even when the
    // start password changed.
    w.rig.click(kWindow + "Check18");
    w.rig.close("ParamLogicielVB");
    // Exactly one message, naming the file that failed.
    ASSERT_EQ(w.rig.dialogs.history().size(), 1u);
    EXPECT_EQ(w.rig.dialogs.history()[0].text,
              "ParamLogStart.ini could not be written: the file on disk is unchanged ");
    EXPECT_TRUE(fs::is_directory(main + "/kept"));
    // CocheSelect.ini is still written despite the other file's failure.
    EXPECT_EQ(w.rig.fileBytes("CocheSelect.ini"), " 0 \r\n");
    int temporaries = 0;
    // No name containing ".tmp" may be left in the folder after the failed write.
    for (const auto& e : fs::directory_iterator(w.rig.folder_.path())) {
        temporaries += e.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(temporaries, 0);
    EXPECT_FALSE(w.rig.quitStatus().has_value());
}

// The start password takes effect through a restart: closing the window
// ends the program with the message, even when the box was unchecked again.
TEST(SettingsWindow, SwitchingTheStartPasswordOnEndsTheProgramOnClosing) {
    // One click switches the start password; two clicks bring it back. Both must still end the
    // program after the warning.
    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(clicks);
        OpenSettings w;
        for (int k = 0; k < clicks; ++k) {
            w.rig.click(kWindow + "Check18");
        }
        w.rig.close("ParamLogicielVB");
        const auto& boxes = w.rig.dialogs.openBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "  Warning");
        EXPECT_EQ(boxes[0].text, "The 'Password' must reactivate the program! ");
        EXPECT_EQ(boxes[0].icon, BoxIcon::Warning);
        // The program asks to quit only once the warning has been answered, and then with status
        // 0.
        EXPECT_FALSE(w.rig.quitStatus().has_value());
        w.rig.answer(BoxButton::Ok);
        EXPECT_EQ(w.rig.quitStatus(), 0);
        const auto lines = *textfile::readLines(w.rig.path("ParamLogStart.ini"));
        EXPECT_EQ(lines[20], clicks == 1 ? " 1 " : " 0 ");
    }
}

TEST(SettingsWindow, SwitchingTheStartPasswordOffHidesTheLevelEntries) {
    SoftwareSettings password;
    password.StartPassword = 1;
    Rig rig(withSettings(password));
    rig.run(300);
    // The start password is typed and confirmed so that the operator menu entries appear.
    rig.set("Log.Text1", "harbour");
    rig.click("Log.OkStart");
    ASSERT_TRUE(rig.control("Log.mnuStartperatorMode").visible);
    rig.click("Log.mnuParameterVB");
    // Unticking Check18 hides both level entries at once, before the window is closed.
    rig.click("ParamLogicielVB.Check18");
    EXPECT_FALSE(rig.control("Log.mnuStartperatorMode").visible);
    EXPECT_FALSE(rig.control("Log.mnuStartServMode").visible);
    rig.close("ParamLogicielVB");
    EXPECT_FALSE(rig.quitStatus().has_value()) << "switching it off needs no restart";
}

// Every second above the user level a hide box hides its column and title.
TEST(SettingsWindow, TheHideBoxesHideTheirColumnsWithinASecond) {
    OpenSettings w(withActivated({1, 2}));
    // The hide boxes take effect on the once-a-second pass, hence the run of 1000 ms before
    // checking.
    w.rig.click(kWindow + "Check9");   // LFC
    w.rig.click(kWindow + "Check16");  // SHT
    w.rig.run(1000);
    EXPECT_FALSE(w.rig.control("Log.LabelHeadLfc").visible);
    EXPECT_FALSE(w.rig.control("Log.Label32(1)").visible);
    EXPECT_FALSE(w.rig.control("Log.Label41(0)").visible);
    // Only the ticked columns go; the VIS title and column 33 stay visible.
    EXPECT_TRUE(w.rig.control("Log.Label33(0)").visible);
    EXPECT_TRUE(w.rig.control("Log.LabelHeadVis").visible);
    w.rig.click(kWindow + "Check9");
    w.rig.run(1000);
    EXPECT_TRUE(w.rig.control("Log.LabelHeadLfc").visible);
    EXPECT_TRUE(w.rig.control("Log.Label32(1)").visible);
}

// Without the QTH lamps, no QTH entry and no QTH button, within 100 ms.
TEST(SettingsWindow, UntickingTheQthOptionTakesTheQthControlsAway) {
    SoftwareSettings settings;
    settings.QthOption = 1;
    settings.LeActivated[0] = 1;
    // One lit engine with the QTH option on, so ComQTH and the halogen menu are visible before the
    // change.
    EngineFixture f({1}, withSettings(settings));
    f.startLit(1);
    f.run(400);
    ASSERT_TRUE(f.control("Log.ComQTH").visible);
    ASSERT_TRUE(f.control("Log.mnuHalogen").visible);
    f.rig.click("Log.mnuParameterVB");
    // Check5 is the QTH option (captions ON/OFF); unticking it must hide all three controls within
    // 100 ms.
    f.rig.click(kWindow + "Check5");
    f.run(100);
    EXPECT_FALSE(f.control("Log.ComQTH").visible);
    EXPECT_FALSE(f.control("Log.mnuHalogen").visible);
    EXPECT_FALSE(f.control("Log.mnuAlarmHalogen").visible);
}

}  // namespace
}  // namespace lec::test

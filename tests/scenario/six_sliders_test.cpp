#include <gtest/gtest.h>

#include <string>

#include "forms/user_actions.h"
#include "operation/six_sliders_window.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

using forms::MouseAction;
using forms::MouseButton;

const Colour kNormal = colours::kButtonFace;  // the window's own background

Rig::Options setPoints(const std::string& bytes) {
    Rig::Options options;
    options.prepare = [bytes](const std::string& folder) {
        textfile::writeAll(folder + "/ConsignePW.ini", bytes);
    };
    return options;
}

std::string indexed(const char* name, int n) {
    return std::string("PW6Sliders.") + name + "(" + std::to_string(n - 1) + ")";
}

// The pointer's height on a slider for set-point v: the middle of its band.
int heightOf(int v) {
    return (131 - v) * 40 + 20;
}

// LE-1 lit (so that "Group LE" is enabled), LE-2 connected and off, and the
// six-slider window opened by "Group LE".
struct OpenWindow {
    EngineFixture f;
    explicit OpenWindow(const std::string& file)
        : f({1, 2}, withActivated({1, 2, 3, 4, 5, 6}, setPoints(file))) {
        f.startLit(1);
        f.run(400);
        f.rig.click("Log.PWCollectif");
    }

    forms::Control& slider(int n) { return f.control(indexed("Picture1", n)); }
    forms::Control& thumb(int n) { return f.control(indexed("Label1", n)); }
    forms::Control& control(const std::string& name) { return f.control("PW6Sliders." + name); }
    forms::Form& window() { return f.rig.form("PW6Sliders"); }

    void mouse(int n, MouseAction action, MouseButton button, int y) {
        forms::userMouse(slider(n), action, button, 100, y);
        f.rig.scheduler.runPosted();
    }
    // Presses on LE n's slider and drags it to set-point v.
    void drag(int n, int v) {
        mouse(n, MouseAction::Down, MouseButton::Left, heightOf(v));
        mouse(n, MouseAction::Move, MouseButton::Left, heightOf(v));
        mouse(n, MouseAction::Up, MouseButton::Left, heightOf(v));
    }
    // Passes over LE n's slider without a button.
    void hover(int n) { mouse(n, MouseAction::Move, MouseButton::None, 2000); }
    void tickGroup(bool on) {
        f.rig.check("PW6Sliders.Check2", on);
        f.run(SixSlidersWindow::kReloadMs);
    }

    // "60|70|80|90|100|110|"
    std::string values() {
        std::string out;
        for (int n = 1; n <= kLeCount; ++n) {
            out += f.control(indexed("Label8", n)).caption + "|";
        }
        return out;
    }
    std::string thumbTops() {
        std::string out;
        for (int n = 1; n <= kLeCount; ++n) {
            out += std::to_string(thumb(n).top) + "|";
        }
        return out;
    }
    std::string file() { return f.rig.fileBytes("ConsignePW.ini"); }
    // "....o." : LE-5's slider orange, the others as the window.
    std::string marks() {
        std::string out;
        for (int n = 1; n <= kLeCount; ++n) {
            const Colour back = slider(n).back;
            out += back == SixSlidersWindow::kOutOfRange ? 'o' : back == kNormal ? '.' : '?';
        }
        return out;
    }
};

const std::string kFile = "60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n";

TEST(SixSliders, GroupLeOpensTheWindowWithTheFilesValuesInIndividualMode) {
    OpenWindow w("130\r\n70\r\n30\r\n90\r\n200\r\n10\r\n");
    EXPECT_TRUE(w.window().visible);
    EXPECT_FALSE(w.window().modal);
    EXPECT_EQ(w.window().caption, " PWe in Individual or Group");
    EXPECT_EQ(w.values(), "130|70|30|90|200|10|");
    // 130 at the top, 30 at 4000; values beyond the range keep their thumb
    // inside the slider.
    EXPECT_EQ(w.thumbTops(), "0|2400|4000|1600|0|4000|");
    EXPECT_EQ(w.control("Check2").caption, "PWe Individuel");
    EXPECT_EQ(w.control("Check2").checked, 0);
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_TRUE(w.slider(n).enabled) << "LE" << n;
    }
    EXPECT_FALSE(w.control("Line1").visible);
}

// A value beyond 30..130 is marked as soon as it is shown, whether it came
// from the file (at the opening, at a mode change's reload) or from a move.
TEST(SixSliders, EveryValueShownOutsideTheRangeIsMarked) {
    OpenWindow w("130\r\n70\r\n30\r\n90\r\n200\r\n10\r\n");
    EXPECT_EQ(w.marks(), "....oo");

    w.drag(5, 100);
    EXPECT_EQ(w.marks(), ".....o");

    textfile::writeAll(w.f.rig.path("ConsignePW.ini"), "60\r\n131\r\n80\r\n29\r\n100\r\n110\r\n");
    w.tickGroup(true);
    EXPECT_EQ(w.values(), "60|131|80|29|100|110|");
    EXPECT_EQ(w.marks(), ".o.o..");

    // Group mode, with the differences the drag above recorded: followers
    // brought back into the range lose their marks.
    w.drag(1, 130);
    EXPECT_EQ(w.values(), "130|70|30|90|100|10|");
    EXPECT_EQ(w.marks(), ".....o");
}

TEST(SixSliders, TheLeftButtonMovesTheThumbAndTheValueWithinTheSlider) {
    struct Case {
        int y;
        int value;
        int top;
    };
    const Case cases[] = {
        {0, 130, 0},       // above the reach: taken as 60
        {79, 130, 19},     // the top step
        {80, 129, 20},     // 40 twips a step
        {2000, 81, 1940},  // the thumb's middle under the pointer
        {4050, 30, 3990},  // the bottom of the reach
        {4150, 30, 3990},  // below it: taken as 4050
    };
    OpenWindow w(kFile);
    for (const auto& c : cases) {
        w.mouse(1, MouseAction::Down, MouseButton::Left, c.y);
        EXPECT_EQ(w.f.control(indexed("Label8", 1)).caption, std::to_string(c.value)) << c.y;
        EXPECT_EQ(w.thumb(1).top, c.top) << c.y;
    }
    EXPECT_EQ(w.thumb(1).back, SixSlidersWindow::kThumbHeld);
    EXPECT_EQ(w.thumb(2).back, SixSlidersWindow::kThumb);

    // Without the button the pointer lights the thumb but moves nothing.
    w.mouse(4, MouseAction::Move, MouseButton::None, 400);
    EXPECT_EQ(w.values(), "30|70|80|90|100|110|");
    EXPECT_EQ(w.thumb(4).back, SixSlidersWindow::kThumbHeld);
    EXPECT_EQ(w.thumb(1).back, SixSlidersWindow::kThumb);

    // A press on LE-5's thumb (top 1200) counts at the slider's height.
    forms::userMouse(w.thumb(5), MouseAction::Down, MouseButton::Left, 10, 110);
    EXPECT_EQ(w.f.control(indexed("Label8", 5)).caption, "99");
    EXPECT_EQ(w.thumb(5).top, 1250);
    // The file and the set-points wait for "Valide PW".
    EXPECT_EQ(w.file(), kFile);
    EXPECT_EQ(w.f.le(1).LePowerSet, 60);
}

// LE-1 at 120 with LE-3 recorded 20 above it: LE-3 goes beyond the range,
// is marked, and "Valide PW" brings it back to 130.
TEST(SixSliders, GroupModeKeepsTheDifferencesAndValideBringsThemIntoTheRange) {
    OpenWindow w("100\r\n100\r\n120\r\n100\r\n100\r\n100\r\n");
    w.hover(1);  // records the differences
    w.tickGroup(true);
    EXPECT_EQ(w.control("Check2").caption, "PWe Group");
    EXPECT_TRUE(w.slider(1).enabled);
    for (int n = 2; n <= kLeCount; ++n) {
        EXPECT_FALSE(w.slider(n).enabled) << "LE" << n;
    }
    for (const char* line : {"Line1", "Line2", "Line3", "Line4"}) {
        EXPECT_TRUE(w.control(line).visible) << line;
    }

    w.drag(1, 120);
    EXPECT_EQ(w.values(), "120|120|140|120|120|120|");
    EXPECT_EQ(w.thumbTops(), "400|400|0|400|400|400|");
    EXPECT_EQ(w.slider(3).back, SixSlidersWindow::kOutOfRange);
    for (int n : {1, 2, 4, 5, 6}) {
        EXPECT_EQ(w.slider(n).back, kNormal) << "LE" << n;
    }

    w.f.rig.click("PW6Sliders.PWValide");
    EXPECT_EQ(w.values(), "120|120|130|120|120|120|");
    EXPECT_EQ(w.file(), "120\r\n120\r\n130\r\n120\r\n120\r\n120\r\n");
    EXPECT_EQ(w.f.le(3).LePowerSet, 130);
    EXPECT_EQ(w.f.le(1).LePowerSet, 120);
    EXPECT_EQ(w.f.cell("Label15", 3).caption, "1300 We");
    // The set-point reaches a FADEC only while its engine is lit.
    w.f.run(1000);
    EXPECT_EQ(w.f.framesTo(1).back()[4], 120);
    EXPECT_NE(w.f.framesTo(2).back()[4], 120);
}

TEST(SixSliders, PresetGivesEveryEngineLe1sValueAndClearsTheMarks) {
    OpenWindow w(kFile);
    w.hover(6);  // LE-6 50 above LE-1
    w.tickGroup(true);
    w.drag(1, 100);
    ASSERT_EQ(w.slider(6).back, SixSlidersWindow::kOutOfRange);

    w.f.rig.click("PW6Sliders.PresetEgal");
    EXPECT_EQ(w.values(), "100|100|100|100|100|100|");
    EXPECT_EQ(w.slider(6).back, kNormal);
    w.f.rig.click("PW6Sliders.PWValide");
    EXPECT_EQ(w.file(), "100\r\n100\r\n100\r\n100\r\n100\r\n100\r\n");

    // The differences went with the preset: the group now moves as one.
    w.drag(1, 40);
    EXPECT_EQ(w.values(), "40|40|40|40|40|40|");
}

TEST(SixSliders, OnlyAMovementRecordsTheDifferences) {
    // A press alone leaves the differences at their start, 0: the group
    // then moves as one.
    OpenWindow pressed(kFile);
    pressed.mouse(2, MouseAction::Down, MouseButton::Left, heightOf(90));
    pressed.tickGroup(true);
    pressed.drag(1, 100);
    EXPECT_EQ(pressed.values(), "100|100|100|100|100|100|");

    // A pass without a button records them from the values shown.
    OpenWindow moved(kFile);
    moved.mouse(2, MouseAction::Down, MouseButton::Left, heightOf(90));
    moved.hover(3);
    moved.tickGroup(true);
    EXPECT_EQ(moved.values(), "60|70|80|90|100|110|");
    moved.drag(1, 100);
    EXPECT_EQ(moved.values(), "100|130|120|130|140|150|");
}

// Each mode change shows the file's values again 100 ms later, whatever the
// sliders or the recorded differences said.
TEST(SixSliders, AModeChangeReloadsTheFileAfterAHundredMilliseconds) {
    OpenWindow w(kFile);
    w.drag(2, 40);
    w.hover(2);
    w.f.rig.check("PW6Sliders.Check2", true);
    w.f.run(SixSlidersWindow::kReloadMs - 10);
    EXPECT_EQ(w.values(), "60|40|80|90|100|110|");
    w.f.run(10);
    EXPECT_EQ(w.values(), "60|70|80|90|100|110|");
    EXPECT_EQ(w.thumbTops(), "2800|2400|2000|1600|1200|800|");

    w.drag(1, 70);
    EXPECT_EQ(w.values(), "70|50|90|100|110|120|");
    w.tickGroup(false);
    EXPECT_EQ(w.control("Check2").caption, "PWe Individuel");
    for (int n = 1; n <= kLeCount; ++n) {
        EXPECT_TRUE(w.slider(n).enabled) << "LE" << n;
    }
    EXPECT_FALSE(w.control("Line1").visible);
    EXPECT_EQ(w.values(), "60|70|80|90|100|110|");
}

// "Quit" and the close box only hide the window: it opens again as it was
// left, without reading the file.
TEST(SixSliders, ClosingKeepsTheValuesAndTheModeForTheNextOpening) {
    const char* closes[] = {"Quit", "close box"};
    for (const std::string how : closes) {
        OpenWindow w(kFile);
        w.hover(1);
        w.tickGroup(true);
        w.drag(1, 50);
        if (how == "Quit") {
            w.f.rig.click("PW6Sliders.FermerPW6FR");
        } else {
            w.f.rig.close("PW6Sliders");
        }
        EXPECT_FALSE(w.window().visible) << how;
        textfile::writeAll(w.f.rig.path("ConsignePW.ini"), "99\r\n99\r\n99\r\n99\r\n99\r\n99\r\n");

        w.f.rig.click("Log.PWCollectif");
        EXPECT_TRUE(w.window().visible) << how;
        EXPECT_EQ(w.values(), "50|60|70|80|90|100|") << how;
        EXPECT_EQ(w.control("Check2").caption, "PWe Group") << how;
        EXPECT_FALSE(w.slider(2).enabled) << how;
        w.drag(1, 60);
        EXPECT_EQ(w.values(), "60|70|80|90|100|110|") << how;
    }
}

// A line the program cannot read leaves that engine's value as it was in
// force; "Valide PW" then writes all six lines whole again.
TEST(SixSliders, AnUnreadableLineKeepsThatEnginesValue) {
    struct Case {
        const char* file;
        const char* shown;
        const char* written;
        int le3;
    };
    const Case cases[] = {
        {"61\r\n71\r\nabc\r\n91\r\n101\r\n111\r\n", "61|71|80|91|101|111|",
         "61\r\n71\r\n80\r\n91\r\n101\r\n111\r\n", 80},
        {"61\r\n71\r\n81\r\n91\r\n101\r\n", "61|71|81|91|101|110|",
         "61\r\n71\r\n81\r\n91\r\n101\r\n110\r\n", 81},
        {"", "60|70|80|90|100|110|", "60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n", 80},
    };
    for (const auto& c : cases) {
        OpenWindow w(kFile);
        textfile::writeAll(w.f.rig.path("ConsignePW.ini"), c.file);
        w.tickGroup(true);  // reads the file again
        EXPECT_EQ(w.values(), c.shown) << c.file;
        w.f.rig.click("PW6Sliders.PWValide");
        EXPECT_EQ(w.file(), c.written) << c.file;
        EXPECT_EQ(w.f.le(3).LePowerSet, c.le3) << c.file;
    }
}

}  // namespace
}  // namespace lec::test

#include <gtest/gtest.h>

#include <string>

#include "operation/power_panel.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

std::string at(const char* name, int i) {
    return std::string("Log.") + name + "(" + std::to_string(i) + ")";
}

// LE-1 lit with the file's 60, LE-2 connected and off, the panel shown as the
// user layout shows it.
struct Panel {
    EngineFixture f{{1, 2}, [] {
                        Rig::Options options;
                        options.prepare = [](const std::string& folder) {
                            textfile::writeAll(folder + "/ConsignePW.ini",
                                               "60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n");
                        };
                        return options;
                    }()};
    Panel() {
        for (const char* name : {"LabelOption", "Combo1", "Check2", "ComOperStartRS232"}) {
            f.control(std::string("Log.") + name).visible = true;
        }
        for (int i = 0; i < kLeCount; ++i) {
            f.control(at("Frame1", i)).visible = true;
            f.control(at("HScroll2", i)).visible = true;
        }
        f.startLit(1);
        f.run(400);
    }
    std::string frame(int i) { return f.control(at("Frame1", i)).caption; }
    std::string value(int i) { return f.control(at("LabelPanel", i)).caption; }
};

TEST(PowerPanel, TheFramesMirrorTheColumnTheSelectorChooses) {
    Panel p;
    // Timer51 put "Version" on the selector 250 ms after start-up.
    EXPECT_EQ(p.f.control("Log.Combo1").text, "Version");
    const struct {
        const char* entry;
        const char* column;
    } cases[] = {
        {"LFC", "Label32"},        {"VIS", "Label33"},    {"IR", "Label34"},
        {"RH", "Label35"},         {"Li", "Label36"},     {"VCC", "Label37"},
        {"MAT °C", "Label40"},     {"SHT °C", "Label41"}, {"PWRin", "Label15"},
        {"Prog. Step", "Label11"}, {"Ph", "Label29"},     {"LPC", "Label31"},
        {"Version", "Label39"},
    };
    for (const auto& c : cases) {
        p.f.rig.set("Log.Combo1", c.entry);
        // Compared at the mirror's tick: the values move with every frame.
        ASSERT_TRUE(p.f.runUntil([&] { return p.frame(0) == c.entry; }, PowerPanel::kMirrorMs));
        for (int i = 0; i < kLeCount; ++i) {
            EXPECT_EQ(p.frame(i), c.entry);
            EXPECT_EQ(p.value(i), p.f.control(at(c.column, i)).caption)
                << c.entry << " LE" << i + 1;
        }
    }
}

TEST(PowerPanel, StartingTheLinkShowsTheVersionThenTheLfcFiveSecondsLater) {
    Panel p;
    p.f.rig.set("Log.Combo1", "RH");
    p.f.rig.click("Log.ComOperStartRS232");
    EXPECT_EQ(p.f.control("Log.Combo1").text, "Version");
    p.f.run(PowerPanel::kBackToLfcMs - 10);
    EXPECT_EQ(p.f.control("Log.Combo1").text, "Version");
    p.f.run(20);
    EXPECT_EQ(p.f.control("Log.Combo1").text, "LFC");
    p.f.run(PowerPanel::kMirrorMs);
    EXPECT_EQ(p.frame(3), "LFC");
}

// A released slider applies at once: the file's line, the set-point in force,
// the "PWR in" column; the mirror rests until 5 s after the last movement.
TEST(PowerPanel, AReleasedSliderAppliesAtOnceAndTheMirrorRestsFiveSeconds) {
    Panel p;
    auto& f = p.f;
    f.rig.click("Log.ComOperStartRS232");
    f.run(PowerPanel::kBackToLfcMs + PowerPanel::kMirrorMs);
    f.rig.drag(at("HScroll2", 0), 85);
    EXPECT_EQ(p.frame(0), "PWin");
    EXPECT_EQ(p.value(0), " 850 We");
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "60\r\n70\r\n80\r\n90\r\n100\r\n110\r\n")
        << "nothing is applied while the thumb is held";
    f.run(3000);
    f.rig.drag(at("HScroll2", 0), 90);
    f.rig.release(at("HScroll2", 0));
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "90\r\n70\r\n80\r\n90\r\n100\r\n110\r\n");
    EXPECT_EQ(f.le(1).LePowerSet, 90);
    EXPECT_EQ(f.cell("Label15", 1).caption, "900 We");
    EXPECT_EQ(p.value(0), " 900 We");
    f.run(1000);
    EXPECT_EQ(f.framesTo(1).back()[4], 90);

    // 5 s after the release, not after the first movement.
    f.run(PowerPanel::kResumeMs - 1000 - 10);
    EXPECT_EQ(p.frame(0), "PWin");
    EXPECT_TRUE(f.runUntil([&] { return p.frame(0) == "LFC"; }, 10 + PowerPanel::kMirrorMs));
    EXPECT_EQ(p.value(0), f.cell("Label32", 1).caption);
}

TEST(PowerPanel, WithoutTheLinkStartedAMovedSliderKeepsTheMirrorCaption) {
    Panel p;
    auto& f = p.f;
    // LE-2 is off: the file and its set-point change, the FADEC gets it once lit.
    f.rig.set(at("HScroll2", 1), "40");
    EXPECT_EQ(p.frame(1), "Version");
    EXPECT_EQ(f.rig.fileBytes("ConsignePW.ini"), "60\r\n40\r\n80\r\n90\r\n100\r\n110\r\n");
    EXPECT_EQ(f.le(2).LePowerSet, 40);
    f.run(1000);
    EXPECT_NE(f.framesTo(2).back()[4], 40);
}

TEST(PowerPanel, HoldLocksTheSixSliders) {
    Panel p;
    p.f.rig.check("Log.Check2", true);
    for (int i = 0; i < kLeCount; ++i) {
        EXPECT_FALSE(p.f.control(at("HScroll2", i)).enabled);
    }
    p.f.rig.check("Log.Check2", false);
    EXPECT_TRUE(p.f.control(at("HScroll2", 5)).enabled);
}

}  // namespace
}  // namespace lec::test

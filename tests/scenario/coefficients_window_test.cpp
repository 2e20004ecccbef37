#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/software_settings.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/coefficients_window.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

constexpr const char* kMenu = "Log.mnuCoeff";
constexpr int kLoaded = CoefficientsWindow::kLayoutMs;  // loaded and laid out

Rig::Options installation(const std::vector<int>& activated) {
    SoftwareSettings settings;
    settings.CoefficientView = 1;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings);
}

std::string box(int n, int row) {
    return "Coefficients.Text" + std::to_string(n) + "(" + std::to_string(row) + ")";
}

// Coefficients.ini as created, with line `line` (0-based) replaced.
std::string fileWith(int line, const std::string& text) {
    auto lines = coefficients_file::defaultLines();
    lines.at(at(line)) = text;
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l + "\r\n";
    }
    return bytes;
}

TEST(CoefficientsWindow, TheActivatedEnginesColumnsArePackedFromTheLeft) {
    EngineFixture f{{1}, installation({3, 6})};
    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control("Coefficients.Label6(2)").left, 5160);
    EXPECT_EQ(f.control(box(3, 0)).left, 5160);
    EXPECT_EQ(f.control("Coefficients.Label6(5)").left, 5880);
    EXPECT_EQ(f.control(box(6, 11)).left, 5880);
    EXPECT_EQ(f.rig.form("Coefficients").width, 6755);
    EXPECT_FALSE(f.control(box(1, 0)).visible);
    EXPECT_FALSE(f.control("Coefficients.Label6(0)").visible);
    EXPECT_TRUE(f.control(box(3, 10)).visible);
    EXPECT_FALSE(f.control(box(3, 5)).visible) << "a spare row";
    EXPECT_EQ(f.control(box(3, 0)).text, "1");
    EXPECT_EQ(f.control(box(6, 10)).text, "4");

    // The settings window is where an engine is activated; its column comes
    // back, and the others move right.
    f.settings().LeActivated[0] = 1;
    f.run(kLoaded);
    EXPECT_TRUE(f.control(box(1, 0)).visible);
    EXPECT_FALSE(f.control(box(1, 5)).visible);
    EXPECT_EQ(f.control(box(1, 0)).left, 5160);
    EXPECT_EQ(f.control(box(6, 0)).left, 6600);
    EXPECT_EQ(f.rig.form("Coefficients").width, 7475);

    f.settings().LeActivated = {};
    f.run(kLoaded);
    EXPECT_EQ(f.rig.form("Coefficients").width, 5315);
}

// A box edited and the window closed: the file, the table in use, the LE
// table's cell and the data logger's text all change; a reopened window
// shows it again.
TEST(CoefficientsWindow, AnEditReachesTheFileAndTheLeTable) {
    EngineFixture f{{1}, installation({1})};
    f.fadec(1).force(13, 80);  // LFC
    f.run(500);
    ASSERT_EQ(f.cell("Label32", 1).caption, "80");
    f.rig.click(kMenu);
    f.run(kLoaded);
    f.rig.set(box(1, 1), "0.5");
    EXPECT_EQ(f.control(box(1, 1)).back, colours::kWindowBackground);
    f.rig.close("Coefficients");
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), fileWith(1, "0.5"));
    EXPECT_EQ(f.channels().LeCoefficients[0][1], "0.5");
    f.run(500);
    EXPECT_EQ(f.cell("Label32", 1).caption, "40");
    EXPECT_EQ(f.le(1).LeLfcText, "40");

    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control(box(1, 1)).text, "0.5");
}

// A mistyped coefficient shows red while it is wrong and scales by 0, never
// by what the entry held before.
TEST(CoefficientsWindow, ATextThatIsNoNumberTurnsRedAndCountsAsZero) {
    EngineFixture f{{1}, installation({1})};
    f.fadec(1).force(13, 80);
    f.rig.click(kMenu);
    f.run(kLoaded);
    f.rig.set(box(1, 1), "O.5");
    EXPECT_EQ(f.control(box(1, 1)).back, CoefficientsWindow::kNotANumber);
    f.rig.close("Coefficients");
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), fileWith(1, "O.5"));
    f.run(500);
    EXPECT_EQ(f.cell("Label32", 1).caption, "0");
    EXPECT_EQ(f.le(1).LeLfcText, "0");

    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control(box(1, 1)).back, CoefficientsWindow::kNotANumber);
    f.rig.set(box(1, 1), "2");
    EXPECT_EQ(f.control(box(1, 1)).back, colours::kWindowBackground);
}

// Whatever happens to the file, a close never writes empty boxes over the
// coefficients: boxes not yet filled are not saved, and a file gone since the
// start-up gives the boxes the table in use.
TEST(CoefficientsWindow, ACloseNeverSavesBoxesThatHoldNoTable) {
    EngineFixture f{{1}, installation({1})};
    const std::string created = f.rig.fileBytes("Coefficients.ini");
    f.rig.click(kMenu);
    f.rig.close("Coefficients");  // before its 50 ms load
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), created);

    ASSERT_EQ(std::remove(f.rig.path("Coefficients.ini").c_str()), 0);
    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control(box(2, 10)).text, "4");
    f.rig.close("Coefficients");
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), created);
}

}  // namespace
}  // namespace lec::test

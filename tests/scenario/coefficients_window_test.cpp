#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/software_settings.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/coefficients_window.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

constexpr const char* kMenu = "Log.mnuCoeff";
constexpr int kLoaded = CoefficientsWindow::kLayoutMs;  // loaded and laid out
const std::string kWhy = std::string("Coefficients.") + CoefficientsWindow::kWhyLine;

Rig::Options installation(const std::vector<int>& activated, Rig::Options options = {}) {
    SoftwareSettings settings;
    settings.CoefficientView = 1;
    for (int n : activated) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings, std::move(options));
}

std::string box(int n, int row) {
    return "Coefficients.Text" + std::to_string(n) + "(" + std::to_string(row) + ")";
}

// Coefficients.ini as created, with the lines given (0-based) replaced.
std::string fileWith(const std::vector<std::pair<int, std::string>>& changes) {
    auto lines = coefficients_file::defaultLines();
    for (const auto& [line, text] : changes) {
        lines.at(at(line)) = text;
    }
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
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), fileWith({{1, "0.5"}}));
    EXPECT_EQ(f.channels().LeCoefficients[0][1], "0.5");
    f.run(500);
    EXPECT_EQ(f.cell("Label32", 1).caption, "40");
    EXPECT_EQ(f.le(1).LeLfcText, "40");

    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control(box(1, 1)).text, "0.5");
}

// Only a decimal number typed in a box is taken at the close. Any other
// text turns the box red, the line under the data rows says why, and the
// entry in force stays in the file and in use (LFC 80 scaled by it): what
// was typed on the way to it (the "2" of "2,5") is never taken.
TEST(CoefficientsWindow, OnlyADecimalNumberIsTaken) {
    struct Case {
        const char* typed;
        const char* stays;   // the value the line names; null: taken
        const char* inFile;  // line 2: LE-1 [LFC]
        const char* lfc;     // the LE table's cell
    };
    // In this order: each case starts from the entry the one before left.
    const Case cases[] = {
        {"2,5", "1", "1", "80"},        {"0.5", nullptr, "0.5", "40"}, {"2x", "0.5", "0.5", "40"},
        {" 2 ", nullptr, " 2 ", "160"}, {"1e3", "2", " 2 ", "160"},    {".5", nullptr, ".5", "40"},
        {"", "0.5", ".5", "40"},        {"2.", nullptr, "2.", "160"},  {"-1", nullptr, "-1", "-80"},
    };
    EngineFixture f{{1}, installation({1})};
    f.fadec(1).force(13, 80);  // LFC
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        f.rig.click(kMenu);
        f.run(kLoaded);
        f.rig.set(box(1, 1), "2");
        f.rig.set(box(1, 1), c.typed);
        const bool taken = c.stays == nullptr;
        EXPECT_EQ(f.control(box(1, 1)).back,
                  taken ? colours::kWindowBackground : CoefficientsWindow::kNotANumber);
        EXPECT_EQ(f.control(kWhy).caption, taken ? ""
                                                 : "LE-1 [LFC] is not a decimal number: " +
                                                       std::string(c.stays) + " stays in use");
        f.rig.close("Coefficients");
        EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"), fileWith({{1, c.inFile}}));
        EXPECT_EQ(f.channels().LeCoefficients[0][1], c.inFile);
        f.run(500);
        EXPECT_EQ(f.cell("Label32", 1).caption, c.lfc);
        EXPECT_EQ(f.le(1).LeLfcText, c.lfc);
    }
}

// An older file may hold entries that are no number: they are used for
// their leading number as always (LFC 80 x "2,5" = 160), show red when the
// window opens, and stay in the file until a number is typed over them. The
// line speaks of the box typed into last, else of the first red box in view.
TEST(CoefficientsWindow, AnEntryAnOlderFileLeftThatIsNoNumberIsShownAndKept) {
    constexpr int kLe2Vcc = 15 + 10;  // not activated: out of view
    const std::string older = fileWith({{1, "2,5"}, {kLe2Vcc, "4 V"}});
    Rig::Options options;
    options.prepare = [older](const std::string& folder) {
        textfile::writeAll(folder + "/Coefficients.ini", older);
    };
    EngineFixture f{{1}, installation({1}, options)};
    f.fadec(1).force(13, 80);
    f.run(500);
    EXPECT_EQ(f.cell("Label32", 1).caption, "160");

    f.rig.click(kMenu);
    f.run(kLoaded);
    EXPECT_EQ(f.control(box(1, 1)).back, CoefficientsWindow::kNotANumber);
    EXPECT_EQ(f.control(box(2, 10)).back, CoefficientsWindow::kNotANumber);
    EXPECT_EQ(f.control(kWhy).caption, "LE-1 [LFC] is not a decimal number: 2 stays in use");
    f.rig.set(box(1, 2), "1;5");  // VIS
    EXPECT_EQ(f.control(kWhy).caption, "LE-1 [VIS] is not a decimal number: 1 stays in use");
    f.rig.set(box(1, 2), "1.5");
    EXPECT_EQ(f.control(kWhy).caption, "LE-1 [LFC] is not a decimal number: 2 stays in use");
    f.rig.close("Coefficients");
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"),
              fileWith({{1, "2,5"}, {2, "1.5"}, {kLe2Vcc, "4 V"}}));

    f.rig.click(kMenu);
    f.run(kLoaded);
    f.rig.set(box(1, 1), "2.5");
    EXPECT_EQ(f.control(kWhy).caption, "");
    f.rig.close("Coefficients");
    EXPECT_EQ(f.rig.fileBytes("Coefficients.ini"),
              fileWith({{1, "2.5"}, {2, "1.5"}, {kLe2Vcc, "4 V"}}));
    f.run(500);
    EXPECT_EQ(f.cell("Label32", 1).caption, "200");

    // LE-2 switched on brings its red box into view, and onto the line.
    f.rig.click(kMenu);
    f.run(kLoaded);
    f.settings().LeActivated[1] = 1;
    f.run(kLoaded);
    EXPECT_EQ(f.control(kWhy).caption, "LE-2 [VCC] is not a decimal number: 4 stays in use");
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

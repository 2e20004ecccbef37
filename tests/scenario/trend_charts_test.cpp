// The trend charts on the rig: what a step draws where, the pop-up menu, the
// pictures in Img and Screen, the clock, the motor labels and the
// thermometer's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/main_window.h"
#include "core/slots.h"
#include "records/trend_charts.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

namespace fs = std::filesystem;

// Chart background; a trace row that reads black was not drawn there.
constexpr Colour kBlack = colours::kBlack;
constexpr Colour kWhite = colours::kWhite;
// Phase ticks and their numbers are yellow, which texts(n, kYellow) filters on.
constexpr Colour kYellow = Colour::rgb(255, 255, 0);
// Colour of the data logger's marks made by markLogging.
constexpr Colour kLogRed = Colour::rgb(255, 0, 0);
// Size of each chart surface and of its saved pictures, 467 by 281, as the BMP header checks
// confirm.
constexpr int kWidth = 467;
constexpr int kHeight = 281;

// A value forced into one status slot, with where its trace must appear.
struct TraceCase {
    // name labels failures, slot is forced on the FADEC, and row and colour say where and in what
    // colour the trace must be drawn.
    const char* name;
    int slot;
    int value;
    int row;
    Colour colour;
};
// Every trace on its own row, clear of the reference levels (rows 255, 230).
constexpr TraceCase kTraces[] = {
    {"LPC", slot::kLpc, 200, 56, Colour::rgb(255, 0, 255)},
    {"LFC", slot::kLfc, 150, 106, Colour::rgb(0, 255, 0)},
    {"VIS", slot::kVis, 120, 136, Colour::rgb(255, 255, 255)},
    {"IR", slot::kIr, 90, 166, Colour::rgb(255, 100, 100)},
    {"RH", slot::kRh, 60, 196, Colour::rgb(0, 170, 255)},
    {"MAT", slot::kMatTemp, 40, 176, Colour::rgb(255, 255, 0)},
    {"SHT", slot::kShtTemp, 20, 216, Colour::rgb(0, 255, 255)},
    {"Motor", slot::kMotorDa, 40, 40, Colour::rgb(192, 192, 192)},
};

// Only LE-1 and LE-2 are activated. One flag sets both HideSht and MotorRpmControl, so the SHT and
// motor traces are on or off together. LinkLossAlarm is set for the link-loss test below, which
// waits for LeLinkLost.
SoftwareSettings chartSettings(bool shtAndMotor) {
    SoftwareSettings s;
    s.LeActivated = {1, 1, 0, 0, 0, 0};
    s.HideSht = shtAndMotor ? 1 : 0;
    s.MotorRpmControl = shtAndMotor ? 1 : 0;
    s.LinkLossAlarm = 1;
    return s;
}

// A picture file's pixel, read from its bytes (24-bit, rows bottom-up).
Colour bmpPixel(const std::string& bytes, int x, int y) {
    // Each BMP row is padded to a multiple of 4 bytes: 467 * 3 = 1401 bytes of pixels become 1404.
    const std::size_t rowSize = (std::size_t{kWidth} * 3 + 3) / 4 * 4;
    // 54 bytes of file and info header come first, and rows are stored bottom-up, so y = 0 is the
    // last row: pixel (0, 0) starts at 54 + 280 * 1404 = 393174.
    const std::size_t at =
        54 + static_cast<std::size_t>(kHeight - 1 - y) * rowSize + 3 * static_cast<std::size_t>(x);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes.at(i)); };
    // Pixels are stored blue, green, red, so red is the third byte.
    return Colour::rgb(byte(at + 2), byte(at + 1), byte(at));
}

// Reads an unsigned 32-bit little-endian value; bytes.at throws if fewer than four bytes follow
// at.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at + i))) << (8 * i);
    }
    return v;
}

// Wraps an EngineFixture and addresses each chart, its column and its pop-up menu by LE number
// from 1.
class ChartFixture {
public:
    explicit ChartFixture(const std::vector<int>& engines, Rig::Options options = {})
        : f(engines, std::move(options)) {}

    MemorySurface& chart(int n) {
        // The rig draws each chart on a MemorySurface, whose pixels, texts and BMP bytes the tests
        // read.
        return *dynamic_cast<MemorySurface*>(f.control(address(n)).surface);
    }
    // kChartPictures is indexed from 0, so the chart of LE n is entry n - 1.
    static std::string address(int n) { return std::string("Log.") + kChartPictures[n - 1]; }
    // The tests wait on this column to know how far the chart has stepped; once it reaches 8, the
    // last segment drawn ends at column 7.
    int column(int n) { return f.le(n).LeGraphColumn; }
    TrendCharts& charts() { return f.rig.program->trendCharts(); }

    void forceTraces(int n) {
        for (const auto& t : kTraces) {
            // Forced before any start, so the first step already sees every value.
            f.fadec(n).force(t.slot, t.value);
        }
    }
    // Through the pop-up menu of the chart of LE n, which must be shown.
    void menu(int n, const std::string& entry) {
        // The menu acts on the chart it was opened on, as the clear-screen test checks.
        f.rig.rightClick(address(n));
        f.rig.click("Log." + entry);
    }
    bool runToColumn(int n, int col, std::int64_t limitMs = 120000) {
        // Returns false on timeout, so callers wrap it in ASSERT_TRUE.
        return f.runUntil([&] { return column(n) == col; }, limitMs);
    }
    // The texts the chart of LE n holds in `colour` ("phase ticks").
    std::vector<MemorySurface::TextItem> texts(int n, Colour colour) {
        std::vector<MemorySurface::TextItem> out;
        for (const auto& t : chart(n).texts()) {
            // Ticks are yellow and level values white, so a colour picks one kind of text.
            if (t.colour == colour) {
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<std::string> pictures(const char* folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(f.rig.path(folder))) {
            names.push_back(e.path().filename().string());
        }
        // Sorted because directory_iterator gives no order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Public, so tests drive the rig, the FADECs and the records directly.
    EngineFixture f;
};

// --- The chart step ---

TEST(TrendChart, AStartedChartDrawsItsFirstSegmentsFromColumnSixToSeven) {
    // LE-1 draws the SHT trace while the SHT column is hidden, as the others do.
    for (const bool shtAndMotor : {true, false}) {
        SCOPED_TRACE(shtAndMotor ? "SHT and motor on" : "SHT and motor off");
        ChartFixture c({1}, withSettings(chartSettings(shtAndMotor)));
        c.forceTraces(1);
        c.f.clickStart(1);
        ASSERT_TRUE(c.runToColumn(1, 8));
        const MemorySurface& s = c.chart(1);
        for (const auto& t : kTraces) {
            // With the option off, only the SHT and motor traces are left undrawn.
            const bool due = shtAndMotor || (t.slot != slot::kShtTemp && t.slot != slot::kMotorDa);
            // The first segment covers columns 6 and 7 only.
            EXPECT_EQ(s.pixel(5, t.row), kBlack) << t.name;
            EXPECT_EQ(s.pixel(6, t.row), due ? t.colour : kBlack) << t.name;
            EXPECT_EQ(s.pixel(7, t.row), due ? t.colour : kBlack) << t.name;
            EXPECT_EQ(s.pixel(8, t.row), kBlack) << t.name;
        }
        // Phase 1 was seen at the first step: its tick stands at column 7.
        EXPECT_EQ(s.pixel(7, 0), kYellow);
        // The tick runs from row 0 down to row 10 and no further.
        EXPECT_EQ(s.pixel(7, 10), kYellow);
        EXPECT_EQ(s.pixel(7, 11), kBlack);
        const auto ticks = c.texts(1, kYellow);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].text, " 1");
        // The tick's number starts 6 pixels left of its column, x 1 for column 7, the offset the
        // next test relies on.
        EXPECT_EQ(ticks[0].x, 1);
        EXPECT_EQ(ticks[0].y, 11);
    }
}

TEST(TrendChart, PhasesAreShadedTickedAndTheLevelsDottedAcross) {
    ChartFixture c({2}, withSettings(chartSettings(false)));
    for (const auto& t : kTraces) {
        c.f.fadec(2).force(t.slot, 10);  // every trace low, rows 236 and 246
    }
    // Shows LE-2's panel, so the chart whose menu is opened next is visible.
    c.f.rig.click("Log.Label26(1)");
    c.menu(2, "mnuTimeBase(1)");  // 100 ms
    c.f.startLit(2);
    c.f.run(1000);
    c.f.rig.click("Log.Label28(1)");  // Stop: phase 6
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(2).LePhase == 6; }, 5000));
    c.f.run(1000);
    const MemorySurface& s = c.chart(2);

    // One tick a phase, each at the column after the first step of its phase.
    std::vector<std::string> numbers;
    std::vector<int> tickColumns;
    for (const auto& t : c.texts(2, kYellow)) {
        numbers.push_back(t.text);
        // Each tick's column is its text x plus 6, as in the first test.
        tickColumns.push_back(t.x + 6);
        EXPECT_EQ(t.y, 11);
        EXPECT_EQ(s.pixel(t.x + 6, 0), kYellow) << t.text;
        EXPECT_EQ(s.pixel(t.x + 6, 10), kYellow) << t.text;
    }
    // One tick per phase, in order from 1 to 6.
    ASSERT_EQ(numbers, (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6"}));

    const struct {
        int phase;
        int top;  // first shaded row
        Colour grey;
    } shadings[] = {
        {1, 0, kBlack},
        {2, 28, Colour::rgb(35, 35, 35)},
        {3, 28, Colour::rgb(60, 60, 60)},
        {4, 28, Colour::rgb(75, 75, 75)},
        {5, 0, kBlack},
        {6, 30, Colour::rgb(87, 87, 87)},
    };
    for (const auto& sh : shadings) {
        // The tick column is a step of that phase; phases 1 and 5 leave it black.
        const int x = tickColumns[static_cast<std::size_t>(sh.phase - 1)];  // a step of that phase
        EXPECT_EQ(s.pixel(x, 120), sh.grey) << "phase " << sh.phase;
        // top 0 marks an unshaded phase, whose band edges are not checked.
        if (sh.top != 0) {
            EXPECT_EQ(s.pixel(x, sh.top), sh.grey) << "phase " << sh.phase;
            // The row above the band stays black, and the band reaches down to row 254.
            EXPECT_EQ(s.pixel(x, sh.top - 1), kBlack) << "phase " << sh.phase;
            EXPECT_EQ(s.pixel(x, 254), sh.grey) << "phase " << sh.phase;
        }
    }

    // The levels of the start's parameter table (rows 29: 0, 27: 25, 24: 35)
    // at 255 - level, one point every 3 pixels; row 24's on the temperature
    // scale in phase 6. Each value printed with its blank, the same on every
    // engine's chart.
    const struct {
        int row;
        Colour colour;
    } dotted[] = {
        {255, Colour::rgb(255, 0, 255)}, {230, Colour::rgb(192, 192, 192)}, {185, kYellow}};
    for (const auto& d : dotted) {
        // Dotted every 3 pixels: columns 0 and 3 are lit, 1 and 2 black, and 465 (3 * 155) is lit.
        EXPECT_EQ(s.pixel(0, d.row), d.colour) << d.row;
        EXPECT_EQ(s.pixel(1, d.row), kBlack) << d.row;
        EXPECT_EQ(s.pixel(2, d.row), kBlack) << d.row;
        EXPECT_EQ(s.pixel(3, d.row), d.colour) << d.row;
        EXPECT_EQ(s.pixel(465, d.row), d.colour) << d.row;
    }
    std::vector<std::tuple<int, int, std::string>> values;
    for (const auto& t : c.texts(2, kWhite)) {
        values.emplace_back(t.x, t.y, t.text);
    }
    std::sort(values.begin(), values.end());
    // A value may be drawn more than once, so duplicates are dropped before comparing.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Each value sits 6 rows above its level's row (230 - 6 = 224, 255 - 6 = 249, 185 - 6 = 179),
    // and the 35 is printed at x 445, on the right.
    EXPECT_EQ(values, (std::vector<std::tuple<int, int, std::string>>{
                          {5, 224, " 25"}, {5, 249, " 0"}, {445, 179, " 35"}}));

    // The phase-6 picture: the chart as it stood at the step that saw phase 6.
    const std::string picture = c.f.rig.fileBytes("Img/LE2-0000.bmp");
    ASSERT_GT(picture.size(), 54u);
    const int x6 = tickColumns.back();
    EXPECT_EQ(bmpPixel(picture, x6, 0), kYellow);
    // The column before the tick already holds phase 6's grey.
    EXPECT_EQ(bmpPixel(picture, x6 - 1, 120), Colour::rgb(87, 87, 87));
    EXPECT_EQ(bmpPixel(picture, x6, 120), kBlack);  // drawn by the next step
}

TEST(TrendChart, ScrollingStartsANewScreenPastColumn460AndOffItStopsAtTheEdge) {
    ChartFixture c({1});
    c.forceTraces(1);
    // The phase is forced to 5 so that the chart steps without a start.
    c.f.fadec(1).force(slot::kPhase, 5);
    c.menu(1, "mnuTimeBase(0)");  // 50 ms
    const TraceCase& lfc = kTraces[1];
    ASSERT_TRUE(c.runToColumn(1, 460));
    // Column 459 is drawn on the screen about to be replaced.
    EXPECT_EQ(c.chart(1).pixel(459, lfc.row), lfc.colour);
    // The step at column 460 draws its segment and starts the new screen.
    ASSERT_TRUE(c.f.runUntil([&] { return c.column(1) != 460; }, 1000));
    // After the step at 460, the column returns to 0.
    EXPECT_EQ(c.column(1), 0);
    // Every seventh column is sampled to show that the new screen is black.
    for (int x = 0; x < kWidth; x += 7) {
        EXPECT_EQ(c.chart(1).pixel(x, lfc.row), kBlack) << x;
    }
    ASSERT_TRUE(c.runToColumn(1, 8));
    // A new screen draws its first segment at columns 6 and 7, as a started chart does.
    EXPECT_EQ(c.chart(1).pixel(5, lfc.row), kBlack);
    EXPECT_EQ(c.chart(1).pixel(6, lfc.row), lfc.colour);
    EXPECT_EQ(c.chart(1).pixel(7, lfc.row), lfc.colour);

    c.menu(1, "mnuScroll");
    // Scroll is on by default, so this click switches it off.
    EXPECT_EQ(c.f.control("Log.mnuScroll").checked, 0);
    ASSERT_TRUE(c.runToColumn(1, 470));
    // With scroll off, the chart runs past 460 to its last pixel column, 466.
    EXPECT_EQ(c.chart(1).pixel(466, lfc.row), lfc.colour);
    const std::string edge = c.chart(1).bmpBytes();
    ASSERT_TRUE(c.runToColumn(1, 500));
    // The column keeps counting past the edge while the picture stays unchanged.
    EXPECT_EQ(c.chart(1).bmpBytes(), edge) << "nothing new visible past the edge";

    c.menu(1, "mnuClearScreen");
    // Clear Screen returns the column to 0 at once, without waiting for a step.
    EXPECT_EQ(c.column(1), 0);
    ASSERT_TRUE(c.runToColumn(1, 8));
    EXPECT_EQ(c.chart(1).pixel(7, lfc.row), lfc.colour);
    // The old trace at column 466 is gone.
    EXPECT_EQ(c.chart(1).pixel(466, lfc.row), kBlack);
}

TEST(TrendChart, ChartsDrawOnlyOutOfPhaseZeroWithTheirLinkUpAndResumeWhereTheyStopped) {
    ChartFixture c({1}, withSettings(chartSettings(false)));
    c.f.run(2000);
    // No step is taken in phase 0, so the column stays at 0 after two seconds.
    EXPECT_EQ(c.column(1), 0) << "phase 0: no step";
    c.f.fadec(1).force(slot::kPhase, 5);
    ASSERT_TRUE(c.runToColumn(1, 10, 10000));

    c.f.fadec(1).setSilent(true);
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(1).LeLinkLost == 1; }, 30000));
    // 200 ms more lets a step under way finish before the column is taken.
    c.f.run(200);
    const int stopped = c.column(1);
    c.f.run(5000);
    EXPECT_EQ(c.column(1), stopped);

    c.f.fadec(1).setSilent(false);
    // The chart resumes at the next column rather than starting a new screen.
    ASSERT_TRUE(c.f.runUntil([&] { return c.column(1) == stopped + 1; }, 5000));
    EXPECT_EQ(c.f.le(1).LeLinkLost, 0);
}

TEST(TrendChart, TheDataLoggerMarksTheChartsOfLitEnginesAtTheirColumn) {
    ChartFixture c({1, 2});
    c.f.fadec(1).force(slot::kPhase, 5);
    c.f.fadec(2).force(slot::kPhase, 3);
    ASSERT_TRUE(c.runToColumn(1, 20, 20000));
    // Marks the charts at once, without waiting for a step.
    c.charts().markLogging();
    const int x = c.column(1);
    for (int y = 0; y <= 270; y += 3) {
        // The mark is dotted on every third row from 0 to 270.
        EXPECT_EQ(c.chart(1).pixel(x, y), kLogRed) << y;
    }
    // Row 1 falls between the dots on rows 0 and 3.
    EXPECT_NE(c.chart(1).pixel(x, 1), kLogRed);
    for (int y = 0; y <= 270; ++y) {
        // The phase 3 chart gets no mark on any row.
        ASSERT_NE(c.chart(2).pixel(c.column(2), y), kLogRed) << "phase 3 is not marked";
    }
}

TEST(TrendChart, AFrameInPhaseZeroBlacksTheLowerCornerOnly) {
    ChartFixture c({1});
    c.f.fadec(1).force(slot::kPhase, 5);
    // At the default 400 ms a column, 400 columns take 160 s, inside the 200 s limit.
    ASSERT_TRUE(c.runToColumn(1, 400, 200000));
    c.charts().markLogging();  // dots down to row 270, through the corner
    ASSERT_EQ(c.chart(1).pixel(400, 270), kLogRed);

    c.f.fadec(1).force(slot::kPhase, 0);
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(1).LePhase == 0; }, 5000));
    // Counts every pixel that is not black in the rectangle from x 345 to 445, rows 259 to 275.
    int lit = 0;
    for (int x = 345; x <= 445; ++x) {
        for (int y = 259; y <= 275; ++y) {
            lit += c.chart(1).pixel(x, y) == kBlack ? 0 : 1;
        }
    }
    EXPECT_EQ(lit, 0);
    // Row 258, a multiple of 3, keeps its dot: only the corner was blacked.
    EXPECT_EQ(c.chart(1).pixel(400, 258), kLogRed) << "above the corner";
}

// --- The pop-up menu ---

TEST(TrendChartMenu, TheTimeBaseIsOneForAllChartsAndThePictureOptionsExcludeEachOther) {
    ChartFixture c({1});
    // One timer per engine chart, each at 400 ms before any choice is made.
    Timer* timers[kLeCount] = {};
    const char* names[] = {"Timer4", "Timer6", "Timer10", "Timer18", "Timer20", "Timer28"};
    for (int i = 0; i < kLeCount; ++i) {
        timers[i] = c.f.rig.form("Log").timer(names[i]);
        ASSERT_NE(timers[i], nullptr) << names[i];
        EXPECT_EQ(timers[i]->interval(), 400);
    }
    const auto checks = [&] {
        std::string marks;
        // The five time-base checks as digits, then Scroll, Auto-Save and Permanent, each after a
        // blank.
        for (int k = 0; k < 5; ++k) {
            marks +=
                std::to_string(c.f.control("Log.mnuTimeBase(" + std::to_string(k) + ")").checked);
        }
        for (const char* entry : {"mnuScroll", "mnuAutoSaveScreen", "mnuScreenShotpermanent"}) {
            marks += " " + std::to_string(c.f.control(std::string("Log.") + entry).checked);
        }
        return marks;
    };
    // Time base 3 is checked by default, and Scroll is on.
    EXPECT_EQ(checks(), "00010 1 0 0");

    c.menu(1, "mnuTimeBase(1)");
    EXPECT_EQ(checks(), "01000 1 0 0");
    // A time base chosen on one chart sets every engine's timer.
    for (Timer* t : timers) {
        EXPECT_EQ(t->interval(), 100);
    }
    c.f.fadec(1).force(slot::kPhase, 5);
    ASSERT_TRUE(c.runToColumn(1, 1, 5000));
    c.f.run(1000);
    // From column 1, 1000 ms at 100 ms a column gives 10 more columns: 11.
    EXPECT_EQ(c.column(1), 11) << "a column every 100 ms";

    const struct {
        const char* entry;
        const char* after;
    } steps[] = {
        {"mnuAutoSaveScreen", "01000 1 1 0"},      {"mnuScreenShotpermanent", "01000 1 0 1"},
        {"mnuAutoSaveScreen", "01000 1 1 0"},      {"mnuAutoSaveScreen", "01000 1 0 0"},
        {"mnuScreenShotpermanent", "01000 1 0 1"}, {"mnuScroll", "01000 0 0 1"},
    };
    // Switching Auto-Save or Permanent on switches the other off. A second click on a checked
    // entry switches it off, and Scroll changes neither.
    for (const auto& step : steps) {
        c.menu(1, step.entry);
        EXPECT_EQ(checks(), step.after) << "after " << step.entry;
    }
}

TEST(TrendChartMenu, ClearScreenClearsTheChartTheMenuWasOpenedOn) {
    ChartFixture c({1, 2});
    c.forceTraces(1);
    c.forceTraces(2);
    c.f.fadec(1).force(slot::kPhase, 5);
    c.f.fadec(2).force(slot::kPhase, 5);
    ASSERT_TRUE(c.runToColumn(2, 20, 20000));
    // Showing LE-2's panel hides LE-1's chart.
    c.f.rig.click("Log.Label26(1)");
    EXPECT_TRUE(c.f.control(ChartFixture::address(2)).visible);
    EXPECT_FALSE(c.f.control(ChartFixture::address(1)).visible);
    const int le1 = c.column(1);
    c.menu(2, "mnuClearScreen");
    // The menu records its chart by index from 0, so 1 is LE-2.
    EXPECT_EQ(c.charts().GraphMenuTarget, 1);
    EXPECT_EQ(c.column(2), 0);
    // The cleared chart equals a fresh black 467 by 281 surface.
    EXPECT_EQ(c.chart(2).bmpBytes(), MemorySurface(kWidth, kHeight, kBlack).bmpBytes());
    // LE-1's chart keeps its column and its trace.
    EXPECT_EQ(c.column(1), le1);
    EXPECT_EQ(c.chart(1).pixel(10, kTraces[1].row), kTraces[1].colour);
}

TEST(TrendChartMenu, EraseListErrorEmptiesTheErrorList) {
    ChartFixture c({1});
    c.f.control("Log.List4").addItem("LE1  Motor M - speed too slow");
    c.menu(1, "mnuEraseListe4");
    EXPECT_EQ(c.f.control("Log.List4").listCount(), 0);
}

// --- Pictures ---

TEST(ChartPictures, ScreensAreNumberedAcrossEnginesInEachFolderPast9999) {
    Rig::Options options;
    // Runs before the program starts and leaves pictures in both folders.
    options.prepare = [](const std::string& app) {
        fs::create_directories(app + "/Img");
        fs::create_directories(app + "/Screen");
        std::ofstream(app + "/Img/LE3-0041.bmp") << "x";
        std::ofstream(app + "/Img/LE2-0000.bmp") << "x";
        std::ofstream(app + "/Screen/LE4-9999.bmp") << "x";
    };
    ChartFixture c({1, 2}, options);
    c.menu(1, "mnuTimeBase(0)");
    c.menu(1, "mnuAutoSaveScreen");
    // LE-2 a few columns behind LE-1, so LE-1 takes each number first.
    c.f.fadec(1).force(slot::kPhase, 5);
    // LE-1 starts a few columns earlier, so it reaches column 459 and takes each number first.
    ASSERT_TRUE(c.runToColumn(1, 3, 5000));
    c.f.fadec(2).force(slot::kPhase, 5);
    ASSERT_TRUE(c.runToColumn(2, 459, 60000));
    // Ten milliseconds more let the picture taken at column 459 be written.
    c.f.run(10);
    // Numbers follow the highest one already in the folder, whatever its engine: 41 in Img gives
    // LE-1 0042 and LE-2 0043.
    EXPECT_EQ(c.pictures("Img"), (std::vector<std::string>{"LE1-0042.bmp", "LE2-0000.bmp",
                                                           "LE2-0043.bmp", "LE3-0041.bmp"}));
    const std::string bmp = c.f.rig.fileBytes("Img/LE1-0042.bmp");
    ASSERT_GT(bmp.size(), 54u);
    // Checks the BMP signature, width 467 and height 281 at offsets 18 and 22, and 24 bits per
    // pixel at offset 28.
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 18), 467u);
    EXPECT_EQ(le32(bmp, 22), 281u);
    EXPECT_EQ(bmp[28], 24);

    // Permanent switches Auto-Save off and saves to Screen instead.
    c.menu(1, "mnuScreenShotpermanent");
    // Waiting for column 100 first makes the next 459 belong to the next screen.
    ASSERT_TRUE(c.runToColumn(2, 100, 60000));
    ASSERT_TRUE(c.runToColumn(2, 459, 60000));
    c.f.run(10);
    // Past 9999 the numbers take five digits: 10000 and 10001.
    EXPECT_EQ(c.pictures("Screen"),
              (std::vector<std::string>{"LE1-10000.bmp", "LE2-10001.bmp", "LE4-9999.bmp"}));
    EXPECT_EQ(c.pictures("Img").size(), 4u) << "Auto-Save is off now";
}

TEST(ChartPictures, NoPictureOfAnEngineInPhaseZeroAtColumn459) {
    ChartFixture c({1});
    c.menu(1, "mnuTimeBase(0)");
    c.menu(1, "mnuAutoSaveScreen");
    c.f.fadec(1).force(slot::kPhase, 5);
    ASSERT_TRUE(c.runToColumn(1, 450, 60000));
    c.menu(1, "mnuTimeBase(4)");  // 800 ms: phase 0 stops the chart between two steps
    ASSERT_TRUE(c.runToColumn(1, 458, 60000));
    c.f.fadec(1).force(slot::kPhase, 0);
    ASSERT_TRUE(c.f.runUntil([&] { return c.f.le(1).LePhase == 0; }, 1000));
    // The chart's tick that still came as the phase turned 0.
    c.charts().step(0);
    EXPECT_EQ(c.column(1), 459);
    c.f.run(2000);
    // No picture is saved for a screen that ends in phase 0.
    EXPECT_TRUE(c.pictures("Img").empty());
}

TEST(ChartPictures, AFolderThatCannotBeWrittenIsReportedOnceAndTheChartsGoOn) {
    ChartFixture c({1});
    c.menu(1, "mnuTimeBase(0)");
    c.menu(1, "mnuAutoSaveScreen");
    c.f.fadec(1).force(slot::kPhase, 5);
    // A plain file where the folder was: nothing can be written there.
    fs::remove_all(c.f.rig.path("Img"));
    std::ofstream(c.f.rig.path("Img")) << "not a folder";
    // Two full screens: each fails to save, and the chart starts a new screen after each.
    for (int screen = 0; screen < 2; ++screen) {
        ASSERT_TRUE(c.runToColumn(1, 459, 60000));
        ASSERT_TRUE(c.runToColumn(1, 10, 60000)) << "the chart goes on";
    }
    // Two failures, one record.
    EXPECT_EQ(c.f.records("  Picture LE1-0001.bmp could not be written in the folder Img "), 1);

    // A folder that has gone is made again.
    fs::remove(c.f.rig.path("Img"));
    // The next screen's picture makes the folder again.
    ASSERT_TRUE(c.runToColumn(1, 459, 60000));
    c.f.run(10);
    // The picture takes the name the failure reported.
    EXPECT_EQ(c.pictures("Img"), std::vector<std::string>{"LE1-0001.bmp"});
}

// --- Beside the chart ---

TEST(ChartLabels, ClockAndMotorLabelsAreRefreshedEverySecond) {
    for (const bool motor : {true, false}) {
        SCOPED_TRACE(motor ? "motor option on" : "motor option off");
        ChartFixture c({1}, withSettings(chartSettings(motor)));
        c.f.fadec(1).force(slot::kMotorDa, 84);
        c.f.run(1000);
        const std::string before = c.f.control("Log.Label25").caption;
        // The caption changes within 1.5 s of its last change, so it is refreshed at least once a
        // second.
        ASSERT_TRUE(
            c.f.runUntil([&] { return c.f.control("Log.Label25").caption != before; }, 1500));
        EXPECT_EQ(c.f.control("Log.Label25").caption,
                  c.f.rig.clock.shortTime() + "  /  " + c.f.rig.clock.shortDate());
        // The motor labels are shown only with the motor option.
        EXPECT_EQ(c.f.control("Log.Label9").visible, motor);
        EXPECT_EQ(c.f.control("Log.Label22").visible, motor);
        if (motor) {
            // The speed reads 0 RPM although the DA value is forced to 84.
            EXPECT_EQ(c.f.control("Log.Label9").caption, " Speed of M = 0 RPM");
            EXPECT_EQ(c.f.control("Log.Label22").caption, " Value DA      = 84");
            // Clicking the speed label opens the Saisie form and sets SpeedInputMode to 1.
            c.f.rig.click("Log.Label9");
            EXPECT_TRUE(c.f.rig.form("Saisie").visible);
            EXPECT_EQ(c.f.channels().SpeedInputMode, 1);
        }
    }
}

TEST(ThermometerScale, FollowsTheMatIndicatorSetting) {
    for (const bool water : {true, false}) {
        SCOPED_TRACE(water ? "water cooling" : "air cooling");
        SoftwareSettings s;
        s.MatWaterCooling = water ? 1 : 0;
        // A bare Rig, with no engine fixture around it.
        Rig rig(withSettings(s));
        rig.run(1500);
        std::string captions;
        for (int k = 0; k < 10; ++k) {
            const auto& mark = rig.control("Log.Label79(" + std::to_string(k) + ")");
            // The first five marks and lines show in both modes; the other five show only with air
            // cooling.
            EXPECT_EQ(mark.visible, k < 5 || !water) << k;
            EXPECT_EQ(rig.control("Log.LineScale(" + std::to_string(k) + ")").visible,
                      k < 5 || !water)
                << k;
            captions += mark.caption + "|";
        }
        // The captions are the same in both modes, whether they are visible or not.
        EXPECT_EQ(captions, "  0°C|  25°C|  30°C|  50°C|  70°C|  80°C|100°C|115°C|120°C|128°C|");
        EXPECT_EQ(rig.control("Log.Label45").visible, !water);
        EXPECT_EQ(rig.control("Log.Picture2(2)").visible, !water);
        EXPECT_EQ(rig.control("Log.Picture9").visible, water);
        // With water cooling Picture7 sits lower and is shorter: top 5185 and height 2000, against
        // 4665 and 2505.
        EXPECT_EQ(rig.control("Log.Picture7").top, water ? 5185 : 4665);
        EXPECT_EQ(rig.control("Log.Picture7").height, water ? 2000 : 2505);
    }
}

}  // namespace
}  // namespace lec::test

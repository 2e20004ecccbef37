/*
 * Tests QtSurface drawing on an image in memory: lines, boxes, points, text, how colours are
 * stored, change counts and changed-pixel boxes, BMP output and the factory. Most checks scan the
 * surface with inked for pixels exactly equal to an ink colour and compare their count or bounds
 * with what each call should have drawn. The change tests clear the surface and empty both
 * readers' boxes before each drawing call, then check that each reader's box matches the changed
 * pixels exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <QTemporaryDir>

#include "platform/qt/qt_surface.h"

namespace lec {
namespace {

// inked matches this colour exactly, so pixels in any shade between ink and paper are not counted.
constexpr Colour kInk = Colour::rgb(0x12, 0x34, 0x56);
constexpr Colour kPaper = colours::kWhite;

// Scans rows from the top and left to right within each row, so the first match is the topmost
// and, within that row, the leftmost; the box test relies on this order.
std::vector<std::pair<int, int>> inked(const Surface& s, Colour ink) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (s.pixel(x, y) == ink) {
                out.emplace_back(x, y);
            }
        }
    }
    return out;
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
};

class QtSurfaceLine : public ::testing::TestWithParam<LineCase> {};

// One pixel a step along the longer axis, both ends included, nothing outside
// the box the ends span.
TEST_P(QtSurfaceLine, DrawsBothEndsOnePixelWide) {
    const LineCase& c = GetParam();
    QtSurface s(40, 30, kPaper);
    s.line(c.x1, c.y1, c.x2, c.y2, kInk);
    const auto pixels = inked(s, kInk);
    EXPECT_EQ(s.pixel(c.x1, c.y1), kInk);
    EXPECT_EQ(s.pixel(c.x2, c.y2), kInk);
    // A line takes one pixel per step along its longer axis, plus one for the starting end: Steep
    // has dx 3 and dy 25, so 26 pixels, and SinglePoint has 1.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(steps + 1));
    for (const auto& [x, y] : pixels) {
        EXPECT_GE(x, std::min(c.x1, c.x2));
        EXPECT_LE(x, std::max(c.x1, c.x2));
        EXPECT_GE(y, std::min(c.y1, c.y2));
        EXPECT_LE(y, std::max(c.y1, c.y2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtSurfaceLine,
    ::testing::Values(LineCase{"Horizontal", 2, 5, 30, 5}, LineCase{"Vertical", 7, 1, 7, 25},
                      LineCase{"Diagonal", 1, 1, 20, 20}, LineCase{"Reversed", 30, 20, 3, 4},
                      LineCase{"Steep", 10, 2, 13, 27}, LineCase{"SinglePoint", 9, 9, 9, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtSurface, FillBoxIncludesBothCornersInAnyOrder) {
    QtSurface s(20, 20, kPaper);
    // The corners are given bottom-right first; both are included, so the box spans 9-3+1 = 7
    // columns and 8-2+1 = 7 rows.
    s.fillBox(9, 8, 3, 2, kInk);
    const auto pixels = inked(s, kInk);
    EXPECT_EQ(pixels.size(), 7u * 7u);
    EXPECT_EQ(pixels.front(), std::make_pair(3, 2));
    EXPECT_EQ(pixels.back(), std::make_pair(9, 8));
}

TEST(QtSurface, ColoursAreStoredAsBlueGreenRed) {
    QtSurface s(4, 4, colours::kButtonFace);
    const Colour face = resolveColour(colours::kButtonFace);
    EXPECT_EQ(s.pixel(0, 0), face);
    s.point(1, 1, Colour{0x00FFC0C0u});  // pale blue: blue FF, green C0, red C0
    EXPECT_EQ(s.pixel(1, 1), colours::kPaleBlue);
    // The image holds red C0, green C0 and blue FF, so the surface swaps byte order between Colour
    // and the image.
    EXPECT_EQ(s.image().pixel(1, 1), qRgb(0xC0, 0xC0, 0xFF));
    // Reads just past an edge of the 4x4 surface return 0xFFFFFFFF instead of failing.
    EXPECT_EQ(s.pixel(-1, 0), Colour{0xFFFFFFFFu});
    EXPECT_EQ(s.pixel(0, 4), Colour{0xFFFFFFFFu});
}

TEST(QtSurface, TextHangsBelowItsTopLeftCorner) {
    QtSurface s(120, 40, kPaper);
    // y is the top of the text, not its baseline, so every inked pixel must lie at or below 12 and
    // within a few pixels of the given corner.
    s.text(10, 12, "H\xC3\xA9", kInk, 8);  // "Hé"
    const auto pixels = inked(s, kInk);
    ASSERT_FALSE(pixels.empty()) << "no font drew anything";
    int top = 1000, left = 1000, bottom = 0;
    for (const auto& [x, y] : pixels) {
        top = std::min(top, y);
        left = std::min(left, x);
        bottom = std::max(bottom, y);
    }
    // The accent on é reaches up to about the ascent; nothing goes above y.
    EXPECT_GE(top, 12);
    EXPECT_LE(top, 12 + 4);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 10 + 3);
    EXPECT_LE(bottom, 12 + 14);  // 8 pt at 96 dpi is about 11 pixels
}

TEST(QtSurface, EveryDrawingCallCountsAsAChange) {
    QtSurface s(10, 10, kPaper);
    const std::vector<std::function<void()>> calls = {
        [&] { s.clear(kPaper); },          [&] { s.point(1, 1, kInk); },
        [&] { s.point(50, 50, kInk); },  // off the picture, still a call
        [&] { s.line(0, 0, 5, 5, kInk); }, [&] { s.fillBox(1, 1, 2, 2, kInk); },
        [&] { s.text(0, 0, "x", kInk); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The count must rise for every call, even the point at (50,50) that changes no pixel.
        const auto before = s.generation();
        calls[i]();
        EXPECT_GT(s.generation(), before) << "call " << i;
    }
}

// What a view repaints and a chart redraws its reference lines over: the box
// each drawing call reports holds every pixel it changed, and no more than
// the call's own extent; the two readers keep their boxes apart.
TEST(QtSurface, EachReaderIsToldTheBoxOfThePixelsChangedSinceItLastAsked) {
    QtSurface s(40, 30, kPaper);
    // A new surface reports its whole area once to each reader; boxes include both corners, so
    // 40x30 gives 0..39 by 0..29.
    EXPECT_EQ(s.takeChanged(ChangeReader::View), (PixelBox{0, 0, 39, 29})) << "all new at first";
    EXPECT_EQ(s.takeChanged(ChangeReader::Painter), (PixelBox{0, 0, 39, 29}));
    EXPECT_TRUE(s.takeChanged(ChangeReader::View).empty()) << "nothing since";

    // textBox gives the box the text will cover, which becomes that case's expected box.
    const PixelBox text = s.textBox(10, 12, "H\xC3\xA9");
    const struct {
        const char* name;
        std::function<void()> draw;
        PixelBox box;
    } cases[] = {
        {"point", [&] { s.point(3, 4, kInk); }, {3, 4, 3, 4}},
        {"point off the picture", [&] { s.point(50, 50, kInk); }, {}},
        {"line", [&] { s.line(30, 20, 3, 4, kInk); }, {3, 4, 30, 20}},
        {"line cut at the edge", [&] { s.line(-5, 2, 10, 2, kInk); }, {0, 2, 10, 2}},
        {"box", [&] { s.fillBox(9, 8, 3, 2, kInk); }, {3, 2, 9, 8}},
        {"text", [&] { s.text(10, 12, "H\xC3\xA9", kInk); }, text},
        {"clear", [&] { s.clear(kInk); }, {0, 0, 39, 29}},
    };
    for (const auto& c : cases) {
        s.clear(kPaper);
        // Emptying both readers' boxes after the clear leaves only the case's own drawing to
        // report.
        s.takeChanged(ChangeReader::View);
        s.takeChanged(ChangeReader::Painter);
        c.draw();
        PixelBox inkedBox;
        for (const auto& [x, y] : inked(s, kInk)) {
            inkedBox.unite({x, y, x, y});
        }
        // The reported box is compared with the bounds of the inked pixels, so it has to be tight:
        // a line from -5 to 10 clipped at the edge reports 0..10.
        EXPECT_EQ(inkedBox, c.box) << c.name << ": the box is the changed pixels' own";
        EXPECT_EQ(s.takeChanged(ChangeReader::View), c.box) << c.name;
        EXPECT_EQ(s.takeChanged(ChangeReader::Painter), c.box) << c.name;
    }

    s.point(1, 1, kInk);
    s.takeChanged(ChangeReader::View);
    s.point(20, 5, kInk);
    // View already took the (1,1) change, so it sees only (20,5); Painter still holds both, united
    // into 1,1 to 20,5.
    EXPECT_EQ(s.takeChanged(ChangeReader::View), (PixelBox{20, 5, 20, 5}));
    EXPECT_EQ(s.takeChanged(ChangeReader::Painter), (PixelBox{1, 1, 20, 5}))
        << "one reader's question leaves the other's box alone";
}

// Reads an unsigned little-endian value of 2 or 4 bytes from offset at, e.g. 0D 00 00 00 gives 13.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

TEST(QtSurface, SavesAn24BitUncompressedBmp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtSurface s(13, 7, kPaper);
    s.fillBox(0, 0, 3, 3, kInk);
    s.point(12, 6, colours::kPaleBlue);
    const std::string path = dir.filePath("chart.bmp").toStdString();
    ASSERT_TRUE(s.saveBmp(path));
    // A second save over the same path must also succeed.
    ASSERT_TRUE(s.saveBmp(path));  // over an existing picture too

    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le(bytes, 18, 4), 13u);  // width
    EXPECT_EQ(le(bytes, 22, 4), 7u);   // height
    EXPECT_EQ(le(bytes, 28, 2), 24u);  // bits a pixel
    EXPECT_EQ(le(bytes, 30, 4), 0u);   // no compression

    const QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    // Loading the file back gives the same pixels, and only chart.bmp remains in the folder.
    EXPECT_EQ(back.pixel(2, 2), s.image().pixel(2, 2));
    EXPECT_EQ(back.pixel(12, 6), qRgb(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.bmp"});

    // A save into a folder that does not exist fails.
    EXPECT_FALSE(s.saveBmp(dir.filePath("missing/chart.bmp").toStdString()));
}

TEST(QtSurface, FactoryMakesASurfaceOfTheBackground) {
    QtSurfaceFactory factory;
    const auto s = factory.createSurface(30, 20, kInk);
    EXPECT_EQ(s->width(), 30);
    EXPECT_EQ(s->height(), 20);
    // Every one of the 30 x 20 pixels has the background colour the factory was given.
    EXPECT_EQ(inked(*s, kInk).size(), 30u * 20u);
}

}  // namespace
}  // namespace lec

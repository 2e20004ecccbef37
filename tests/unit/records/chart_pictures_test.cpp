#include "records/chart_pictures.h"

#include <gtest/gtest.h>

namespace lec::chart_pictures {
namespace {

TEST(ChartPictureNames, TheNumberIsTheDigitsFromTheFifthCharacter) {
    const struct {
        const char* name;
        std::optional<long long> number;
    } cases[] = {
        {"LE3-0012.bmp", 12},
        {"LE1-0000.bmp", 0},
        {"LE1-10000.bmp", 10000},  // past 9999: five digits, read whole
        {"LE6-123456789.bmp", 123456789},
        {"LE2-0007.BMP", 7},   // any letter case, as the folder's listing finds it
        {"LE2-12ab.bmp", 12},  // leading digits only
        {"photo.bmp", 0},      // no digits there
        {"LE.bmp", 0},         // too short to have any
        {"LE1-0012.png", std::nullopt},
        {"LE1-0012.bmp.tmp-Ab12Cd", std::nullopt},   // a write cut short
        {"LE1-1234567890123456.bmp", std::nullopt},  // no count of ours
        {"LE1-999999999999999.bmp", kLargestNumber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberOf(c.name), c.number) << c.name;
    }
}

TEST(ChartPictureNames, TheLargestNumberRunsAcrossEnginesAndWidths) {
    EXPECT_EQ(largestNumber({}), 0);
    EXPECT_EQ(largestNumber({"LE2-0000.bmp", "notes.txt"}), 0);
    EXPECT_EQ(largestNumber({"LE1-0001.bmp", "LE2-0002.bmp", "LE5-0003.txt"}), 2);
    EXPECT_EQ(largestNumber({"LE1-9999.bmp", "LE4-10000.bmp", "LE2-0500.bmp"}), 10000);
}

TEST(ChartPictureNames, FourDigitsAtLeast) {
    EXPECT_EQ(pictureName(0, 0), "LE1-0000.bmp");
    EXPECT_EQ(pictureName(2, 12), "LE3-0012.bmp");
    EXPECT_EQ(pictureName(5, 9999), "LE6-9999.bmp");
    EXPECT_EQ(pictureName(0, 10000), "LE1-10000.bmp");
}

}  // namespace
}  // namespace lec::chart_pictures

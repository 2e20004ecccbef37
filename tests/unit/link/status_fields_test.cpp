/*
 * Checks the status text helpers. numberText writes a double with up to fifteen significant
 * digits, with no padding and no trailing zeros, and switches to exponent form at 1e15. vccText
 * puts a point after the first character of that text. coefficientValue reads an entry's leading
 * number, Dec_Bin writes eight bits, and counterHours combines three counter values into hours.
 */
#include "link/status_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lec::status {
namespace {

TEST(StatusFieldTest, NumbersAreWrittenWithoutBlanksOrTrailingZeros) {
    struct Case {
        double value;
        const char* text;
        const char* vcc;
    };
    const Case cases[] = {
        {120, "120", "1.20"},
        {48, "48", "4.8"},
        {30 * 0.4, "12", "1.2"},
        {2.5, "2.5", "2..5"},
        {0, "0", "0."},
        {-12, "-12", "-.12"},
        {2550, "2550", "2.550"},
        // Fifteen significant digits, then the exponent form.
        {0.1 * 3, "0.3", "0..3"},
        {1.0 / 3, "0.333333333333333", "0..333333333333333"},
        {123456789012345, "123456789012345", "1.23456789012345"},
        {1e15, "1e+15", "1.e+15"},
        {-2.5e-7, "-2.5e-07", "-.2.5e-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        EXPECT_EQ(vccText(c.value), c.vcc) << c.value;
    }
}

// An entry is used for its leading number, as Coefficients.ini has always
// been read: an older file's "2,5" scales by 2.
TEST(StatusFieldTest, CoefficientsAreReadForTheirLeadingNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Only the leading number counts: "2,5" and "2x" give 2, "1e3" gives 1 because the exponent is
    // not read, and text with no leading number gives no value.
    const Case cases[] = {
        {"4", 4.0},   {" 0.25 ", 0.25}, {"-1.5", -1.5}, {".5", 0.5}, {"2.", 2.0},
        {"2,5", 2.0}, {"2x", 2.0},      {"1e3", 1.0},   {"", {}},    {"abc", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coefficientValue(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(StatusFieldTest, DecBinWritesEightBitsMostSignificantFirst) {
    EXPECT_EQ(Dec_Bin(5), "00000101");
    EXPECT_EQ(Dec_Bin(0), "00000000");
    EXPECT_EQ(Dec_Bin(255), "11111111");
    EXPECT_EQ(Dec_Bin(128), "10000000");
}

// The first value divided by 60 gives whole hours, and the other two count four-hour blocks, low
// first. So (120, 1, 0) is 2 + 4 = 6 hours and (0, 0, 1) is 4 * 256 = 1024 hours.
TEST(StatusFieldTest, CounterHoursCountFourHourBlocksAndWholeHoursOfTheBlock) {
    EXPECT_EQ(counterHours(0, 0, 0), 0);
    EXPECT_EQ(counterHours(59, 0, 0), 0);
    EXPECT_EQ(counterHours(239, 0, 0), 3);
    EXPECT_EQ(counterHours(120, 1, 0), 6);
    EXPECT_EQ(counterHours(0, 0, 1), 1024);
    EXPECT_EQ(counterHours(60, 255, 255), 1 + 4 * 65535);
}

}  // namespace
}  // namespace lec::status

#include <gtest/gtest.h>

#include <string>

#include "maintenance/le_settings_window.h"

namespace lec {
namespace {

TEST(LeSettingsLine, NumberThreeBlanksAndTheValueRightAlignedInThree) {
    EXPECT_EQ(leSettingsLine(0, 0), "32     0");
    EXPECT_EQ(leSettingsLine(28, 7), "60     7");
    EXPECT_EQ(leSettingsLine(18, 50), "50    50");
    EXPECT_EQ(leSettingsLine(31, 255), "63   255");
}

// A start keeps a row as the last two characters of its line, read as a
// number: that must be the value modulo 100 for every byte.
TEST(LeSettingsLine, ItsLastTwoCharactersAreTheValueModulo100) {
    for (int v = 0; v <= 255; ++v) {
        const std::string line = leSettingsLine(28, static_cast<Byte>(v));
        ASSERT_EQ(line.size(), 8u) << v;
        EXPECT_EQ(std::stoi(line.substr(line.size() - 2)), v % 100) << line;
    }
}

}  // namespace
}  // namespace lec

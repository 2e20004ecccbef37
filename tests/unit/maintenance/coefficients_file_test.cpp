#include "maintenance/coefficients_file.h"

#include <gtest/gtest.h>

namespace lec {
namespace {

TEST(CoefficientsFile, OnlyAWholeDecimalNumberIsANumber) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"1", true},    {" 0.25 ", true}, {"-1.5", true}, {"+2", true},   {".5", true},
        {"4.", true},   {"", false},      {" ", false},   {".", false},   {"-", false},
        {"1,5", false}, {"12abc", false}, {"1e3", false}, {"abc", false}, {"1 2", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coefficients_file::isNumber(c.text), c.number) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace lec

#include "maintenance/coefficients_file.h"

#include <gtest/gtest.h>

namespace lec {
namespace {

// What the LE data window takes from a box: blanks around the number and a
// sign are allowed, a comma, a suffix or an exponent are not.
TEST(CoefficientsFile, OnlyAWholeDecimalNumberIsANumber) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"1", true},     {" 0.25 ", true}, {"-1.5", true}, {"+2", true},     {".5", true},
        {"4.", true},    {"0.5", true},    {"2.", true},   {" 2 ", true},    {"-1", true},
        {"\t3\t", true}, {"", false},      {" ", false},   {".", false},     {"-", false},
        {"1,5", false},  {"2,5", false},   {"2x", false},  {"12abc", false}, {"1e3", false},
        {"abc", false},  {"1 2", false},   {"- 1", false}, {"1..2", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coefficients_file::isNumber(c.text), c.number) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace lec

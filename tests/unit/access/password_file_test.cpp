/*
 * Checks how password file lines are read and how an entered password is compared. The first two
 * lines give the user and service passwords: quotes are removed, blanks outside the quotes are
 * dropped, unquoted text is cut at its first comma, and a third line is ignored. Matching ignores
 * letter case but not extra or missing characters.
 */
#include <gtest/gtest.h>

#include "access/password_file.h"

namespace lec::password_file {
namespace {

TEST(PasswordFile, ReadsTheQuotedPasswordsOfTheFirstTwoLines) {
    struct Case {
        Lines lines;
        const char* user;
        const char* service;
    };
    const Case cases[] = {
        {defaultLines(), "bluewing", "harbour"},
        {{"\"a,b\"", " \"x y\" ", "\"ignored\""}, "a,b", "x y"},
        {{"plain", "two, three"}, "plain", "two"},
        {{"", "\"s\""}, "", "s"},
    };
    for (const auto& c : cases) {
        const auto p = read(c.lines);
        ASSERT_TRUE(p.has_value()) << c.user;
        EXPECT_EQ(p->user, c.user);
        EXPECT_EQ(p->service, c.service);
    }
    // With fewer than two lines there are no passwords at all; an empty first line still gives an
    // empty user password.
    EXPECT_FALSE(read({}).has_value());
    EXPECT_FALSE(read({"\"bluewing\""}).has_value());
}

TEST(PasswordFile, MatchesInAnyLetterCaseAndNeverAnEmptyPassword) {
    struct Case {
        const char* entered;
        const char* password;
        bool match;
    };
    const Case cases[] = {
        {"bluewing", "bluewing", true},
        {"BlueWING", "bluewing", true},
        {"HARBOUR", "harbour", true},
        {"harbour ", "harbour", false},
        {"harbou", "harbour", false},
        {"", "", false},
        {"x", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matches(c.entered, c.password), c.match) << c.entered << " / " << c.password;
    }
}

}  // namespace
}  // namespace lec::password_file

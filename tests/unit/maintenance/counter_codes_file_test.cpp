/*
 * Checks the counter code file. read takes the first three lines verbatim as the codes, pads
 * missing ones with empty strings and ignores any extra lines. matches compares a typed code
 * without regard to letter case and never opens with an empty code. load creates a missing file in
 * the given folder holding three default codes, readable and writable only by its owner, and
 * otherwise reads the file as it stands.
 */
#include "maintenance/counter_codes_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace lec {
namespace {

using counter_codes_file::Codes;
using Lines = std::vector<std::string>;

TEST(CounterCodesFile, EachLineIsOneCounterCodeAndMissingLinesOpenNothing) {
    struct Case {
        Lines lines;
        Codes codes;
    };
    const Case cases[] = {
        {{"9317", "7193", "3951"}, {"9317", "7193", "3951"}},
        {{"Lamp 7", "", "x", "extra"}, {"Lamp 7", "", "x"}},  // taken whole
        {{"9317"}, {"9317", "", ""}},
        {{}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(counter_codes_file::read(c.lines), c.codes);
    }
}

TEST(CounterCodesFile, ACodeMatchesInAnyLetterCaseButAnEmptyOneNever) {
    struct Case {
        const char* typed;
        const char* code;
        bool opens;
    };
    const Case cases[] = {
        {"9317", "9317", true},     {"lAmP7", "Lamp7", true}, {"Lamp", "Lamp7", false},
        {"Lamp77", "Lamp7", false}, {"9318", "9317", false},  {"", "", false},
        {" 9317", "9317", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(counter_codes_file::matches(c.typed, c.code), c.opens)
            << "'" << c.typed << "' against '" << c.code << "'";
    }
}

TEST(CounterCodesFile, AMissingFileIsCreatedWithTheDefaultsForItsOwnerAlone) {
    test::TempFolder system;
    const std::string folder = system.path() + "/system32";
    EXPECT_EQ(counter_codes_file::load(folder), (Codes{"9317", "7193", "3951"}));
    const std::string path = folder + "/SWord.inx";
    EXPECT_EQ(textfile::readAll(path), "9317\r\n7193\r\n3951\r\n");
    namespace fs = std::filesystem;
    // Only the owner's read and write bits may be set on the created file.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(textfile::writeLines(path, {"a1", "b2"}));
    // An existing file is read rather than replaced, and its missing third line gives an empty
    // code.
    EXPECT_EQ(counter_codes_file::load(folder), (Codes{"a1", "b2", ""}));
}

}  // namespace
}  // namespace lec

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/script_runner.h"

namespace lec {
namespace {

using Lines = std::vector<std::string>;

// A script saved by a Linux editor is UTF-8 and is taken as it is; one saved
// in the Windows code page still reads as its author wrote it.
TEST(ScriptText, ReadsUtf8AsItIsAndAnythingElseAsWindows1252) {
    const struct {
        const char* what;
        std::string_view bytes;
        Lines lines;
        bool windows1252;
    } cases[] = {
        {"plain ASCII, every line end",
         "dump Log\r\nwait 5\nquit\rx",
         {"dump Log", "wait 5", "quit", "x"},
         false},
        {"an accented caption",
         "click EspionStart.\"Fran\xC3\xA7"
         "ais\"\r\n",
         {"click EspionStart.\"Fran\xC3\xA7"
          "ais\""},
         false},
        {"a byte-order mark first",
         "\xEF\xBB\xBF"
         "dump Log\r\n",
         {"dump Log"},
         false},
        {"a byte-order mark's bytes later are text",
         "a\n\xEF\xBB\xBF"
         "b",
         {"a",
          "\xEF\xBB\xBF"
          "b"},
         false},
        {"nothing", "", {}, false},
        {"the Windows code page",
         "click EspionStart.\"Fran\xE7"
         "ais\"",
         {"click EspionStart.\"Fran\xC3\xA7"
          "ais\""},
         true},
        {"its euro sign", "set X.Text1 5 \x80", {"set X.Text1 5 \xE2\x82\xAC"}, true},
        {"a sequence cut short at the end",
         "set X.Text1 Fran\xC3",
         {"set X.Text1 Fran\xC3\x83"},
         true},
        {"an overlong form", "set X.Text1 \xC0\xAF", {"set X.Text1 \xC3\x80\xC2\xAF"}, true},
        // One reading for the whole file, which the program says once.
        {"UTF-8 beside a code-page byte",
         "\xC3\xA9\r\n\xE9",
         {"\xC3\x83\xC2\xA9", "\xC3\xA9"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptText text = scriptText(c.bytes);
        EXPECT_EQ(text.lines, c.lines);
        EXPECT_EQ(text.windows1252, c.windows1252);
    }
}

}  // namespace
}  // namespace lec

/*
 * Checks command-line parsing, the version text, and the choice of the default application folder.
 * Parsing either fills every field or returns nothing and sets an exact error message. The default
 * folder comes from an environment lookup passed in as a function, so each case sets its own
 * variables.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lec {
namespace {

// args is taken by copy so its strings stay alive while argv holds pointers into their buffers.
// The program name goes first, as a real argv has it.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "lecontrol");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto o = parse({"--headless", "--demo", "--print-table", "--version", "--app-folder",
                          "/srv/lamp", "--system-folder", "/srv/sys", "--script", "s.txt"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->demo);
    EXPECT_TRUE(o->printTable);
    EXPECT_TRUE(o->version);
    EXPECT_EQ(o->appFolder, "/srv/lamp");
    EXPECT_EQ(o->systemFolder, "/srv/sys");
    EXPECT_EQ(o->script, "s.txt");
}

TEST(Options, RefusesUnknownOptionsAndMissingValues) {
    // A valueless option is refused even after a valid one, and its message names that option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown option --verbose"},
        {{"--headless", "--app-folder"}, "--app-folder needs a value"},
        {{"--script"}, "--script needs a value"},
    };
    for (const auto& [args, why] : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, error));
        EXPECT_EQ(error, why);
    }
}

TEST(Options, VersionTextTrimsTheTitleVersionAndAddsTheBuild) {
    // The leading blank of the title version is trimmed, and the build fields fill the second line
    // in the order shown.
    EXPECT_EQ(versionText(" 1.08G", {"1.08G", "1579f925c1c3", "RelWithDebInfo", "6.4.2"}),
              "lecontrol 1.08G\nbuild 1.08G (commit 1579f925c1c3, RelWithDebInfo, Qt 6.4.2)\n");
}

TEST(Options, DefaultAppFolderIsTheUsersOwn) {
    namespace fs = std::filesystem;
    struct Case {
        std::map<std::string, std::string> env;
        std::string folder;
    };
    // XDG_DATA_HOME is used only when it is set, non-empty and absolute; otherwise HOME's
    // .local/share is used, and with neither set the current directory is the folder.
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/data/u"}, {"HOME", "/home/u"}}, "/data/u/lecontrol"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/lecontrol"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/lecontrol"},
        // A relative XDG_DATA_HOME is ignored.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/lecontrol"},
        {{}, fs::current_path().string()},
    };
    for (const auto& c : cases) {
        // The lookup returns nullptr for names not in the case, the way getenv reports an unset
        // variable.
        const auto env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(defaultAppFolder(env), c.folder);
    }
}

}  // namespace
}  // namespace lec

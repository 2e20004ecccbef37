#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lec {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool demo = false;
    bool printTable = false;
    std::string appFolder;
    std::string systemFolder;
    std::string script;
};

// nullopt (and `error` says why) for an unknown option or a missing value.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

// What the build knows about itself, for --version.
struct BuildInfo {
    std::string version;    // the build system's version of the program, "1.08G"
    std::string commit;     // the source's commit, "unknown" outside a git checkout
    std::string buildType;  // "RelWithDebInfo"
    std::string qtVersion;  // the Qt the program runs with
};

// The program's version as the title shows it, without its blanks, then the
// build's: "lecontrol 1.08G\nbuild 1.08G (commit ..., RelWithDebInfo, Qt 6.4.2)\n".
std::string versionText(const std::string& programVersion, const BuildInfo& build);

// The application folder when --app-folder is not given: a folder of the
// user's own, $XDG_DATA_HOME/lecontrol, or ~/.local/share/lecontrol when
// XDG_DATA_HOME is unset or not absolute; the working folder when neither
// variable helps. `env` reads an environment variable (nullptr when unset).
std::string defaultAppFolder(const std::function<const char*(const char*)>& env);

}  // namespace lec

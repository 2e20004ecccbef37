/*
 * Reads the command line into Options, and gives the usage text, the --version text and the
 * default application folder. parseOptions walks argv once from index 1. Options may come in any
 * order and may repeat, with later values replacing earlier ones. The first unknown option or
 * missing value ends parsing with an error.
 */
#include "app/options.h"

#include <filesystem>
#include <string_view>

namespace lec {

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the value and skips it, so "--script --demo" makes "--demo"
        // the script file rather than a flag. At the end of argv it sets error and fails instead.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // --help and --version only set flags and parsing goes on, so an unknown option after them
        // still fails.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--print-table") {
            o.printTable = true;
        } else if (arg == "--app-folder") {
            if (!value(o.appFolder)) {
                return std::nullopt;
            }
        } else if (arg == "--system-folder") {
            if (!value(o.systemFolder)) {
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(o.script)) {
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // With no arguments after the program name, every field keeps its default.
    return o;
}

std::string usage() {
    return "usage: lecontrol [options]\n"
           "  --headless            run without windows (message boxes are printed)\n"
           "  --demo                serve COM1..COM6 with six simulated FADECs (demo cabinet)\n"
           "  --app-folder DIR      folder of the program's files\n"
           "                        (default: $XDG_DATA_HOME/lecontrol, ~/.local/share/lecontrol)\n"
           "  --system-folder DIR   folder of Name.inc and SWord.inx\n"
           "                        (default: <app folder>/system)\n"
           "  --script FILE         replay the user actions in FILE and print dumps\n"
           "  --print-table         print the LE table every second (headless; the default\n"
           "                        there without --script)\n"
           "  --version             show the program's version and the build's\n"
           "  --help                show this text\n";
}

std::string versionText(const std::string& programVersion, const BuildInfo& build) {
    // Trims blanks at both ends, so " 1.08G " becomes "1.08G". An empty version, or one of blanks
    // only, gives an empty string.
    const auto first = programVersion.find_first_not_of(' ');
    const std::string trimmed =
        first == std::string::npos
            ? std::string()
            : programVersion.substr(first, programVersion.find_last_not_of(' ') - first + 1);
    return "lecontrol " + trimmed + "\nbuild " + build.version + " (commit " + build.commit + ", " +
           build.buildType + ", Qt " + build.qtVersion + ")\n";
}

std::string defaultAppFolder(const std::function<const char*(const char*)>& env) {
    auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    // A relative XDG_DATA_HOME is to be ignored (XDG Base Directory rules).
    const char* dataHome = env("XDG_DATA_HOME");
    if (set(dataHome) && std::filesystem::path(dataHome).is_absolute()) {
        return (std::filesystem::path(dataHome) / "lecontrol").string();
    }
    // With HOME set to /home/u this gives /home/u/.local/share/lecontrol. An empty HOME counts as
    // unset.
    const char* home = env("HOME");
    if (set(home)) {
        return (std::filesystem::path(home) / ".local" / "share" / "lecontrol").string();
    }
    // Returns the working folder itself, with no lecontrol folder added beneath it.
    return std::filesystem::current_path().string();
}

}  // namespace lec

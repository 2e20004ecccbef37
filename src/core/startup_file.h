#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lec {

// A settings file that the start-up loads, or creates with its default
// contents when it is missing. The piece that owns the file says how: its
// name, where it lives, its defaults, and how its lines are read. The
// start-up only calls these.
struct StartupFile {
    using Lines = std::vector<std::string>;

    std::string_view name;
    // The password file lives in the system folder; every other file in the
    // application folder.
    bool inSystemFolder = false;
    // Readable and writable by its owner alone when created.
    bool privateFile = false;
    // A file that cannot be read is skipped: what it would have set stays as
    // it was. Otherwise the file is replaced by its defaults (the user's copy
    // kept beside it) and the user is told.
    bool skipOnFailure = false;
    std::function<Lines()> defaults;
    // Takes the lines and says whether they could be read as expected. Empty:
    // the file is only created when missing, not read.
    std::function<bool(const Lines&)> read;
};

}  // namespace lec

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// The file-name dialog `InterCMD1` (" Create file..."): the Datalogger folder,
// the file type's pattern, a name field holding a single blank, the folder's
// files of that type (a click copies a name into the field), "Write" and
// "Cancel". Modal, and never blocks: what follows runs from its buttons.
class DataLoggerFileDialog {
public:
    // The chosen path (folder and name), or nullopt after "Cancel".
    using Done = std::function<void(std::optional<std::string> path)>;

    // "Write" with a name that holds a folder or a way out of this one.
    static constexpr const char* kNotAFileName =
        "Please type a file name alone, without \"/\", \"\\\" or \"..\": the files are "
        "kept in the Datalogger folder. ";

    DataLoggerFileDialog(forms::FormSet& forms, Platform& platform);

    void open(const std::string& folder, std::string_view extension,
              const std::vector<std::string>& names, Done done);

    forms::Form& form() { return window_; }

private:
    void build();
    void write();
    void close(std::optional<std::string> path);

    forms::Form& window_;
    Platform& platform_;
    std::string folder_;
    Done done_;
};

}  // namespace lec

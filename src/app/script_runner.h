#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/addressing.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// A script's lines from its file's bytes. Scripts are UTF-8, as the program's
// output is (a leading byte-order mark is skipped); a file that is not UTF-8
// throughout is taken as Windows-1252, as an editor on Windows may have saved
// it, and `windows1252` says so.
struct ScriptText {
    std::vector<std::string> lines;
    bool windows1252 = false;
};
ScriptText scriptText(std::string_view bytes);

// Replays a script of user actions against the program's windows, one line
// after another on the event thread: each line runs from a posted task, so
// whatever the previous line started has run first; `wait` lets the program
// run on its timers meanwhile. The same runner serves the windowed program,
// headless runs and the test rig.
class ScriptRunner {
public:
    // `sim N ...` lines go here; the answer is an error text, or nullopt.
    using SimHandler =
        std::function<std::optional<std::string>(const std::vector<std::string>& words)>;

    ScriptRunner(forms::FormSet& forms, Platform& platform, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // One action per line; false and an error when the file cannot be read.
    // A file read as Windows-1252 is said once on the error stream.
    bool load(const std::string& path, std::string& error);
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

    void setSimHandler(SimHandler handler) { sim_ = std::move(handler); }
    // `screenshot WINDOW FILE` lines go here (a view saves the window as it
    // is shown); the answer is an error text, or nullopt.
    using ScreenshotHandler = std::function<std::optional<std::string>(const forms::Form& window,
                                                                       const std::string& path)>;
    void setScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }
    // Called after every action (a view brings the screen up to date).
    void setAfterAction(std::function<void()> hook) { afterAction_ = std::move(hook); }

    // Begins with the first line, after the current handler.
    void start();
    bool finished() const { return finished_; }
    // Exit status asked for by the script: 0 after `quit`, 2 after an error.
    std::optional<int> exitStatus() const { return exitStatus_; }

private:
    // What a verb acts on: the rest of its line, a window or control named
    // first on it, or a control the user can reach (a shown window, the
    // control and its containers shown and enabled).
    enum class Operand { Text, Target, ReachableControl };
    // One line as its verb's handler gets it.
    struct Action {
        // Operand::Text: the rest of the line; otherwise what follows the address.
        const std::string& args;
        forms::Target target;  // not for Operand::Text
        bool& paused;          // set by a handler that resumes the script itself
    };
    using Handler = std::optional<std::string> (*)(ScriptRunner& runner, Action& action);
    struct Verb {
        std::string_view name;
        Operand operand;
        Handler run;
    };
    // The verbs of a script, one row each; nullptr for an unknown verb.
    static const Verb* findVerb(std::string_view name);

    void step();
    // Runs one line; an error text when it cannot be carried out.
    std::optional<std::string> execute(const std::string& line, bool& paused);
    void fail(const std::string& why);
    void finish(int status);

    forms::FormSet& forms_;
    Platform& platform_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool finished_ = false;
    std::optional<int> exitStatus_;
    std::unique_ptr<Timer> waitTimer_;
    SimHandler sim_;
    ScreenshotHandler screenshot_;
    std::function<void()> afterAction_;
};

}  // namespace lec

/*
 * Runs a text script against the forms one line per step. Each line's first word picks a verb from
 * a fixed table; the rest is either plain text or a window or control address that is resolved
 * and, for user actions, checked for reachability first. Each step is posted to the platform
 * scheduler, so what an action starts runs before the next line, and `wait` pauses until its timer
 * resumes the steps. The first failing line prints its number and reason, sets status 2 and quits;
 * `quit` sets 0; reaching the end just stops the script. load() fills the lines that start() runs;
 * without them the first step finds nothing and finishes.
 */
#include "app/script_runner.h"

#include <charconv>
#include <sstream>

#include "forms/addressing.h"
#include "forms/dump.h"
#include "forms/user_actions.h"
#include "platform/text_file.h"

namespace lec {

namespace {

using forms::Control;
using forms::Kind;

// The first word of `line` and the rest after one run of blanks.
std::pair<std::string, std::string> headAndRest(const std::string& line) {
    // Example: "  click Form1.Button1  now" gives {"click", "Form1.Button1  now"}: leading blanks
    // are skipped and the rest starts at its first non-blank. A blank line gives two empty
    // strings, which execute treats as nothing to do.
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = line.find_first_of(" \t", start);
    if (end == std::string::npos) {
        return {line.substr(start), ""};
    }
    const auto restStart = line.find_first_not_of(" \t", end);
    return {line.substr(start, end - start),
            restStart == std::string::npos ? "" : line.substr(restStart)};
}

// Words separated by blanks; a double-quoted caption stays one word with its
// quotes (BoiteStartTest."cyclic-test").
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    bool inQuotes = false;
    // A quote toggles the quoted state and stays in the word. Example: `down 10 "a b"` gives down,
    // 10 and "a b" with its quotes; an unclosed quote keeps everything after it in one word.
    for (char ch : text) {
        if (ch == '"') {
            inQuotes = !inQuotes;
        }
        if (!inQuotes && (ch == ' ' || ch == '\t')) {
            if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
            continue;
        }
        word += ch;
    }
    if (!word.empty()) {
        out.push_back(word);
    }
    return out;
}

// The control address at the start of `text` (a caption may hold blanks) and
// what follows it.
std::pair<std::string, std::string> addressAndRest(const std::string& text) {
    bool inQuotes = false;
    std::size_t i = 0;
    // Stops at the first blank outside quotes. Example: `Form1."Start test" 5` gives the address
    // Form1."Start test" and the rest "5".
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && (ch == ' ' || ch == '\t')) {
            break;
        }
    }
    const auto restStart = text.find_first_not_of(" \t", i);
    return {text.substr(0, i), restStart == std::string::npos ? "" : text.substr(restStart)};
}

// The whole text must be the number: from_chars takes a leading minus but no plus or blanks, and
// the end check rejects trailing text, so "12ms" and " 12" give nullopt, as does empty text.
std::optional<long long> integer(const std::string& text) {
    long long v = 0;
    const auto* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || res.ec != std::errc() || res.ptr != end) {
        return std::nullopt;
    }
    return v;
}

// A user can reach a control only on a shown window, when it and every
// container around it are visible and enabled. Menu entries are reached
// through their titles even when a title is hidden (a pop-up menu).
std::optional<std::string> reachable(const Control& c) {
    // Returns the reason a user could not reach the control, or nullopt when it is reachable.
    if (!c.form().visible) {
        return "window " + c.form().name() + " is not shown";
    }
    for (const Control* k = &c; k != nullptr; k = k->container) {
        // The walk goes from the control out through each container. The control itself must be
        // visible, but a hidden menu around it is allowed; any disabled level fails.
        if (!k->visible && !(k != &c && k->kind() == Kind::Menu)) {
            return c.path() + " is hidden";
        }
        if (!k->enabled) {
            return c.path() + " is disabled";
        }
    }
    if (c.kind() == Kind::Menu) {
        // A menu entry also needs every menu above it on the parentMenu chain enabled; their
        // visibility is not checked.
        for (const Control* m = c.parentMenu; m != nullptr; m = m->parentMenu) {
            if (!m->enabled) {
                return c.path() + " is disabled";
            }
        }
    }
    return std::nullopt;
}

std::optional<BoxButton> buttonNamed(const std::string& name) {
    // Matches the exact caption of each button, case included.
    for (BoxButton b : {BoxButton::Ok, BoxButton::Yes, BoxButton::No, BoxButton::Cancel}) {
        if (name == buttonCaption(b)) {
            return b;
        }
    }
    return std::nullopt;
}

// `set CONTROL VALUE`: a text box's text, a scroll bar's value or a list's item.
std::optional<std::string> setValue(Control& c, const std::string& value) {
    // A list takes the item's text, not an index: userChoose returns false when no item matches,
    // giving "has no item".
    if (c.kind() == Kind::TextBox) {
        forms::userSetText(c, value);
    } else if (c.isScrollBar()) {
        const auto v = integer(value);
        if (!v) {
            return "set " + c.path() + " needs a number";
        }
        forms::userSetScroll(c, static_cast<int>(*v));
    } else if (c.isList()) {
        if (!forms::userChoose(c, value)) {
            return c.path() + " has no item \"" + value + "\"";
        }
    } else {
        return c.path() + " takes no value";
    }
    return std::nullopt;
}

// `mouse CONTROL down|move|up X Y [left|right|none]`.
std::optional<std::string> mouse(Control& c, const std::string& args) {
    // Example: "down 120 45" sends Down with the left button at 120, 45; "move 130 50 none" sends
    // Move with no button. X and Y go to the model as written, with no conversion.
    const auto w = words(args);
    if (w.size() < 3 || w.size() > 4) {
        return "mouse needs down|move|up X Y [left|right|none]";
    }
    forms::MouseAction action{};
    if (w[0] == "down") {
        action = forms::MouseAction::Down;
    } else if (w[0] == "move") {
        action = forms::MouseAction::Move;
    } else if (w[0] == "up") {
        action = forms::MouseAction::Up;
    } else {
        return "mouse action must be down, move or up";
    }
    const auto x = integer(w[1]);
    const auto y = integer(w[2]);
    if (!x || !y) {
        return "mouse needs X and Y as numbers";
    }
    forms::MouseButton button = forms::MouseButton::Left;
    if (w.size() == 4) {
        if (w[3] == "right") {
            button = forms::MouseButton::Right;
        } else if (w[3] == "none") {
            button = forms::MouseButton::None;
        } else if (w[3] != "left") {
            return "mouse button must be left, right or none";
        }
    }
    forms::userMouse(c, action, button, static_cast<int>(*x), static_cast<int>(*y));
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(forms::FormSet& forms, Platform& platform, std::ostream& out,
                           std::ostream& err)
    : forms_(forms), platform_(platform), out_(out), err_(err) {
}

ScriptRunner::~ScriptRunner() = default;

ScriptText scriptText(std::string_view bytes) {
    // Bytes that are not valid UTF-8 are split as they are and flagged for Windows-1252. Valid
    // UTF-8 loses a leading byte order mark, so it does not end up in the first line's verb.
    if (!textfile::isUtf8(bytes)) {
        return {textfile::splitLines(bytes), true};
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return {textfile::splitUtf8Lines(bytes), false};
}

bool ScriptRunner::load(const std::string& path, std::string& error) {
    // Only an unreadable file fails; text that is not UTF-8 is read anyway with a warning on err_.
    const auto bytes = textfile::readAll(path);
    if (!bytes) {
        error = "cannot read script " + path;
        return false;
    }
    ScriptText text = scriptText(*bytes);
    if (text.windows1252) {
        err_ << "lecontrol: script " << path << " is not UTF-8: read as Windows-1252" << std::endl;
    }
    lines_ = std::move(text.lines);
    return true;
}

void ScriptRunner::start() {
    // The first step is posted, not run, so it runs from the scheduler's loop like every later
    // step.
    platform_.scheduler.post([this] { step(); });
}

void ScriptRunner::step() {
    if (finished_) {
        return;
    }
    if (next_ >= lines_.size()) {
        finished_ = true;  // no `quit`: the program goes on running
        return;
    }
    // next_ moves on before the line runs, so after reading index 0 it is 1, the line number
    // fail() prints.
    const std::string line = lines_[next_++];
    bool paused = false;
    if (auto error = execute(line, paused)) {
        fail(*error);
        return;
    }
    // quit and fail set finished_, and then no hook runs and no further step is posted.
    if (finished_) {
        return;
    }
    if (afterAction_) {
        afterAction_();
    }
    // A paused line posts nothing; the wait timer calls step() itself.
    if (!paused) {
        // What the action started runs before the next line.
        platform_.scheduler.post([this] { step(); });
    }
}

const ScriptRunner::Verb* ScriptRunner::findVerb(std::string_view name) {
    using Result = std::optional<std::string>;
    // Built once on first call. The operand says what execute prepares: Text gets the raw rest of
    // the line, Target a resolved window or control, ReachableControl a control that reachable()
    // accepts.
    static const Verb kVerbs[] = {
        {"wait", Operand::Text,
         [](ScriptRunner& r, Action& a) -> Result {
             const auto ms = integer(a.args);
             // Negative or non-numeric times are rejected. paused keeps step() from posting the
             // next line; the timer stops itself and calls step(), so the next line runs once the
             // milliseconds have passed.
             if (!ms || *ms < 0) {
                 return "wait needs a number of milliseconds";
             }
             a.paused = true;
             r.waitTimer_ =
                 r.platform_.scheduler.createTimer("ScriptWait", static_cast<int>(*ms), [&r] {
                     r.waitTimer_->stop();
                     r.step();
                 });
             r.waitTimer_->start();
             return std::nullopt;
         }},
        {"quit", Operand::Text,
         [](ScriptRunner& r, Action&) -> Result {
             // finish() comes first so finished_ is set before the platform quits and no later
             // step runs.
             r.finish(0);
             r.platform_.quit(0);
             return std::nullopt;
         }},
        {"answer", Operand::Text,
         [](ScriptRunner& r, Action& a) -> Result {
             const auto button = buttonNamed(a.args);
             if (!button) {
                 return "unknown button " + a.args;
             }
             // Checked before answering, so "no box is open" and "the box has no button" stay
             // separate errors.
             if (r.platform_.dialogs.openBoxes().empty()) {
                 return "no box is open";
             }
             if (!r.platform_.dialogs.answer(*button)) {
                 return "the box has no button " + a.args;
             }
             return std::nullopt;
         }},
        {"sim", Operand::Text,
         [](ScriptRunner& r, Action& a) -> Result {
             // With no sim_ handler the line fails; otherwise the handler's result is the line's
             // result.
             if (!r.sim_) {
                 return "sim needs the demo cabinet (--demo)";
             }
             return r.sim_(words(a.args));
         }},
        {"screenshot", Operand::Text,
         [](ScriptRunner& r, Action& a) -> Result {
             // The first word names the window and the whole rest is the file path, blanks
             // included.
             const auto [name, path] = headAndRest(a.args);
             const forms::Form* window = r.forms_.find(name);
             if (window == nullptr || path.empty()) {
                 return "screenshot needs a window and a file";
             }
             if (!r.screenshot_) {
                 return "screenshot needs the windows (not --headless)";
             }
             return r.screenshot_(*window, path);
         }},
        {"dump", Operand::Target,
         [](ScriptRunner& r, Action& a) -> Result {
             // Dumps the control when the address names one, else the window.
             r.out_ << (a.target.control != nullptr ? forms::dump(*a.target.control)
                                                    : forms::dump(*a.target.form));
             r.out_.flush();
             return std::nullopt;
         }},
        {"close", Operand::Target,
         [](ScriptRunner&, Action& a) -> Result {
             // Only a window address is accepted, and only while the window is shown.
             if (a.target.control != nullptr) {
                 return "close needs a window";
             }
             if (!a.target.form->visible) {
                 return "window " + a.target.form->name() + " is not shown";
             }
             a.target.form->closeBox();
             return std::nullopt;
         }},
        {"click", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) -> Result {
             forms::userClick(*a.target.control);
             return std::nullopt;
         }},
        {"rightclick", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) -> Result {
             forms::userRightClick(*a.target.control);
             return std::nullopt;
         }},
        {"set", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) { return setValue(*a.target.control, a.args); }},
        {"drag", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) -> Result {
             Control& c = *a.target.control;
             const auto v = integer(a.args);
             // A drag and its release in one line, the same pair the scroll bar's thumb sends in
             // the window.
             if (!c.isScrollBar() || !v) {
                 return "drag needs a scroll bar and a number";
             }
             forms::userDragScroll(c, static_cast<int>(*v));
             forms::userReleaseScroll(c);
             return std::nullopt;
         }},
        {"check", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) -> Result {
             Control& c = *a.target.control;
             // Option buttons are accepted too; the value must be exactly "0" or "1".
             if (c.kind() != Kind::CheckBox && c.kind() != Kind::OptionButton) {
                 return c.path() + " is not a check box";
             }
             if (a.args != "0" && a.args != "1") {
                 return "check needs 0 or 1";
             }
             forms::userCheck(c, a.args == "1");
             return std::nullopt;
         }},
        {"mouse", Operand::ReachableControl,
         [](ScriptRunner&, Action& a) { return mouse(*a.target.control, a.args); }},
    };
    // Linear search; an unknown name gives nullptr, which execute reports.
    for (const Verb& verb : kVerbs) {
        if (verb.name == name) {
            return &verb;
        }
    }
    return nullptr;
}

std::optional<std::string> ScriptRunner::execute(const std::string& line, bool& paused) {
    const auto [name, rest] = headAndRest(line);
    // A first word starting with '#' marks a comment line; a blank line gives an empty name.
    if (name.empty() || name.front() == '#') {
        return std::nullopt;
    }
    const Verb* verb = findVerb(name);
    if (verb == nullptr) {
        return "unknown action " + name;
    }
    if (verb->operand == Operand::Text) {
        Action action{rest, {}, paused};
        return verb->run(*this, action);
    }

    // Example: "set Form1.Text1 hello world" gives the address Form1.Text1 and the args "hello
    // world".
    const auto [address, args] = addressAndRest(rest);
    if (address.empty()) {
        return name + " needs a window or control";
    }
    Action action{args, forms::resolve(forms_, address), paused};
    // resolve reports an address that names nothing through target.error.
    if (!action.target.ok()) {
        return action.target.error;
    }
    if (verb->operand == Operand::ReachableControl) {
        // A window address resolves with no control, which these verbs cannot use.
        if (action.target.control == nullptr) {
            return name + " needs a control";
        }
        if (auto why = reachable(*action.target.control)) {
            return why;
        }
    }
    return verb->run(*this, action);
}

void ScriptRunner::fail(const std::string& why) {
    // next_ is already past the failing line, so it is that line's 1-based number.
    err_ << "script line " << next_ << ": " << why << std::endl;
    finish(2);
    platform_.quit(2);
}

void ScriptRunner::finish(int status) {
    // finished_ makes every later step return at once; exitStatus_ keeps the status.
    finished_ = true;
    exitStatus_ = status;
    out_.flush();
}

}  // namespace lec

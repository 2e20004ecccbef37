/*
 * Builds the whole program on virtual platform parts (scheduler, clock, dialogs, printer,
 * surfaces, serial hub) in temporary folders and drives it through its windows the way a user
 * would. Each user action resolves an address to a control, checks that a user could reach it,
 * acts through the forms' user functions, then drains the scheduler's posted work so the program's
 * reactions have run before the test looks. A failed step both records a test failure and throws,
 * so the test stops there. Whole steps chain these actions and wait on program state within
 * virtual time limits, and withSettings and withActivated build Options whose prepare hook lays
 * settings files before the program is built.
 */
#include "support/rig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "access/access_levels.h"
#include "access/password_file.h"
#include "core/protocol.h"
#include "core/settings_store.h"
#include "forms/addressing.h"
#include "forms/dump.h"
#include "forms/user_actions.h"
#include "platform/text_file.h"

namespace lec::test {

namespace {

// The failure is recorded so its message shows in the report, and the throw stops the calling
// step; being noreturn lets callers use the looked-up object right after the check.
[[noreturn]] void failRig(const std::string& why) {
    ADD_FAILURE() << why;
    throw std::runtime_error(why);
}

}  // namespace

Rig::Rig() : Rig(Options{}) {
}

// Members are built in their declaration order in the header, so the scheduler exists before the
// clock and serial hub take it, and every object the platform refers to exists before the
// platform. A caller's surface factory is used in place of the rig's memory surfaces.
Rig::Rig(Options options)
    : clock(scheduler, options.start),
      serial(scheduler),
      platform{scheduler,
               clock,
               dialogs,
               printer,
               options.surfaces != nullptr ? *options.surfaces : surfaces,
               serial,
               folder_.path(),
               systemFolder_.path()} {
    // Only the first quit status is kept; later calls leave it unchanged.
    platform.quit = [this](int status) {
        if (!quitStatus_) {
            quitStatus_ = status;
        }
    };
    // prepare runs before the Program is constructed, so the files it lays are already in the
    // folder when the program reads them.
    if (options.prepare) {
        options.prepare(folder_.path());
    }
    program = std::make_unique<Program>(platform);
    // Starting posts work that runPosted then drains, so the start-up windows are in place when
    // the constructor returns. With startProgram false the program exists but has not started.
    if (options.startProgram) {
        program->start();
        scheduler.runPosted();
    }
}

Rig::~Rig() = default;

forms::Form& Rig::form(const std::string& name) {
    forms::Form* f = program->forms().find(name);
    if (f == nullptr) {
        failRig("no window " + name);
    }
    return *f;
}

forms::Control& Rig::control(const std::string& address) {
    // An address that names a window resolves without error but with no control; that case gets
    // its own message, and other failures report the resolver's error text.
    const forms::Target t = forms::resolve(program->forms(), address);
    if (!t.ok() || t.control == nullptr) {
        failRig(t.ok() ? address + " is a window" : t.error);
    }
    return *t.control;
}

namespace {
// A user reaches a control of a shown window that is visible and enabled, in
// a frame or picture box that is too; a menu entry under menus that are
// enabled, as a script does.
void requireReachable(const forms::Control& c) {
    // Reachability starts from whether the window is shown, then walks from the control up through
    // its containers and up through its parent menus, stopping at the first one that fails. For
    // example, a visible, enabled button inside a disabled frame stops at the frame and fails.
    bool reachable = c.form().visible;
    for (const forms::Control* k = &c; k != nullptr && reachable; k = k->container) {
        reachable = k->visible && k->enabled;
    }
    for (const forms::Control* m = c.parentMenu; m != nullptr && reachable; m = m->parentMenu) {
        reachable = m->enabled;
    }
    if (!reachable) {
        failRig(c.path() + " cannot be reached (window hidden, control hidden or disabled)");
    }
}
}  // namespace

void Rig::click(const std::string& address) {
    auto& c = control(address);
    requireReachable(c);
    forms::userClick(c);
    // Each action here ends by running posted work, so handlers the action queued have run before
    // the caller checks any result.
    scheduler.runPosted();
}

void Rig::rightClick(const std::string& address) {
    auto& c = control(address);
    requireReachable(c);
    forms::userRightClick(c);
    scheduler.runPosted();
}

void Rig::drag(const std::string& address, int value) {
    auto& c = control(address);
    requireReachable(c);
    forms::userDragScroll(c, value);
    scheduler.runPosted();
}

void Rig::release(const std::string& address) {
    auto& c = control(address);
    requireReachable(c);
    forms::userReleaseScroll(c);
    scheduler.runPosted();
}

// The kind of control picks the action: a scroll bar takes the text as an integer through
// std::stoi, so "42" sets 42 and non-numeric text throws. A list chooses the item with that text
// and fails the test when there is none. Any other control has the text typed into it.
void Rig::set(const std::string& address, const std::string& value) {
    auto& c = control(address);
    requireReachable(c);
    if (c.isScrollBar()) {
        forms::userSetScroll(c, std::stoi(value));
    } else if (c.isList()) {
        if (!forms::userChoose(c, value)) {
            failRig(address + " has no item " + value);
        }
    } else {
        forms::userSetText(c, value);
    }
    scheduler.runPosted();
}

void Rig::check(const std::string& address, bool on) {
    auto& c = control(address);
    requireReachable(c);
    forms::userCheck(c, on);
    scheduler.runPosted();
}

void Rig::answer(BoxButton button) {
    if (!dialogs.answer(button)) {
        failRig(std::string("cannot answer ") + buttonCaption(button));
    }
    scheduler.runPosted();
}

void Rig::close(const std::string& window) {
    form(window).closeBox();
    scheduler.runPosted();
}

// Unlike control(), an address naming a whole window is accepted here, and the form itself is
// dumped.
std::string Rig::dump(const std::string& address) {
    const forms::Target t = forms::resolve(program->forms(), address);
    if (!t.ok()) {
        failRig(t.error);
    }
    return t.control != nullptr ? forms::dump(*t.control) : forms::dump(*t.form);
}

bool Rig::connect(const std::vector<int>& engines, bool waitForSync) {
    // This waits up to 10 s of virtual time and ignores the result; if the control is still
    // disabled, the click that follows fails the test through requireReachable.
    runUntil([this] { return control("Log.ActiveDesactiveRS232").enabled; }, 10000);
    click("Log.ActiveDesactiveRS232");
    for (int n : engines) {
        // Engines are numbered from 1 and controls from 0. Engine 3, for example, sets Text1(2) to
        // "3" and ticks Check1(2).
        const std::string i = std::to_string(n - 1);
        set("ConfigurationRS232.Text1(" + i + ")", std::to_string(n));
        check("ConfigurationRS232.Check1(" + i + ")", true);
    }
    click("ConfigurationRS232.Command1");
    if (!waitForSync) {
        return true;
    }
    Channels& channels = program->channels();
    // The predicate reads the live channel state on each scheduler step and holds only when every
    // listed engine reports kSynchroReady.
    return runUntil(
        [&] {
            for (int n : engines) {
                if (channels.le[at(n - 1)].LeSynchro != kSynchroReady) {
                    return false;
                }
            }
            return true;
        },
        5000);
}

bool Rig::startEngine(int n, std::int64_t limitMs) {
    const std::string i = std::to_string(n - 1);
    click("Log.Label26(" + i + ")");
    click("Log.Label27(" + i + ")");
    Channels& channels = program->channels();
    // The start-up test box is answered only when TestChoice is 0.
    if (channels.TestChoice == 0) {
        click("BoiteStartTest.CmdNormal");
    }
    const LeChannel& le = channels.le[at(n - 1)];
    // le is a reference, so the predicate sees the channel change as the scheduler runs, and it
    // needs both the start order and the lit phase together.
    return runUntil([&] { return le.LeCommand == kOrderStart && le.LePhase == kPhaseLit; },
                    limitMs);
}

// --- Access levels ---

void Rig::enterPassword(const std::string& password) {
    Timer* panelDelay = form("Log").timer("TimerPasswordPanel");
    // While the start-up's panel delay is still running, waiting it out lets the panel appear by
    // itself. The panel is opened from the menu only when Picture12 is still hidden after that.
    if (panelDelay != nullptr && panelDelay->running()) {
        runUntil([&] { return !panelDelay->running(); }, AccessLevels::kPanelDelayMs);
    }
    if (!control("Log.Picture12").visible) {
        click("Log.mnuStartperatorMode");
    }
    set("Log.Text1", password);
    click("Log.OkStart");
}

void Rig::toUserLevel() {
    enterPassword(std::string(password_file::kDefaultUserPassword));
}

bool Rig::hasFile(const std::string& name) const {
    return textfile::exists(path(name));
}

std::string Rig::fileBytes(const std::string& name) const {
    // An unreadable or missing file gives an empty string, the same as an empty file; hasFile
    // tells the two apart.
    return textfile::readAll(path(name)).value_or("");
}

Rig::ScriptResult Rig::runScript(const std::string& text, std::int64_t limitMs) {
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(program->forms(), platform, out, err);
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Lines are split at '\n' only. A final newline adds no empty line, and a '\r' stays at the
    // end of its line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    runner.setLines(std::move(lines));
    runner.start();
    scheduler.runUntil([&] { return runner.finished(); }, limitMs);
    // runUntil stops either when the script finishes or when the limit passes; finished tells the
    // caller which happened, and status is whatever the runner reports.
    return {out.str(), err.str(), runner.exitStatus(), runner.finished()};
}

Rig::Options withSettings(const SoftwareSettings& settings, Rig::Options options) {
    // The settings are captured by copy, so the caller's object need not outlive the Options. They
    // are saved first and the earlier prepare runs after, so files it lays can overwrite them. A
    // failed save fails the test, naming what save reported in failed.
    options.prepare = [settings, then = std::move(options.prepare)](const std::string& folder) {
        SettingsStore store(folder);
        store.settings() = settings;
        std::string failed;
        if (!store.save(failed)) {
            failRig("cannot lay " + failed);
        }
        if (then) {
            then(folder);
        }
    };
    return options;
}

Rig::Options withActivated(const std::vector<int>& engines, Rig::Options options) {
    // Starting from default settings, each listed engine n sets LeActivated[n-1]; {1, 3}, for
    // example, marks entries 0 and 2.
    SoftwareSettings settings;
    for (int n : engines) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings, std::move(options));
}

}  // namespace lec::test

#pragma once

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/script_runner.h"
#include "core/software_settings.h"
#include "forms/form.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"
#include "support/temp_folder.h"

namespace lec::test {

// The whole program on the virtual platform, in a fresh application folder,
// driven as a user would drive it.
class Rig {
public:
    struct Options {
        DateTime start{2026, 12, 11, 9, 30, 0};
        // Called with the application folder before the program is built
        // (to lay files there first).
        std::function<void(const std::string& appFolder)> prepare;
        bool startProgram = true;
        // Draws the program's surfaces instead of the rig's memory surfaces
        // (the Qt tests, whose views paint what a Qt surface holds).
        SurfaceFactory* surfaces = nullptr;
    };

    Rig();
    explicit Rig(Options options);
    ~Rig();

    // --- Time ---
    void run(std::int64_t ms) { scheduler.advance(ms); }
    bool runUntil(const std::function<bool()>& predicate, std::int64_t limitMs) {
        return scheduler.runUntil(predicate, limitMs);
    }

    // --- Windows, as a user sees them (each fails the test when the control
    // does not exist or cannot be reached) ---
    forms::Form& form(const std::string& name);
    forms::Control& control(const std::string& address);
    void click(const std::string& address);
    void rightClick(const std::string& address);
    void set(const std::string& address, const std::string& value);
    // A scroll bar's thumb dragged to `value` and held; let go by `release`.
    void drag(const std::string& address, int value);
    void release(const std::string& address);
    void check(const std::string& address, bool on);
    void answer(BoxButton button);
    void close(const std::string& window);
    std::string dump(const std::string& address);

    // --- Whole steps, as a user takes them ---
    // Connects the engines listed (LE n on COMn) through the port window, as
    // soon as Connect/Disconnect is enabled; then, when `waitForSync`, runs
    // until each of them has sent the synchronisation value (false if one
    // has not within 5 s).
    bool connect(const std::vector<int>& engines, bool waitForSync = true);
    // Selects LE n and clicks its Start cell, answering the start-up test box
    // "normal" when it asks; then runs until the engine has been given the
    // start order and is lit (phase 5), at most `limitMs`. False when it was
    // not.
    bool startEngine(int n, std::int64_t limitMs = 60000);

    // --- Access levels (an installation with the start password on) ---
    // Waits for the password panel of the start-up, or calls it up from the
    // File menu's level entry, types `password` and clicks "Validation".
    void enterPassword(const std::string& password);
    // The user level, with the default user password of Name.inc.
    void toUserLevel();

    // --- Files of the application folder ---
    std::string path(const std::string& name) const { return folder_.file(name); }
    bool hasFile(const std::string& name) const;
    std::string fileBytes(const std::string& name) const;

    // Runs a script on virtual time until it finishes (or `limitMs` of
    // program time pass): what it printed, its errors and its status.
    struct ScriptResult {
        std::string out;
        std::string err;
        std::optional<int> status;
        bool finished = false;
    };
    ScriptResult runScript(const std::string& text, std::int64_t limitMs = 600000);

    std::optional<int> quitStatus() const { return quitStatus_; }

    TempFolder folder_;
    TempFolder systemFolder_;
    VirtualScheduler scheduler;
    VirtualClock clock;
    RecordingDialogs dialogs;
    RecordingPrinter printer;
    MemorySurfaceFactory surfaces;
    VirtualSerialHub serial;
    Platform platform;
    std::unique_ptr<Program> program;

private:
    std::optional<int> quitStatus_;
};

// Options whose `prepare` lays an installation's software settings in the
// application folder, as the settings window saves them (ParamLogStart.ini and
// CocheSelect.ini), before anything else `options` lays there.
Rig::Options withSettings(const SoftwareSettings& settings, Rig::Options options = {});

// Options that first lay the default settings with the engines listed (1..6)
// activated, then whatever `options` lays (its own settings replace them): an
// installation whose connected engines have their rows in the LE table.
Rig::Options withActivated(const std::vector<int>& engines, Rig::Options options = {});

}  // namespace lec::test

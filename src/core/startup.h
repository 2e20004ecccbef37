#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels.h"
#include "core/context.h"
#include "core/startup_file.h"
#include "forms/form.h"

namespace lec {

// Brings the program up and takes it down: the main window's loading, the
// one-shot initialisation 100 ms later (Timer1) that loads or creates every
// settings file, Timer62 that enables Connect/Disconnect 3 s after it, and
// the Quit command.
//
// The files and the steps between them are given by the pieces that own
// them, in the order the initialisation takes them (see Program).
class Startup {
public:
    static constexpr const char* kProgramVersion = " 1.08G";
    static constexpr const char* kDataFolders[] = {"Img", "Screen", "Datalogger"};

    explicit Startup(Context& context);

    // --- What the initialisation does, in this order ---
    // Loads `file`, or creates it with its defaults when missing.
    void addFile(StartupFile file);
    // A step of its own between two files.
    void addStep(std::function<void()> step);
    // A step after every file has been handled and the selection reset.
    void addFinalStep(std::function<void()> step);

    // The main window's loading; starts Timer1.
    void formLoad();

    // The files the initialisation handles, in its order.
    std::vector<StartupFile> files() const;
    // The file existed before the start-up (a missing one has been created
    // with its defaults); false for a name the start-up does not handle.
    bool wasPresent(std::string_view fileName) const;

    // Quit's closing handling without its question: stops the timers, closes
    // the windows and ends the program with `status`. An interrupt (Ctrl-C)
    // ends a run this way.
    void quit(int status = 0);

    // The start password is on and has not been entered yet.
    bool passwordAwaited() const { return passwordAwaited_; }

    // "  RZ Optic - Light Engine Control (RS232)     (PC version  1.08G)"
    static std::string title(const std::string& version);

private:
    struct Step {
        std::optional<StartupFile> file;
        std::function<void()> action;
    };

    void removeStaleTemporaries();
    void initialise();
    void enableConnect();
    void askQuit();

    void loadFile(const StartupFile& file);
    void replaceUnreadable(const StartupFile& file, const std::string& path);
    std::string pathOf(const StartupFile& file) const;
    void createFile(const StartupFile& file, const std::string& path);

    Context& context_;
    forms::Form& log_;
    Channels& channels_;
    Timer& initDelay_;     // Timer1: runs the initialisation 100 ms after loading
    Timer& connectDelay_;  // Timer62: enables Connect/Disconnect 3 s after the initialisation
    std::vector<Step> steps_;
    std::vector<std::function<void()>> finalSteps_;
    std::vector<std::string> present_;
    bool passwordAwaited_ = false;
};

}  // namespace lec

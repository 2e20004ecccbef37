/*
 * Brings the program up and takes it down in timed stages. formLoad prepares the data folders, the
 * settings and the LE modes, then starts initDelay_. When that timer fires, initialise walks
 * steps_ in the order they were added: it loads or creates each file and runs each action between
 * them. It then applies the start-password lock, runs finalSteps_ and starts connectDelay_, whose
 * handler makes Connect usable. Files and steps must be registered before initDelay_ fires, and
 * present_ is filled during that pass for wasPresent to read.
 */
#include "core/startup.h"
#include "core/le_table.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/activity_log.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "platform/text_file.h"

namespace lec {

namespace {

// Bright green of the Connect/Disconnect button once the link may be used.
constexpr Colour kConnectGreen = Colour::rgb(107, 255, 77);

constexpr int kLogWidth = 12900;
constexpr int kLogHeight = 10920;

// Locked until a password is entered, when the start password is on.
constexpr const char* kLockedMenus[] = {
    "mnuParameterVB", "mnuFadecParameters",  "mnuCodeError",
    "mnuHalogen",     "mnuTestMateriel",     "mnuReadLeSettings",
    "mnuCoeff",       "mnuCreateDataLogger", "mnuhisto",
};

struct ControlRef {
    const char* name;
    int index;
};
// These controls are hidden rather than disabled while the start password is on. Any name that
// log_.find does not return is skipped.
constexpr ControlRef kLockedControls[] = {{"Picture6", 0}, {"Picture6", 1}, {"CopiePWSlider", -1}};

// formLoad looks this window up by name. If it exists, its load reads the settings; otherwise the
// settings store loads them itself.
constexpr const char* kSettingsWindow = "ParamLogicielVB";

// What Quit closes, in this order, once the pieces' timers are stopped.
// Windows that do not exist (yet) are skipped.
constexpr const char* kWindowsClosedOnQuit[] = {
    "BoiteDialogue",   "Coefficients",   "ConfigurationRS232", "ControlLfcAlarm",
    "Datalogger",      "EspionStart",    "FadecParameters",    "Halogen",
    "Histo",           "InterCMD1",      "MessagesError",      "OKTransfert",
    "ParamLogicielVB", "PW6Sliders",     "TestsMateriel",      "Saisie",
    "SHTPC",           "ValeurDesParam",
};

}  // namespace

// Both timers are created on the scheduler with their delays and registered on the main window.
// Only initDelay_ also goes to quitTimers, so quit stops it first. The handlers capture this, so
// the Startup must outlive both timers and the Quit menu entry.
Startup::Startup(Context& context)
    : context_(context),
      log_(context.log),
      channels_(context.channels),
      initDelay_(context.log.addTimer(context.platform.scheduler.createTimer("Timer1", 100))),
      connectDelay_(context.log.addTimer(context.platform.scheduler.createTimer("Timer62", 3000))) {
    context.quitTimers.add(initDelay_);
    initDelay_.setHandler([this] { initialise(); });
    connectDelay_.setHandler([this] { enableConnect(); });
    // The menu path asks for confirmation first; quit() itself never asks.
    log_.at("mnuQuit").onClick = [this] { askQuit(); };
}

// Files and plain actions share one list, so initialise can interleave them in exactly the order
// they were added.
void Startup::addFile(StartupFile file) {
    steps_.push_back({std::move(file), {}});
}

void Startup::addStep(std::function<void()> step) {
    steps_.push_back({std::nullopt, std::move(step)});
}

// Final steps run after every file and action, after the password lock and after the selection
// reset, in the order they were added.
void Startup::addFinalStep(std::function<void()> step) {
    finalSteps_.push_back(std::move(step));
}

// Returns a copy of each file in step order and skips plain actions. For example, steps (file A,
// action, file B) give {A, B}.
std::vector<StartupFile> Startup::files() const {
    std::vector<StartupFile> out;
    for (const auto& step : steps_) {
        if (step.file) {
            out.push_back(*step.file);
        }
    }
    return out;
}

// Linear search over the names that loadFile recorded. The list is empty until initialise has run,
// so any earlier call returns false.
bool Startup::wasPresent(std::string_view fileName) const {
    return std::find(present_.begin(), present_.end(), fileName) != present_.end();
}

std::string Startup::title(const std::string& version) {
    return "  RZ Optic - Light Engine Control (RS232)     (PC version " + version + ")";
}

// A file with inSystemFolder set resolves against the platform's system folder; any other file
// resolves against the application folder.
std::string Startup::pathOf(const StartupFile& file) const {
    const Platform& platform = context_.platform;
    return textfile::join(file.inSystemFolder ? platform.systemFolder : platform.appFolder,
                          std::string(file.name));
}

// A save killed midway leaves its temporary file beside the file it was
// writing; nothing else would ever remove it.
void Startup::removeStaleTemporaries() {
    const Platform& platform = context_.platform;
    textfile::removeStaleTemporaries(platform.appFolder);
    for (const char* folder : kDataFolders) {
        textfile::removeStaleTemporaries(textfile::join(platform.appFolder, folder));
    }
    textfile::removeStaleTemporaries(platform.systemFolder);
}

// AccessLevel and the application folder are set before the data folders are made. A folder that
// cannot be created only produces a warning, and loading carries on.
void Startup::formLoad() {
    Platform& platform = context_.platform;
    channels_.AccessLevel = 1;
    channels_.AppFolder = platform.appFolder;
    for (const char* folder : kDataFolders) {
        const std::string path = textfile::join(platform.appFolder, folder);
        if (!textfile::ensureFolder(path)) {
            platform.dialogs.message(" Warning!", "The folder " + path + " cannot be created ",
                                     BoxIcon::Critical);
        }
    }
    // Runs after the folder creation, so each data folder that now exists is scanned.
    removeStaleTemporaries();
    // The settings window is loaded, unseen, and reads the settings.
    if (forms::Form* settingsWindow = context_.forms.find(kSettingsWindow)) {
        settingsWindow->load();
    } else {
        // Without the settings window, the store loads the settings directly with the
        // BadLine::Skip choice.
        context_.settings.load(settings_file::BadLine::Skip);
    }

    // LE 1 is selected and every LE starts in normal mode. initialise later shows "?" on the label
    // but keeps SelectedLe at 1.
    channels_.SelectedLe = 1;
    log_.at("Label66").caption = "Selected LE = 1";
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].LeMode = kModeNormal;
    }
    log_.load();
    // initialise runs when this timer fires, after formLoad has returned.
    initDelay_.start();
}

// When the write fails, no error is raised and loadFile still passes the defaults to read. The
// system folder is created first because it may not exist yet. A permission change that fails is
// swallowed through ec.
void Startup::createFile(const StartupFile& file, const std::string& path) {
    if (file.inSystemFolder) {
        textfile::ensureFolder(context_.platform.systemFolder);
    }
    if (!textfile::writeLines(path, file.defaults())) {
        return;  // skipped, as every failing step of the start-up
    }
    if (file.privateFile) {
        std::error_code ec;
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ec);
    }
}

// A file that the start-up cannot do without but cannot read: keep the user's
// copy beside it, go on with the defaults, and say so.
void Startup::replaceUnreadable(const StartupFile& file, const std::string& path) {
    // Any earlier .bad copy is overwritten. A failed copy is ignored through ec, and the defaults
    // are still written over the file.
    const std::string copy = path + ".bad";
    std::error_code ec;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    createFile(file, path);
    const std::string name(file.name);
    // The same notice goes to the activity log, with 0 as the first argument, and to a warning
    // box.
    context_.activityLog.WriteHisto(
        0, name + " could not be read: defaults used, old file kept as " + name + ".bad");
    context_.platform.dialogs.message(" Warning!",
                                      name +
                                          " could not be read and was replaced by its default "
                                          "values. The old file is kept as " +
                                          name + ".bad ",
                                      BoxIcon::Warning);
}

// There are three outcomes. A missing file is created and its read receives the defaults, and its
// name is not recorded in present_. A file that reads and is accepted needs nothing more. An
// unreadable or rejected file is replaced by its defaults unless skipOnFailure is set; in that
// case it is left as it is and nothing is read.
void Startup::loadFile(const StartupFile& file) {
    const std::string path = pathOf(file);
    if (!textfile::exists(path)) {
        createFile(file, path);
        if (file.read) {
            file.read(file.defaults());
        }
        return;
    }
    // The name is recorded before reading, so a file that exists but cannot be read still counts
    // as present.
    present_.emplace_back(file.name);
    const auto lines = textfile::readLines(path);
    // A file with no read function passes as soon as its lines can be read.
    if (lines && (!file.read || file.read(*lines))) {
        return;
    }
    if (!file.skipOnFailure) {
        replaceUnreadable(file, path);
        if (file.read) {
            file.read(file.defaults());
        }
    }
}

void Startup::initialise() {
    channels_.ProgramVersion = kProgramVersion;
    log_.at("mnuFunctions").visible = true;

    // The version is set just above because the caption is built from it.
    log_.caption = title(channels_.ProgramVersion);
    log_.setSize(kLogWidth, kLogHeight);
    context_.table.clearEvents();

    // A step that carries neither a file nor an action does nothing.
    for (const auto& step : steps_) {
        if (step.file) {
            loadFile(*step.file);
        } else if (step.action) {
            step.action();
        }
    }

    // Only a StartPassword of exactly 1 locks anything. Nothing in this class sets
    // passwordAwaited_ back to false.
    if (context_.settings.settings().StartPassword == 1) {
        for (const char* name : kLockedMenus) {
            if (forms::Control* entry = log_.find(name)) {
                entry->enabled = false;
            }
        }
        passwordAwaited_ = true;
        // The thermometer's MAT and SHT selectors and "Set All LE".
        for (const auto& [name, index] : kLockedControls) {
            if (forms::Control* control = log_.find(name, index)) {
                control->visible = false;
            }
        }
    }

    // Label and selection are reset after every file step, any of which may have changed them, and
    // before the final steps run.
    log_.at("Label66").caption = "Selected LE = ?";
    channels_.SelectedLe = 1;

    for (const auto& step : finalSteps_) {
        step();
    }

    // No transfer can be waiting yet (no port is open before Connect):
    // TransferState is still the 0 it started with.
    connectDelay_.start();
    // Stopping initDelay_ here prevents a later tick of the timer from running the initialisation
    // a second time.
    initDelay_.stop();
}

// Stopping connectDelay_ means the button is set up only once.
void Startup::enableConnect() {
    auto& connect = log_.at("ActiveDesactiveRS232");
    connect.enabled = true;
    connect.caption = "Connect/Disconnect";
    connect.back = kConnectGreen;
    connectDelay_.stop();
}

// The answer arrives in a callback, and only a yes calls quit, with status 0.
void Startup::askQuit() {
    context_.platform.dialogs.question(" Warning!", "Are you sure you want to exit the program!",
                                       [this](bool yes) {
                                           if (yes) {
                                               quit();
                                           }
                                       });
}

// Order matters here. The quitTimers stop first, so none of their handlers runs while windows are
// being unloaded. The listed windows then close in list order, followed by the main window and
// then every window's own timers. quitTimers.end() runs before the platform exits with status.
void Startup::quit(int status) {
    context_.quitTimers.stopAll();
    for (const char* window : kWindowsClosedOnQuit) {
        if (forms::Form* form = context_.forms.find(window)) {
            form->unload();
        }
    }
    log_.unload();
    // The program ends here: no tick of any window runs after it, and no
    // frame is read or answered.
    for (const auto& form : context_.forms.all()) {
        form->stopTimers();
    }
    context_.quitTimers.end();
    context_.platform.quit(status);
}

}  // namespace lec

// lecontrol: supervision and control of the light-exposure cabinet.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QtGlobal>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/le_table_text.h"
#include "app/options.h"
#include "app/program.h"
#include "app/qt/form_views.h"
#include "app/qt/interrupt_watch.h"
#include "app/qt/screenshot.h"
#include "app/script_runner.h"
#include "build_info.h"
#include "core/startup.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/qt/qt_surface.h"
#include "platform/text_file.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/virtual_serial.h"
#include "simulator/demo_cabinet.h"

namespace {

constexpr std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(' ') - first + 1);
}
// The title's version and the build system's (CMake's project version and
// letter) are one version.
static_assert(trimmed(lec::Startup::kProgramVersion) == LEC_BUILD_VERSION,
              "the version in CMakeLists.txt differs from Startup::kProgramVersion");

// A shell reports a run ended by a signal as 128 + its number.
constexpr int kSignalExitBase = 128;

bool displayAvailable() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// Headless runs speak through standard output and error alone (box lines,
// dumps, script errors): Qt's own chatter about the environment stays out.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << std::endl;
    }
}

// While the application object is made, Qt's messages are held back: when no
// windowing system answers, Qt ends the program with a fatal message about its
// plugins, and the user is told in one line what happened instead.
std::vector<std::string>* heldMessages = nullptr;

std::string displayName() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

void holdStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        const std::string name = displayName();
        std::cerr << "lecontrol: cannot open the display" << (name.empty() ? "" : " " + name)
                  << "; --headless runs without one" << std::endl;
        std::_Exit(1);
    }
    if (heldMessages != nullptr) {
        heldMessages->push_back(message.toStdString());
    }
}

// --- Options ---

// The options, or the exit status when the run ends here: --help, --version,
// an option not understood, no display for a windowed run.
std::optional<int> readOptions(int argc, char** argv, lec::Options& options) {
    std::string error;
    const std::optional<lec::Options> parsed = lec::parseOptions(argc, argv, error);
    if (!parsed) {
        std::cerr << "lecontrol: " << error << "\n" << lec::usage();
        return 2;
    }
    options = *parsed;
    if (options.help) {
        std::cout << lec::usage();
        return 0;
    }
    if (options.version) {
        std::cout << lec::versionText(
            lec::Startup::kProgramVersion,
            {LEC_BUILD_VERSION, LEC_BUILD_COMMIT, LEC_BUILD_TYPE, qVersion()});
        return 0;
    }
    if (!options.headless && !displayAvailable()) {
        std::cerr << "lecontrol: no display found; run with --headless to work without windows\n";
        return 1;
    }
    return std::nullopt;
}

// --- Platform ---

// The application object; a display that cannot be opened ends the run here
// with one line and status 1.
std::unique_ptr<QApplication> openApplication(const lec::Options& options, int& argc, char** argv) {
    if (options.headless) {
        // Without a display QApplication aborts: pick the offscreen platform first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQtMessages);
    }

    std::vector<std::string> startupMessages;
    QtMessageHandler afterStartup = nullptr;
    if (!options.headless) {
        heldMessages = &startupMessages;
        afterStartup = qInstallMessageHandler(holdStartupMessages);
    }
    auto app = std::make_unique<QApplication>(argc, argv);
    if (!options.headless) {
        qInstallMessageHandler(afterStartup);
        heldMessages = nullptr;
        for (const std::string& message : startupMessages) {
            std::cerr << message << std::endl;
        }
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("lecontrol"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("lecontrol")));
    return app;
}

struct Folders {
    std::string app;
    std::string system;
};

// The application and system folders; nullopt (and standard error says so)
// when the application folder cannot be made.
std::optional<Folders> applicationFolders(const lec::Options& options) {
    std::string appFolder = options.appFolder;
    if (appFolder.empty()) {
        appFolder = lec::defaultAppFolder([](const char* name) { return std::getenv(name); });
    }
    const std::string systemFolder = options.systemFolder.empty()
                                         ? lec::textfile::join(appFolder, "system")
                                         : options.systemFolder;
    // Without its folder the program could keep nothing: no settings, no log.
    if (!lec::textfile::ensureFolder(appFolder)) {
        std::cerr << "lecontrol: cannot create the application folder " << appFolder << "\n";
        return std::nullopt;
    }
    return Folders{appFolder, systemFolder};
}

// The platform on Qt: message boxes on screen, or said on standard output
// when headless; the serial ports, or the demo cabinet's FADECs on in-memory
// lines in their place (both outlive the program, which holds ports on them).
struct QtPlatform {
    QtPlatform(const lec::Options& options, const Folders& folders)
        : dialogs(makeDialogs(options)),
          printer(folders.app),
          platform{scheduler,   clock,         *dialogs,
                   printer,     surfaces,      openSerialPorts(options, folders.app),
                   folders.app, folders.system} {
        platform.quit = [](int status) {
            std::cout.flush();
            QTimer::singleShot(0, [status] { QCoreApplication::exit(status); });
        };
    }

    static std::unique_ptr<lec::Dialogs> makeDialogs(const lec::Options& options) {
        if (!options.headless) {
            return std::make_unique<lec::QtDialogs>();
        }
        auto recording = std::make_unique<lec::RecordingDialogs>();
        recording->setOpenObserver(
            [](const lec::Box& box) { std::cout << lec::boxLine(box) << std::endl; });
        return recording;
    }

    lec::SerialPortFactory& openSerialPorts(const lec::Options& options,
                                            const std::string& appFolder) {
        if (options.demo) {
            auto hub = std::make_unique<lec::VirtualSerialHub>(scheduler);
            cabinet = std::make_unique<lec::sim::DemoCabinet>(scheduler, *hub);
            ports = std::move(hub);
        } else {
            // The windows say nothing of a port that stays closed: standard error does.
            ports = std::make_unique<lec::QtSerialPortFactory>(
                appFolder,
                [](const std::string& line) { std::cerr << "lecontrol: " << line << std::endl; });
        }
        return *ports;
    }

    lec::QtScheduler scheduler;
    lec::QtClock clock;
    std::unique_ptr<lec::Dialogs> dialogs;
    lec::QtPrinter printer;
    lec::QtSurfaceFactory surfaces;
    std::unique_ptr<lec::SerialPortFactory> ports;
    std::unique_ptr<lec::sim::DemoCabinet> cabinet;
    lec::Platform platform;
};

// --- Views ---

// The windows on screen; none when headless.
std::unique_ptr<lec::FormViews> openViews(const lec::Options& options, lec::Program& program) {
    if (options.headless) {
        return nullptr;
    }
    const auto tpp = lec::FormViews::screenTwipsPerPixel();
    return std::make_unique<lec::FormViews>(program.forms(), tpp.x, tpp.y);
}

// --- Script ---

// The script of --script, started; nullptr without one. `failed` is set, and
// standard error says why, when the file cannot be read.
std::unique_ptr<lec::ScriptRunner> startScript(const lec::Options& options, lec::Program& program,
                                               QtPlatform& qt, lec::FormViews* views,
                                               bool& failed) {
    if (options.script.empty()) {
        return nullptr;
    }
    auto runner =
        std::make_unique<lec::ScriptRunner>(program.forms(), qt.platform, std::cout, std::cerr);
    std::string error;
    if (!runner->load(options.script, error)) {
        std::cerr << "lecontrol: " << error << "\n";
        failed = true;
        return nullptr;
    }
    if (views != nullptr) {
        runner->setAfterAction([views] { views->sync(); });
        runner->setScreenshotHandler(
            [views](const lec::forms::Form& window, const std::string& path) {
                return lec::saveWindowAsShown(*views, window, path);
            });
    }
    if (lec::sim::DemoCabinet* cabinet = qt.cabinet.get()) {
        runner->setSimHandler(
            [cabinet](const std::vector<std::string>& words) { return cabinet->simAction(words); });
    }
    runner->start();
    return runner;
}

// --- Run ---

// The event loop until Quit, the script's end or a signal; its status.
int run(const lec::Options& options, lec::Program& program, lec::Scheduler& scheduler) {
    // Ctrl-C ends the run as Quit does once answered, stopping the timers
    // and closing the windows first.
    lec::InterruptWatch interrupts([&program](int signal) {
        std::cout.flush();
        std::cerr << "lecontrol: " << (signal == SIGINT ? "interrupted" : "terminated")
                  << ", closing as Quit does\n";
        program.startup().quit(kSignalExitBase + signal);
    });

    // Without a script nothing else speaks: the LE table shows the cabinet.
    std::unique_ptr<lec::Timer> tablePrint;
    if (options.printTable || (options.headless && options.script.empty())) {
        if (const lec::forms::Form* log = program.forms().find("Log")) {
            tablePrint = scheduler.createTimer(
                "TablePrint", 1000, [log] { std::cout << lec::leTableText(*log) << std::flush; });
            tablePrint->start();
        }
    }

    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    lec::Options options;
    if (const std::optional<int> status = readOptions(argc, argv, options)) {
        return *status;
    }
    const std::unique_ptr<QApplication> app = openApplication(options, argc, argv);
    const std::optional<Folders> folders = applicationFolders(options);
    if (!folders) {
        return 1;
    }
    QtPlatform qt(options, *folders);
    lec::Program program(qt.platform);
    const std::unique_ptr<lec::FormViews> views = openViews(options, program);
    program.start();
    bool scriptFailed = false;
    const std::unique_ptr<lec::ScriptRunner> runner =
        startScript(options, program, qt, views.get(), scriptFailed);
    if (scriptFailed) {
        return 2;
    }
    return run(options, program, qt.scheduler);
}

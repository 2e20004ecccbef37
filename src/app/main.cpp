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

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<lec::Options> parsed = lec::parseOptions(argc, argv, error);
    if (!parsed) {
        std::cerr << "lecontrol: " << error << "\n" << lec::usage();
        return 2;
    }
    const lec::Options& options = *parsed;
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
    QApplication app(argc, argv);
    if (!options.headless) {
        qInstallMessageHandler(afterStartup);
        heldMessages = nullptr;
        for (const std::string& message : startupMessages) {
            std::cerr << message << std::endl;
        }
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("lecontrol"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("lecontrol")));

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
        return 1;
    }

    lec::QtScheduler scheduler;
    lec::QtClock clock;
    std::unique_ptr<lec::Dialogs> dialogs;
    if (options.headless) {
        auto recording = std::make_unique<lec::RecordingDialogs>();
        recording->setOpenObserver(
            [](const lec::Box& box) { std::cout << lec::boxLine(box) << std::endl; });
        dialogs = std::move(recording);
    } else {
        dialogs = std::make_unique<lec::QtDialogs>();
    }
    lec::QtPrinter printer(appFolder);
    lec::QtSurfaceFactory surfaces;
    // The demo cabinet's FADECs sit on in-memory lines in place of the serial
    // ports; both outlive the program, which holds ports on them.
    std::unique_ptr<lec::SerialPortFactory> serialPorts;
    std::unique_ptr<lec::sim::DemoCabinet> cabinet;
    if (options.demo) {
        auto hub = std::make_unique<lec::VirtualSerialHub>(scheduler);
        cabinet = std::make_unique<lec::sim::DemoCabinet>(scheduler, *hub);
        serialPorts = std::move(hub);
    } else {
        // The windows say nothing of a port that stays closed: standard error does.
        serialPorts = std::make_unique<lec::QtSerialPortFactory>(
            appFolder,
            [](const std::string& line) { std::cerr << "lecontrol: " << line << std::endl; });
    }

    lec::Platform platform{scheduler, clock,        *dialogs,  printer,
                           surfaces,  *serialPorts, appFolder, systemFolder};
    platform.quit = [](int status) {
        std::cout.flush();
        QTimer::singleShot(0, [status] { QCoreApplication::exit(status); });
    };

    lec::Program program(platform);

    std::unique_ptr<lec::FormViews> views;
    if (!options.headless) {
        const auto tpp = lec::FormViews::screenTwipsPerPixel();
        views = std::make_unique<lec::FormViews>(program.forms(), tpp.x, tpp.y);
    }

    program.start();

    std::unique_ptr<lec::ScriptRunner> runner;
    if (!options.script.empty()) {
        runner =
            std::make_unique<lec::ScriptRunner>(program.forms(), platform, std::cout, std::cerr);
        if (!runner->load(options.script, error)) {
            std::cerr << "lecontrol: " << error << "\n";
            return 2;
        }
        if (views) {
            runner->setAfterAction([&views] { views->sync(); });
            runner->setScreenshotHandler(
                [&views](const lec::forms::Form& window, const std::string& path) {
                    return lec::saveWindowAsShown(*views, window, path);
                });
        }
        if (cabinet) {
            runner->setSimHandler([&cabinet](const std::vector<std::string>& words) {
                return cabinet->simAction(words);
            });
        }
        runner->start();
    }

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

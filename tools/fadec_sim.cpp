// fadec-sim: simulated FADECs on pseudo-terminals, so that lecontrol's real
// serial path can be exercised without a cabinet.
//
//   fadec-sim --count N --dir DIR [--seed S] [--eager] [--stats] [--fault F]...
//
// Creates N pseudo-terminals, links DIR/COM1..DIR/COMN to them, prints
// "COMn -> /dev/pts/X" for each once it serves, and runs until SIGINT or
// SIGTERM, when it removes its links. With --stats, SIGUSR1 prints the stats
// so far and starts the answer delays afresh, so that a measurement can take
// the delays of its own window. Point lecontrol at them with
// `--app-folder APP` and DIR = APP/dev. While it runs, each line on its
// standard input switches a fault on or off, or pulls out or plugs in a
// device (simulator/fault_commands.h).
#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/qt/qt_scheduler.h"
#include "simulator/demo_cabinet.h"
#include "simulator/fadec_model.h"
#include "simulator/fault_commands.h"
#include "tools/pty_fadec_port.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxCount = 16;

struct Options {
    int count = 0;
    std::string dir;
    std::uint32_t seed = 1;
    bool eager = false;
    bool stats = false;
    std::vector<std::string> faults;  // --fault, checked once the count is known
};

const char* const kUsage =
    "usage: fadec-sim --count N --dir DIR [--seed S] [--eager] [--stats] [--fault F]...\n"
    "  --count N   number of FADECs, 1..16; FADEC n is served on DIR/COMn\n"
    "  --dir DIR   folder for the COMn links (created when missing)\n"
    "  --seed S    seed of the sensor noise (FADEC n uses S + n - 1), default 1\n"
    "  --eager     send each status frame as soon as the answer to the previous one\n"
    "              arrived, instead of every 200 ms\n"
    "  --stats     on exit, print per port the frames, answers, unanswered frames,\n"
    "              orders taken and answer delays, then the delays of all ports;\n"
    "              SIGUSR1 prints them at once and starts the answer delays afresh\n"
    "  --fault F   a fault on from the start, the words of a command joined by ':'\n"
    "              without 'on' (2:silent, 3:garble:12, 1:force:27:300); repeatable\n"
    "Each line on standard input is a command: ENGINE FAULT [ARGS] on|off, with\n"
    "  silent on|off                  sends nothing\n"
    "  unsync on|off                  field 30 is 0: the PC never answers\n"
    "  garble FIELD [TEXT] on|off     field FIELD carries TEXT (default ?#x!*)\n"
    "  force FIELD VALUE on|off       field FIELD carries VALUE\n"
    "  error CODE on|off              FADEC error code CODE in field 9\n"
    "  split FIRST PAUSE-MS on|off    each frame in two pieces, PAUSE-MS apart\n"
    "  drop COUNT [AT] on|off         the next frame loses COUNT characters at AT\n"
    "  insert TEXT [AT] on|off        the next frame gets TEXT at AT\n"
    "or ENGINE clear (every fault off), ENGINE unplug, ENGINE plug (the device pulled\n"
    "out: its COMn link goes; plugged in: a new pseudo-terminal, linked again).\n"
    "An 'off' needs only the FIELD of garble and force. A bad line is told on\n"
    "standard error and ignored.\n";

std::optional<int> number(std::string_view text) {
    try {
        std::size_t used = 0;
        const long value = std::stol(std::string(text), &used);
        if (used != text.size() || value < 0 || value > 0x7fffffff) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--eager") {
            o.eager = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if ((arg == "--count" || arg == "--seed" || arg == "--dir" || arg == "--fault") &&
                   !hasValue) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        } else if (arg == "--dir") {
            o.dir = argv[++i];
        } else if (arg == "--fault") {
            o.faults.emplace_back(argv[++i]);
        } else if (arg == "--count" || arg == "--seed") {
            const auto value = number(argv[++i]);
            if (!value) {
                error = std::string(arg) + " needs a whole number";
                return std::nullopt;
            }
            if (arg == "--count") {
                o.count = *value;
            } else {
                o.seed = static_cast<std::uint32_t>(*value);
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (o.count < 1 || o.count > kMaxCount) {
        error = "--count must be 1..16";
        return std::nullopt;
    }
    if (o.dir.empty()) {
        error = "--dir is needed";
        return std::nullopt;
    }
    for (const std::string& fault : o.faults) {
        const auto parsed = lec::sim::fault_commands::parseOption(fault, o.count);
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
            error = "--fault " + fault + ": " + *reason;
            return std::nullopt;
        }
    }
    return o;
}

// SIGINT and SIGTERM end the event loop, SIGUSR1 asks for the stats, through
// a pipe that carries the signal's number: a signal handler may do no more
// than write a byte.
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const auto ignored = ::write(signalPipe[1], &byte, 1);
}

bool catchSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGUSR1, &action, nullptr) == 0;
}

// After a fault ends, or a device is plugged in again, the PC may miss a
// frame or two while it finds the framing again; unanswered frames in that
// time count as the fault's.
constexpr int kAftermathMs = 3000;
// How often the unanswered frames are looked at and put down to a fault or not.
constexpr int kTallyMs = 50;
constexpr std::string_view kUnplugged = "unplugged";

struct Served {
    fs::path link;
    std::unique_ptr<lec::tools::PluggablePort> port;
    std::unique_ptr<lec::sim::FadecModel> model;
    std::set<std::string> faultsOn;   // the switched faults now on, by name and field
    std::int64_t aftermathUntil = 0;  // ms on the scheduler's clock
    std::uint64_t unansweredSeen = 0;
    std::uint64_t unansweredOutsideFaults = 0;
    std::uint64_t answersBeforePlug = 0;  // answers until the device was last plugged in
    std::size_t delaysFrom = 0;           // the answer delays before it are of an earlier window
};

// The link DIR/COMn to the slave; a link left by an earlier run is replaced,
// anything else in the way is an error.
bool makeLink(const fs::path& link, const std::string& target, std::string& error) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
        fs::remove(link, ec);
    }
    fs::create_symlink(target, link, ec);
    if (ec) {
        error = link.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void removeLinks(const std::vector<Served>& served) {
    for (const Served& s : served) {
        std::error_code ec;
        fs::remove(s.link, ec);
    }
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

// Puts the frames that went unanswered since the last look down to a fault
// when one was on (or had just ended) on that engine.
void tally(Served& s, std::int64_t now) {
    const std::uint64_t unanswered = s.model->framesUnanswered();
    if (s.faultsOn.empty() && now >= s.aftermathUntil) {
        s.unansweredOutsideFaults += unanswered - s.unansweredSeen;
    }
    s.unansweredSeen = unanswered;
}

// The stats of each port, then the answer delays of all ports together, all
// since the last SIGUSR1 (or the start); the delays start afresh after.
void printStats(std::vector<Served>& served) {
    std::vector<double> all;
    for (std::size_t i = 0; i < served.size(); ++i) {
        const auto& model = *served[i].model;
        const auto stats = served[i].port->stats();
        const std::vector<double> delays(
            stats.answerDelaysMs.begin() + static_cast<std::ptrdiff_t>(std::min(
                                               served[i].delaysFrom, stats.answerDelaysMs.size())),
            stats.answerDelaysMs.end());
        served[i].delaysFrom = stats.answerDelaysMs.size();
        all.insert(all.end(), delays.begin(), delays.end());
        std::printf(
            "COM%zu: frames %llu, answers %llu (since plugged in %llu), unanswered %llu "
            "(outside faults %llu), bytes dropped %llu, starts %llu, stops %llu, phase %d, "
            "answer delay ms median %.2f p99 %.2f max %.2f\n",
            i + 1, static_cast<unsigned long long>(model.statusFramesSent()),
            static_cast<unsigned long long>(model.commandFramesReceived()),
            static_cast<unsigned long long>(model.commandFramesReceived() -
                                            served[i].answersBeforePlug),
            static_cast<unsigned long long>(model.framesUnanswered()),
            static_cast<unsigned long long>(served[i].unansweredOutsideFaults),
            static_cast<unsigned long long>(stats.bytesDropped),
            static_cast<unsigned long long>(model.startsTaken()),
            static_cast<unsigned long long>(model.stopsTaken()), model.phase(),
            percentile(delays, 0.5), percentile(delays, 0.99), percentile(delays, 1.0));
    }
    std::printf("all ports: answer delays %zu, ms median %.2f p99 %.2f max %.2f\n", all.size(),
                percentile(all, 0.5), percentile(all, 0.99), percentile(all, 1.0));
    std::fflush(stdout);
}

// The name a switched fault is known by while on: garble and force once per field.
std::string faultKey(const lec::sim::fault_commands::Command& c) {
    using lec::sim::fault_commands::Fault;
    const bool perField = c.fault == Fault::Garble || c.fault == Fault::Force;
    return std::to_string(static_cast<int>(c.fault)) +
           (perField ? ":" + std::to_string(c.field) : std::string());
}

// Carries out the commands of standard input, one line at a time.
class Commands {
public:
    Commands(lec::Scheduler& scheduler, std::vector<Served>& served)
        : scheduler_(scheduler), served_(served) {}

    void run(const lec::sim::fault_commands::Command& c) {
        using lec::sim::fault_commands::Fault;
        Served& s = served_[static_cast<std::size_t>(c.engine - 1)];
        tally(s, scheduler_.now());
        const std::int64_t aftermath = scheduler_.now() + kAftermathMs;
        switch (c.fault) {
            case Fault::Unplug:
                unplug(s, c.engine);
                return;
            case Fault::Plug:
                plug(s, c.engine);
                return;
            case Fault::Clear:
                if (!s.faultsOn.empty()) {
                    s.aftermathUntil = aftermath;
                }
                // A pulled-out device stays out: clear is about the board.
                std::erase_if(s.faultsOn, [](const std::string& k) { return k != kUnplugged; });
                break;
            case Fault::Drop:
            case Fault::Insert:
                s.aftermathUntil = aftermath;
                break;
            default:
                if (c.on) {
                    s.faultsOn.insert(faultKey(c));
                } else if (s.faultsOn.erase(faultKey(c)) > 0) {
                    s.aftermathUntil = aftermath;
                }
                break;
        }
        lec::sim::fault_commands::apply(c, *s.model);
    }

    // One line from standard input; a bad one is told and changes nothing.
    void line(std::string_view text) {
        ++lineNumber_;
        const auto parsed = lec::sim::fault_commands::parse(text, static_cast<int>(served_.size()));
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
            std::cerr << "fadec-sim: line " << lineNumber_ << ": " << *reason << "\n";
        } else if (const auto* command = std::get_if<lec::sim::fault_commands::Command>(&parsed)) {
            run(*command);
        }
    }

private:
    void unplug(Served& s, int engine) {
        if (!s.port->plugged()) {
            std::cerr << "fadec-sim: line " << lineNumber_ << ": COM" << engine
                      << " is unplugged already\n";
            return;
        }
        std::error_code ec;
        fs::remove(s.link, ec);
        s.port->unplug();
        s.faultsOn.insert(std::string(kUnplugged));
    }

    void plug(Served& s, int engine) {
        if (s.port->plugged()) {
            std::cerr << "fadec-sim: line " << lineNumber_ << ": COM" << engine
                      << " is plugged in already\n";
            return;
        }
        std::string error;
        if (!s.port->plug(error) || !makeLink(s.link, s.port->slaveName(), error)) {
            std::cerr << "fadec-sim: COM" << engine << ": " << error << "\n";
            return;
        }
        s.faultsOn.erase(std::string(kUnplugged));
        s.answersBeforePlug = s.model->commandFramesReceived();
        s.aftermathUntil = scheduler_.now() + kAftermathMs;
        std::cout << "COM" << engine << " -> " << s.port->slaveName() << std::endl;
    }

    lec::Scheduler& scheduler_;
    std::vector<Served>& served_;
    int lineNumber_ = 0;
};

// Standard input, read as it comes; at its end (or with none) the simulator
// goes on with the faults as they stand.
class InputLines {
public:
    explicit InputLines(Commands& commands)
        : commands_(commands), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read(); });
    }

private:
    void read() {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (n <= 0) {
            if (!pending_.empty()) {
                commands_.line(pending_);
                pending_.clear();
            }
            notifier_.setEnabled(false);
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            const std::string text = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            commands_.line(text);
        }
        // A line with no end in sight is nobody's command.
        if (pending_.size() > kMaxLine) {
            pending_.clear();
        }
    }

    static constexpr std::size_t kMaxLine = 4096;
    Commands& commands_;
    QSocketNotifier notifier_;
    std::string pending_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const auto options = parse(argc, argv, error);
    if (!options) {
        std::cerr << "fadec-sim: " << error << "\n" << kUsage;
        return 2;
    }
    if (!catchSignals()) {
        std::perror("fadec-sim: signals");
        return 1;
    }

    QCoreApplication app(argc, argv);
    lec::QtScheduler scheduler;

    std::error_code ec;
    fs::create_directories(options->dir, ec);
    std::vector<Served> served;
    const lec::sim::DemoCabinet::Options demo{options->seed, options->eager};
    for (int n = 1; n <= options->count; ++n) {
        Served s;
        s.link = fs::path(options->dir) / ("COM" + std::to_string(n));
        s.port = std::make_unique<lec::tools::PluggablePort>(scheduler);
        if (!s.port->plug(error) || !makeLink(s.link, s.port->slaveName(), error)) {
            std::cerr << "fadec-sim: " << error << "\n";
            removeLinks(served);
            return 1;
        }
        s.model = std::make_unique<lec::sim::FadecModel>(scheduler, *s.port,
                                                         lec::sim::demoFadecConfig(n, demo));
        served.push_back(std::move(s));
    }
    Commands commands(scheduler, served);
    for (const std::string& fault : options->faults) {
        commands.run(std::get<lec::sim::fault_commands::Command>(
            lec::sim::fault_commands::parseOption(fault, options->count)));
    }
    // Announced once every port serves, so that a reader of these lines can
    // open any of them at once.
    for (std::size_t i = 0; i < served.size(); ++i) {
        std::cout << "COM" << i + 1 << " -> " << served[i].port->slaveName() << "\n";
    }
    std::cout.flush();

    InputLines input(commands);
    const auto tallyTimer = scheduler.createTimer("unanswered tally", kTallyMs, [&] {
        for (Served& s : served) {
            tally(s, scheduler.now());
        }
    });
    tallyTimer->start();

    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&] {
        char signal = 0;
        while (::read(signalPipe[0], &signal, 1) == 1) {
            if (signal != SIGUSR1) {
                QCoreApplication::quit();
            } else if (options->stats) {
                for (Served& s : served) {
                    tally(s, scheduler.now());
                }
                printStats(served);
            }
        }
    });
    const int status = QCoreApplication::exec();

    removeLinks(served);
    tallyTimer->stop();
    for (Served& s : served) {
        tally(s, scheduler.now());
    }
    if (options->stats) {
        printStats(served);
    }
    for (Served& s : served) {
        s.model.reset();
    }
    return status;
}

#include "app/qt/interrupt_watch.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace lec {

#ifdef Q_OS_UNIX
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// The write end of the watch's pipe, for the handler.
volatile std::sig_atomic_t signalPipe = -1;
struct sigaction previous[std::size(kSignals)];
bool installed[std::size(kSignals)] = {};

extern "C" void writeSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // Nothing can be done about a full pipe from here: the first byte is
    // enough to end the run.
    [[maybe_unused]] const auto written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

}  // namespace

InterruptWatch::InterruptWatch(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    signalPipe = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readSignals(); });
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    active_ = true;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        installed[i] = false;
        if (::sigaction(kSignals[i], nullptr, &previous[i]) != 0) {
            active_ = false;
            continue;
        }
        // A run started in the background of a script has Ctrl-C ignored on
        // purpose: it stays ignored.
        if (previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
        active_ = installed[i] && active_;
    }
}

InterruptWatch::~InterruptWatch() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (installed[i]) {
            ::sigaction(kSignals[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
    notifier_.reset();
    signalPipe = -1;
    for (int fd : fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void InterruptWatch::readSignals() {
    unsigned char byte = 0;
    while (::read(fds_[0], &byte, 1) == 1) {
        if (onSignal_) {
            onSignal_(byte);
        }
    }
}
#else
// Elsewhere the console's Ctrl-C keeps its default effect.
InterruptWatch::InterruptWatch(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal)) {
}
InterruptWatch::~InterruptWatch() = default;
void InterruptWatch::readSignals() {
}
#endif

}  // namespace lec

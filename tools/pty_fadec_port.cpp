/*
 * Serves a simulated FADEC on a pseudo-terminal master while the PC opens the slave, holding both
 * directions to the timing of a 19200-baud line. create opens the pair and sets the slave raw. A
 * watch timer polls the master for a hang-up to learn when the PC opens or closes the slave, and
 * master reads are enabled only while it is open. Bytes read from the PC are queued with the
 * moment they would be off the wire and handed on by deliver. Bytes the FADEC writes wait in out_
 * until pace lets them out at line rate, and the time from a burst's end to the next read is kept
 * as an answer delay. PluggablePort wraps one such port that can be dropped and created again,
 * adding the stats of earlier ports to the current one.
 */
#include "tools/pty_fadec_port.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lec::tools {

namespace {

// 19200 baud, ten bits a character: 1920 characters a second.
constexpr double kBytesPerSecond = 19200.0 / 10.0;
// The wire is fed in slices of this many milliseconds; the last slice of a
// burst is timed to the character.
constexpr int kSliceMs = 4;
// How often a closed slave is looked at again.
constexpr int kWatchMs = 20;
// A PC that opened the port and stopped reading: what waits beyond this is dropped.
constexpr std::size_t kMaxBacklog = std::size_t{64} * 1024;

// Reads errno, so it must be called before any other call can change it.
std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The settings a serial port of the cabinet has, so that a reader that does
// not set its own (a shell test) sees raw bytes.
bool makeRaw(const std::string& slave, std::string& error) {
    // O_NOCTTY keeps the slave from becoming this process's controlling terminal while it is
    // briefly open.
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError(slave.c_str());
        return false;
    }
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0;
    if (ok) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ok = ::tcsetattr(fd, TCSANOW, &t) == 0;
    }
    if (!ok) {
        error = systemError("tcsetattr");
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::unique_ptr<PtyFadecPort> PtyFadecPort::create(Scheduler& scheduler, std::string& error) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        error = systemError("posix_openpt");
        return nullptr;
    }
    const char* name = nullptr;
    // ptsname is reached only when grantpt and unlockpt both succeeded.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        (name = ::ptsname(master)) == nullptr) {
        error = systemError("grantpt/unlockpt/ptsname");
        ::close(master);
        return nullptr;
    }
    // Copied at once, since ptsname returns a static buffer that a later call overwrites.
    const std::string slave = name;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // On failure the master is closed, so nothing is left open.
    if (!makeRaw(slave, error)) {
        ::close(master);
        return nullptr;
    }
    return std::unique_ptr<PtyFadecPort>(new PtyFadecPort(scheduler, master, slave));
}

PtyFadecPort::PtyFadecPort(Scheduler& scheduler, int master, std::string slaveName)
    : scheduler_(scheduler),
      master_(master),
      slaveName_(std::move(slaveName)),
      notifier_(std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read)) {
    // Reads stay off until watchPeer sees the slave open. With no peer, the hang-up would keep the
    // master readable.
    notifier_->setEnabled(false);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readMaster(); });
    watchTimer_ = scheduler_.createTimer(slaveName_ + " watch", kWatchMs, [this] { watchPeer(); });
    paceTimer_ = scheduler_.createTimer(slaveName_ + " wire", kSliceMs, [this] { pace(); });
    // Only the watch timer runs from the start. The wire and delivery timers start on demand, and
    // deliver sets its own interval.
    deliverTimer_ = scheduler_.createTimer(slaveName_ + " in", 1, [this] { deliver(); });
    watchTimer_->start();
}

PtyFadecPort::~PtyFadecPort() {
    // The notifier goes before the descriptor it watches is closed.
    notifier_->setEnabled(false);
    notifier_.reset();
    ::close(master_);
}

// The master reports a hang-up exactly while no one has the slave open.
void PtyFadecPort::watchPeer() {
    // A zero timeout: poll only samples the state and never blocks.
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) {
        return;
    }
    const bool open = (p.revents & POLLHUP) == 0;
    if (open && !peerOpen_) {
        peerOpened();
    } else if (!open && peerOpen_) {
        peerClosed();
    }
}

void PtyFadecPort::peerOpened() {
    peerOpen_ = true;
    // Nothing from before the port was opened may reach the PC: a partial
    // frame would shift its framing for good.
    const int slave = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave >= 0) {
        ::tcflush(slave, TCIFLUSH);
        ::close(slave);
    }
    ::tcflush(master_, TCIFLUSH);
    notifier_->setEnabled(true);
}

void PtyFadecPort::peerClosed() {
    peerOpen_ = false;
    notifier_->setEnabled(false);
    // Output not yet on the wire is counted as dropped, and queued input and any pending answer
    // delay are discarded, so nothing carries over to the next opening.
    stats_.bytesDropped += out_.size();
    out_.clear();
    paceTimer_->stop();
    in_.clear();
    deliverTimer_->stop();
    awaitingAnswer_ = false;
}

void PtyFadecPort::readMaster() {
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            peerClosed();  // the hang-up makes the master readable for ever
        }
        return;
    }
    // Only the first read after a burst ends records a delay; later reads in the same answer do
    // not.
    if (awaitingAnswer_) {
        awaitingAnswer_ = false;
        const auto delay = std::chrono::duration<double, std::milli>(Clock::now() - burstEnd_);
        stats_.answerDelaysMs.push_back(delay.count());
    }
    stats_.bytesIn += static_cast<std::uint64_t>(n);
    const auto now = Clock::now();
    // n bytes take n / 1920 seconds on the wire, so 96 bytes take 50 ms.
    const auto wire = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(n) / kBytesPerSecond));
    // A chunk that arrives while earlier ones are still on the simulated wire queues behind them:
    // max(free, now) + wire.
    inWireFree_ = std::max(inWireFree_, now) + wire;
    in_.emplace_back(inWireFree_, std::string(buffer, static_cast<std::size_t>(n)));
    // A running timer will reach this chunk after the earlier ones; otherwise deliver runs now and
    // hands it on or sets the timer.
    if (!deliverTimer_->running()) {
        deliver();
    }
}

// Hands the PC's bytes to the FADEC once they would be off the wire.
void PtyFadecPort::deliver() {
    deliverTimer_->stop();
    // Due times only grow along the queue, so stopping at the first chunk not yet due is enough.
    while (!in_.empty() && in_.front().first <= Clock::now()) {
        const std::string bytes = std::move(in_.front().second);
        in_.pop_front();
        if (receiver_) {
            // The call runs on a copy, so a receiver that calls setReceiver does not destroy the
            // function it is running in.
            const auto receiver = receiver_;
            receiver(bytes);
        }
    }
    if (!in_.empty()) {
        const auto wait =
            std::chrono::duration<double, std::milli>(in_.front().first - Clock::now());
        // The wait is rounded up to whole milliseconds, at least 1: 2.3 ms becomes 3.
        deliverTimer_->setInterval(std::max(1, static_cast<int>(wait.count() + 0.999)));
        deliverTimer_->start();
    }
}

void PtyFadecPort::write(std::string_view bytes) {
    // Checking first makes bytes written after the PC closed the slave count as dropped instead of
    // being queued.
    watchPeer();
    if (!peerOpen_ || out_.size() > kMaxBacklog) {
        stats_.bytesDropped += bytes.size();
        return;
    }
    // A new burst restarts the wire clock; wireSent_ counts the bytes sent since that start.
    if (out_.empty()) {
        wireFrom_ = Clock::now();
        wireSent_ = 0;
    }
    out_.append(bytes);
    if (!paceTimer_->running()) {
        pace();
    }
}

void PtyFadecPort::pace() {
    paceTimer_->stop();
    const double elapsed = std::chrono::duration<double>(Clock::now() - wireFrom_).count();
    // The bytes the line could have carried so far: after 10 ms, 0.01 * 1920 = 19.2, so 19.
    const auto due = static_cast<std::uint64_t>(elapsed * kBytesPerSecond);
    if (due > wireSent_ && !out_.empty()) {
        const std::size_t count = std::min<std::size_t>(due - wireSent_, out_.size());
        // The master is nonblocking, so a short or failed write leaves the rest in out_ for the
        // next slice.
        const ssize_t n = ::write(master_, out_.data(), count);
        if (n > 0) {
            out_.erase(0, static_cast<std::size_t>(n));
            wireSent_ += static_cast<std::uint64_t>(n);
            stats_.bytesOut += static_cast<std::uint64_t>(n);
        }
    }
    if (out_.empty()) {
        // The burst is fully written; readMaster measures the answer delay from this moment.
        awaitingAnswer_ = true;
        burstEnd_ = Clock::now();
        return;
    }
    // The next slice, or the moment the last character is due if sooner.
    const double lastDue = static_cast<double>(wireSent_ + out_.size()) / kBytesPerSecond;
    const double untilLastMs = (lastDue - elapsed) * 1000.0;
    // For example, with the last character due in 2.6 ms the interval is 3; anything beyond 4 ms
    // waits one slice.
    const int interval = std::clamp(static_cast<int>(untilLastMs + 0.999), 1, kSliceMs);
    paceTimer_->setInterval(interval);
    paceTimer_->start();
}

namespace {

void addStats(PtyFadecPort::Stats& into, const PtyFadecPort::Stats& from) {
    into.bytesOut += from.bytesOut;
    into.bytesIn += from.bytesIn;
    into.bytesDropped += from.bytesDropped;
    into.answerDelaysMs.insert(into.answerDelaysMs.end(), from.answerDelaysMs.begin(),
                               from.answerDelaysMs.end());
}

}  // namespace

bool PluggablePort::plug(std::string& error) {
    // Plugging in a port that is already plugged in does nothing and succeeds.
    if (port_) {
        return true;
    }
    port_ = PtyFadecPort::create(scheduler_, error);
    if (!port_) {
        return false;
    }
    // Forwarding through this->receiver_ lets a receiver set before or after plug reach every new
    // port.
    port_->setReceiver([this](std::string_view bytes) {
        if (receiver_) {
            const auto receiver = receiver_;
            receiver(bytes);
        }
    });
    return true;
}

void PluggablePort::unplug() {
    if (port_) {
        // The removed port's counts and delays are kept in before_, so totals survive an unplug.
        addStats(before_, port_->stats());
        port_.reset();
    }
}

PtyFadecPort::Stats PluggablePort::stats() const {
    PtyFadecPort::Stats all = before_;
    if (port_) {
        addStats(all, port_->stats());
    }
    return all;
}

void PluggablePort::write(std::string_view bytes) {
    if (port_) {
        port_->write(bytes);
    } else {
        // Bytes written while unplugged still count as dropped.
        before_.bytesDropped += bytes.size();
    }
}

void PluggablePort::setReceiver(std::function<void(std::string_view bytes)> receiver) {
    receiver_ = std::move(receiver);
}

}  // namespace lec::tools

/*
 * Simulates serial lines between a PC-side port and a device on a Scheduler's virtual clock. Each
 * line has two directions that give every byte a wire time in stamps, apply injected faults, and
 * queue the bytes with arrival stamps, so a byte has arrived once the clock passes its stamp, with
 * no tick needed. Timers serve as one-shot wakeups that are re-aimed after every change: the
 * line's delivery timer hands arrived bytes to the device's receiver, and the port's receive and
 * arrival timers raise its events. The hub makes one line per COM number on demand and gives ports
 * a lookup into it; a port attaches to its line on open() and detaches on close() or destruction.
 */
#include "platform/virtual/virtual_serial.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace lec {

using serial_timing::kStampsPerByte;
using serial_timing::kStampsPerMs;

// ---------------------------------------------------------------------------
// VirtualSerialDirection

void VirtualSerialDirection::dropNext(int count) {
    // A negative count is taken as 0, which cancels a pending run of drops.
    dropCount_ = std::max(count, 0);
}

// Example: probability 0.25 gives dropBelow_ 1073741824, and a byte is lost when the raw output
// falls below it. Reseeding makes a seed repeat the same losses, and 0 turns random loss off,
// since send() then draws nothing.
void VirtualSerialDirection::dropRandomly(double probability, std::uint32_t seed) {
    // Compared with the generator's raw 32-bit output rather than through a
    // distribution, whose results differ between standard libraries.
    const double p = std::clamp(probability, 0.0, 1.0);
    dropBelow_ = static_cast<std::uint64_t>(p * 4294967296.0);
    random_.seed(seed);
}

// With bytes <= 0 the wire is held at once, from now or from the end of what is already on it;
// otherwise the pause follows that many more bytes, counted across sends, and replaces any pending
// one.
void VirtualSerialDirection::pauseAfter(int bytes, int pauseMs) {
    const std::int64_t pause = static_cast<std::int64_t>(std::max(pauseMs, 0)) * kStampsPerMs;
    if (bytes <= 0) {
        wireFree_ = std::max(wireFree_, nowStamp()) + pause;
        pauseCountdown_ = -1;
        return;
    }
    pauseCountdown_ = bytes;
    pauseStamps_ = pause;
}

// Added to arrival times only, so bytes come later without the byte rate slowing.
void VirtualSerialDirection::setExtraDelay(int ms) {
    delayStamps_ = static_cast<std::int64_t>(std::max(ms, 0)) * kStampsPerMs;
}

// Applies to the next byte that is not dropped, whichever send() carries it.
void VirtualSerialDirection::corruptNext(char value) {
    corrupt_ = true;
    corruptValue_ = value;
}

// Queued bytes stay, and so does wire time already taken, including a pause already added.
void VirtualSerialDirection::clearFaults() {
    dropCount_ = 0;
    dropBelow_ = 0;
    pauseCountdown_ = -1;
    delayStamps_ = 0;
    corrupt_ = false;
}

std::size_t VirtualSerialDirection::bytesInTransit() const {
    return queue_.size() - arrivedCount();
}

// Bytes queue behind whatever still holds the wire, each taking kStampsPerByte; a dropped byte
// still uses its wire time and counts as written.
void VirtualSerialDirection::send(std::string_view bytes) {
    std::int64_t start = std::max(nowStamp(), wireFree_);
    for (const char c : bytes) {
        ++written_;
        const std::int64_t end = start + kStampsPerByte;
        start = end;
        // The pause comes after the byte that brings the countdown to zero, delaying the start of
        // the next one.
        if (pauseCountdown_ > 0 && --pauseCountdown_ == 0) {
            start += pauseStamps_;
            pauseCountdown_ = -1;
        }

        bool lost = false;
        if (dropCount_ > 0) {
            --dropCount_;
            lost = true;
        } else if (dropBelow_ > 0) {
            lost = random_() < dropBelow_;
        }
        if (lost) {
            ++dropped_;
            continue;
        }

        char value = c;
        if (corrupt_) {
            value = corruptValue_;
            corrupt_ = false;
        }
        // Never earlier than the byte before, so the queue stays sorted by arrival even after the
        // extra delay is lowered; arrivedCount() depends on that order.
        lastArrival_ = std::max(end + delayStamps_, lastArrival_);
        queue_.push_back({lastArrival_, value});
    }
    // The next send starts after these bytes, including a trailing pause.
    wireFree_ = start;
}

std::int64_t VirtualSerialDirection::nowStamp() const {
    return scheduler_.now() * kStampsPerMs;
}

// A binary search, valid because arrivals never decrease along the queue; a byte counts as arrived
// at its exact stamp.
std::size_t VirtualSerialDirection::arrivedCount() const {
    const std::int64_t now = nowStamp();
    const auto firstInTransit = std::partition_point(
        queue_.begin(), queue_.end(), [now](const Byte& b) { return b.arrival <= now; });
    return static_cast<std::size_t>(firstInTransit - queue_.begin());
}

// max 0 takes every arrived byte; bytes still on the wire stay queued.
std::string VirtualSerialDirection::takeArrived(std::size_t max) {
    std::size_t n = arrivedCount();
    if (max != 0)
        n = std::min(n, max);
    std::string bytes;
    bytes.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes += queue_[i].value;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    return bytes;
}

// Resetting the wire times lets the next send start at now() instead of behind the lost bytes;
// faults stay as set.
void VirtualSerialDirection::clear() {
    queue_.clear();
    wireFree_ = 0;
    lastArrival_ = 0;
}

// Rounds up to whole ms so that a timer waking then finds the byte there: a byte arriving one
// stamp after 2 ms gives 3.
std::int64_t VirtualSerialDirection::arrivalMs(std::size_t index) const {
    return (queue_[index].arrival + kStampsPerMs - 1) / kStampsPerMs;
}

// ---------------------------------------------------------------------------
// VirtualSerialDevice

void VirtualSerialDevice::write(std::string_view bytes) {
    line_.deviceWrote(bytes);
}

void VirtualSerialDevice::setReceiver(std::function<void(std::string_view)> receiver) {
    // Shared so that a receiver may replace itself while it runs.
    receiver_ =
        receiver
            ? std::make_shared<const std::function<void(std::string_view)>>(std::move(receiver))
            : nullptr;
}

bool VirtualSerialDevice::pcPortOpen() const {
    return line_.pcPortOpen();
}

// ---------------------------------------------------------------------------
// VirtualSerialLine

VirtualSerialLine::VirtualSerialLine(Scheduler& scheduler, std::string name)
    : scheduler_(scheduler),
      name_(std::move(name)),
      device_(*this),
      toDevice_(scheduler),
      toPc_(scheduler),
      deliveryTimer_(
          scheduler.createTimer(name_ + " to device", 1, [this] { deliverToDevice(); })) {
}

// Lets an open port drop its pointer before the line is gone.
VirtualSerialLine::~VirtualSerialLine() {
    if (port_ != nullptr)
        port_->lineGone();
}

// Bytes in flight both ways are lost and later device writes are ignored; the port closes and
// hears of the loss through a posted event.
void VirtualSerialLine::disconnectDevice() {
    attached_ = false;
    toDevice_.clear();
    toPc_.clear();
    deliveryTimer_->stop();
    deliveryMs_ = -1;
    if (port_ != nullptr)
        port_->deviceLost();
}

// A port attaching again to its own line passes; copying its settings lets the device see how the
// PC side opened.
bool VirtualSerialLine::attachPort(VirtualSerialPort& port, std::string& error) {
    if (!attached_) {
        error = name_ + ": no device connected";
        return false;
    }
    if (port_ != nullptr && port_ != &port) {
        error = name_ + ": port already in use";
        return false;
    }
    port_ = &port;
    device_.pcSettings_ = port.settings();
    // What arrived while nobody listened is gone.
    toPc_.discardArrived();
    return true;
}

void VirtualSerialLine::detachPort(VirtualSerialPort& port) {
    if (port_ != &port)
        return;
    port_ = nullptr;
    toPc_.discardArrived();
}

// Bytes go onto the wire here; they reach the device's receiver only once their arrival time has
// passed and the delivery timer fires.
void VirtualSerialLine::pcWrote(std::string_view bytes) {
    toDevice_.send(bytes);
    scheduleDelivery();
}

// Writes from a disconnected device are dropped; otherwise they travel by the clock, and
// bytesQueued() lets the open port react to them.
void VirtualSerialLine::deviceWrote(std::string_view bytes) {
    if (!attached_)
        return;
    toPc_.send(bytes);
    if (port_ != nullptr) {
        port_->bytesQueued();
    } else {
        // Nobody reads them: keep only what is still on the wire.
        toPc_.discardArrived();
    }
}

// The delivery timer serves as a one-shot aimed at the head byte's arrival ms, at least 1 ms
// ahead; when it already aims there it is left as is rather than re-armed from now().
void VirtualSerialLine::scheduleDelivery() {
    if (toDevice_.empty()) {
        deliveryTimer_->stop();
        deliveryMs_ = -1;
        return;
    }
    const std::int64_t wake = toDevice_.arrivalMs(0);
    if (deliveryTimer_->running() && wake == deliveryMs_)
        return;
    deliveryMs_ = wake;
    deliveryTimer_->setInterval(
        static_cast<int>(std::max<std::int64_t>(wake - scheduler_.now(), 1)));
    deliveryTimer_->start();
}

// Rescheduling comes before the receiver runs, so bytes it writes back meet an up-to-date timer;
// all arrived bytes go in one call, and with no receiver they are lost.
void VirtualSerialLine::deliverToDevice() {
    deliveryTimer_->stop();
    deliveryMs_ = -1;
    const std::string bytes = toDevice_.takeArrived(0);
    scheduleDelivery();
    if (bytes.empty() || !device_.receiver_)
        return;
    const auto receiver = device_.receiver_;
    (*receiver)(bytes);
}

// ---------------------------------------------------------------------------
// VirtualSerialPort

VirtualSerialPort::VirtualSerialPort(Scheduler& scheduler, LineLookup lookup)
    : scheduler_(scheduler),
      lookup_(std::move(lookup)),
      self_(std::make_shared<VirtualSerialPort*>(this)) {
}

// Leaves the line so it holds no pointer to a destroyed port.
VirtualSerialPort::~VirtualSerialPort() {
    if (line_ != nullptr)
        line_->detachPort(*this);
}

// While open, the device sees the change at once and both wakeups are recomputed, since rThreshold
// decides them.
void VirtualSerialPort::setSettings(const SerialSettings& settings) {
    settings_ = settings;
    if (line_ == nullptr)
        return;
    line_->device_.pcSettings_ = settings_;
    scheduleReceive();
    scheduleArrival();
}

// Each successful open makes a fresh receive timer in place of the old one; a failure leaves the
// port closed with lastError_ set, such as "COM3: no such port".
bool VirtualSerialPort::open() {
    if (line_ != nullptr) {
        lastError_ = line_->name() + ": port already open";
        return false;
    }
    VirtualSerialLine* line = lookup_ ? lookup_(portNumber_) : nullptr;
    if (line == nullptr) {
        lastError_ = "COM" + std::to_string(portNumber_) + ": no such port";
        return false;
    }
    std::string error;
    if (!line->attachPort(*this, error)) {
        lastError_ = error;
        return false;
    }
    line_ = line;
    lastError_.clear();
    receiveTimer_ = scheduler_.createTimer(line->name() + " receive", 1, [this] { receiveTick(); });
    receiveMs_ = -1;
    scheduleReceive();
    scheduleArrival();
    return true;
}

// A second call does nothing; with no line, scheduleArrival() stops the arrival timer.
void VirtualSerialPort::close() {
    if (line_ == nullptr)
        return;
    line_->detachPort(*this);
    line_ = nullptr;
    receiveTimer_->stop();
    receiveMs_ = -1;
    scheduleArrival();
}

// Counts only bytes whose arrival has passed, not those still on the wire.
int VirtualSerialPort::bytesWaiting() const {
    return line_ != nullptr ? static_cast<int>(line_->toPc_.arrivedCount()) : 0;
}

// An inputLen of 0 or less takes everything arrived; the wakeups are recomputed since the waiting
// count changed.
std::string VirtualSerialPort::read() {
    if (line_ == nullptr)
        return {};
    std::string bytes =
        line_->toPc_.takeArrived(static_cast<std::size_t>(std::max(settings_.inputLen, 0)));
    scheduleReceive();
    scheduleArrival();
    return bytes;
}

bool VirtualSerialPort::write(std::string_view bytes) {
    if (line_ == nullptr)
        return false;
    line_->pcWrote(bytes);
    return true;
}

// The weak pointer skips the event when the port is destroyed before the task runs, since self_
// dies with it.
void VirtualSerialPort::deviceLost() {
    close();
    // Reported from the event loop, as the real port's error signal is, not
    // from inside whoever pulled the adapter.
    scheduler_.post([weak = std::weak_ptr<VirtualSerialPort*>(self_)] {
        if (const auto self = weak.lock())
            (*self)->raise(comm_event::kDeviceLost);
    });
}

// The line is being destroyed, so there is nothing to detach from.
void VirtualSerialPort::lineGone() {
    line_ = nullptr;
    if (receiveTimer_)
        receiveTimer_->stop();
    receiveMs_ = -1;
    scheduleArrival();
}

// The receive timer wakes when the next event may be due: when the byte that
// brings the count to rThreshold arrives, or, with enough already waiting, when
// the next byte arrives. Bytes themselves need no tick to arrive: what is
// waiting is read off the wire by the clock.
void VirtualSerialPort::scheduleReceive() {
    // The index is the queue position of the byte whose arrival should wake the port. Example:
    // rThreshold 4 with 1 byte arrived gives index 3, the fourth byte; with 6 arrived it gives 6,
    // the next byte to come; with too few queued, no wake is set.
    const int threshold = settings_.rThreshold;
    const VirtualSerialDirection* in = line_ != nullptr ? &line_->toPc_ : nullptr;
    std::size_t index = 0;
    if (in != nullptr && threshold > 0) {
        index = std::max(in->arrivedCount(), static_cast<std::size_t>(threshold - 1));
    }
    if (in == nullptr || threshold <= 0 || index >= in->queue_.size()) {
        if (receiveTimer_)
            receiveTimer_->stop();
        receiveMs_ = -1;
        return;
    }
    const std::int64_t wake = in->arrivalMs(index);
    if (receiveTimer_->running() && wake == receiveMs_)
        return;
    receiveMs_ = wake;
    receiveTimer_->setInterval(
        static_cast<int>(std::max<std::int64_t>(wake - scheduler_.now(), 1)));
    receiveTimer_->start();
}

// Counting and rescheduling come before the event, so the handler may read, close or destroy the
// port; the event is raised only when the count reaches rThreshold.
void VirtualSerialPort::receiveTick() {
    receiveTimer_->stop();
    receiveMs_ = -1;
    if (line_ == nullptr)
        return;
    const int waiting = bytesWaiting();
    scheduleReceive();
    if (settings_.rThreshold > 0 && waiting >= settings_.rThreshold)
        raise(comm_event::kReceive);
}

void VirtualSerialPort::setArrivalHandler(std::function<void()> handler) {
    arrivalHandler_ = std::move(handler);
    scheduleArrival();
}

// The arrival timer wakes when the first byte on its way arrives at an empty
// port, and only then: a real port tells no more without waking for every
// piece of a frame.
void VirtualSerialPort::scheduleArrival() {
    // The wakeup is set only with a handler, an rThreshold above 1, no byte arrived yet and some
    // byte on its way; the timer is made on first need.
    const VirtualSerialDirection* in = line_ != nullptr ? &line_->toPc_ : nullptr;
    if (in == nullptr || !arrivalHandler_ || settings_.rThreshold <= 1 || in->arrivedCount() > 0 ||
        in->queue_.empty()) {
        if (arrivalTimer_)
            arrivalTimer_->stop();
        arrivalMs_ = -1;
        return;
    }
    if (!arrivalTimer_) {
        arrivalTimer_ =
            scheduler_.createTimer(line_->name() + " arrival", 1, [this] { arrivalTick(); });
    }
    const std::int64_t wake = in->arrivalMs(0);
    if (arrivalTimer_->running() && wake == arrivalMs_)
        return;
    arrivalMs_ = wake;
    arrivalTimer_->setInterval(
        static_cast<int>(std::max<std::int64_t>(wake - scheduler_.now(), 1)));
    arrivalTimer_->start();
}

// With nothing arrived it re-aims at the next byte; a count at or above rThreshold is left to the
// receive event, and once bytes wait it stays silent until a read empties the port.
void VirtualSerialPort::arrivalTick() {
    arrivalTimer_->stop();
    arrivalMs_ = -1;
    if (line_ == nullptr || !arrivalHandler_)
        return;
    const int waiting = bytesWaiting();
    if (waiting == 0) {
        scheduleArrival();
    } else if (waiting < settings_.rThreshold) {
        // A copy: the handler may replace itself or destroy this port.
        const auto handler = arrivalHandler_;
        handler();
    }
}

void VirtualSerialPort::raise(int event) {
    if (!handler_)
        return;
    // A copy: the handler may replace itself or destroy this port.
    const auto handler = handler_;
    handler(event);
}

// ---------------------------------------------------------------------------
// VirtualSerialHub

std::unique_ptr<SerialPort> VirtualSerialHub::createSerialPort() {
    // The lookup captures the hub, and a port uses it to find its line on open().
    return std::make_unique<VirtualSerialPort>(scheduler_, [this](int n) { return findLine(n); });
}

// Throws for a number outside 1 to kLines instead of returning null.
VirtualSerialLine& VirtualSerialHub::line(int portNumber) {
    VirtualSerialLine* found = findLine(portNumber);
    if (found == nullptr) {
        throw std::out_of_range("no virtual serial line COM" + std::to_string(portNumber));
    }
    return *found;
}

// A line is made on its first lookup, including one made by a port's open(), and then kept.
VirtualSerialLine* VirtualSerialHub::findLine(int portNumber) {
    if (portNumber < 1 || portNumber > kLines)
        return nullptr;
    auto& slot = lines_[static_cast<std::size_t>(portNumber - 1)];
    if (!slot) {
        slot = std::make_unique<VirtualSerialLine>(scheduler_, "COM" + std::to_string(portNumber));
    }
    return slot.get();
}

}  // namespace lec

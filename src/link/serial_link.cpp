#include "link/serial_link.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/frame_codec.h"
#include "core/protocol.h"
#include "link/port_table.h"
#include "link/port_window.h"

namespace lec {

namespace {

// Every FADEC link: 19200 baud, no parity, 8 data bits, 1 stop bit, XON/XOFF,
// a receive event for each status frame's worth of characters and reads of at
// most one frame, RTS off.
constexpr SerialSettings kFadecSettings{
    .baud = 19200,
    .parity = 'n',
    .dataBits = 8,
    .stopBits = 1,
    .handshake = Handshake::XonXoff,
    .rThreshold = kStatusFrameLength,
    .inputLen = kStatusFrameLength,
    .sThreshold = 1,
    .rtsEnable = false,
};

constexpr Byte kMaxSyncRetries = 15;

constexpr int kMenuCheckMs = 50;
constexpr int kPortTestMs = 2000;
constexpr int kReactivateMs = 1000;
constexpr int kRetestMs = 1000;
constexpr int kTestListMs = 5000;
// A line quiet this long is in the pause between two frames: far longer than
// between two characters of a frame (half a millisecond at 19200 baud, up to
// 16 ms behind a USB adapter), far shorter than the FADEC's pause of more than
// 100 ms.
constexpr int kQuietMs = 40;
// How long a status frame takes on the line, rounded up.
constexpr int kFrameMs = [] {
    const int bits = 1 + kFadecSettings.dataBits + (kFadecSettings.parity == 'n' ? 0 : 1) +
                     kFadecSettings.stopBits;
    return (kStatusFrameLength * bits * 1000 + kFadecSettings.baud - 1) / kFadecSettings.baud;
}();

constexpr const char* kFadecMenus[] = {"mnuFadecParameters", "mnuReadLeSettings",
                                       "mnuTestMateriel"};

constexpr Colour kLightBlue = Colour::rgb(128, 128, 255);

}  // namespace

SerialLink::SerialLink(Context& context, PortListener& listener)
    : SerialLink(context, listener, context.log, context.platform, context.channels) {
}

SerialLink::SerialLink(Context& context, PortListener& listener, forms::Form& log,
                       Platform& platform, Channels& channels)
    : log_(log),
      platform_(platform),
      channels_(channels),
      portWindow_(std::make_unique<PortWindow>(context, [this] { ActivationCOM(); })),
      fadecMenusTick_(log.addTimer(platform.scheduler.createTimer("Timer46", kMenuCheckMs))),
      portTest_(log.addTimer(platform.scheduler.createTimer("Timer57", kPortTestMs))),
      reopenDelay_(log.addTimer(platform.scheduler.createTimer("Timer58", kReactivateMs))),
      retestDelay_(log.addTimer(platform.scheduler.createTimer("Timer59", kRetestMs))),
      testListClear_(log.addTimer(platform.scheduler.createTimer("Timer60", kTestListMs))),
      listener_(listener) {
    for (int i = 0; i < kLeCount; ++i) {
        auto& port = ports_[at(i)];
        port = platform.serialPorts.createSerialPort();
        port->setEventHandler([this, i](int event) { portEvent(i, event); });
        port->setArrivalHandler([this, i] { charactersArrived(i); });
    }
    fadecMenusTick_.setHandler([this] { enableFadecMenus(); });
    portTest_.setHandler([this] { testPorts(); });
    reopenDelay_.setHandler([this] { reactivatePorts(); });
    retestDelay_.setHandler([this] { retestPorts(); });
    testListClear_.setHandler([this] { clearTestList(); });
    alignTimer_ = &log.addTimer(
        platform.scheduler.createTimer("PortAlign", kQuietMs, [this] { lookAtPauses(); }));
    fadecMenusTick_.start();

    log_.at("ActiveDesactiveRS232").onClick = [this] { connectClicked(); };
    log_.at("ComOperStartRS232").onClick = [this] { startStopClicked(); };
}

SerialLink::~SerialLink() = default;

void SerialLink::portEvent(int le, int event) {
    switch (event) {
        case comm_event::kReceive:
            readFrame(le);
            watchAfterRead(le);
            break;
        case comm_event::kDeviceLost:
            // The port closed itself; a report that arrives after the port
            // was opened again is stale.
            if (!port(le).isOpen()) {
                markClosed(le);
            }
            break;
        default:
            break;
    }
}

void SerialLink::readFrame(int le) {
    SerialPort& p = port(le);
    if (!p.isOpen()) {
        return;
    }
    auto& rx = channels_.le[at(le)].LeRxText;
    rx = p.read();
    listener_.frameRead(le, rx);
    rx.clear();
}

void SerialLink::markClosed(int le) {
    watches_[at(le)].looking = false;
    auto& channel = channels_.le[at(le)];
    channel.LeReady = false;
    channel.LePortOpen = 0;
    listener_.portClosed(le);
}

void SerialLink::closePort(int le) {
    port(le).close();
    markClosed(le);
}

void SerialLink::ActivationCOM() {
    for (int i = 0; i < kLeCount; ++i) {
        SerialPort& p = port(i);
        const double active = port_table::numberOf(channels_.ComPortActive[at(i)]);
        if (active == 1) {
            // An open port keeps its number and settings: the serial component
            // refuses both while open, so a new number waits for a close.
            if (!p.isOpen()) {
                const auto number = port_table::portNumberOf(channels_.ComPortNumber[at(i)]);
                p.setSettings(kFadecSettings);
                if (number) {
                    p.setPortNumber(*number);
                    // A port that cannot be opened stays closed, silently.
                    if (p.open()) {
                        watchOpening(i);
                    }
                }
            }
            if (p.isOpen()) {
                channels_.le[at(i)].LePortOpen = 1;
                channels_.le[at(i)].RestCountdown = kRestSeconds;
            }
        } else if (active == 0 && p.isOpen()) {
            closePort(i);
            channels_.le[at(i)].RestCountdown = 0;
        }
    }
    portTest_.start();
}

void SerialLink::connectClicked() {
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].RestCountdown = kRestSeconds;
    }
    portWindow_->form().show();
}

void SerialLink::startStopClicked() {
    if (channels_.LinkStarted == 1) {
        stopLink();
    } else {
        startLink();
    }
}

void SerialLink::startLink() {
    portWindow_->savePortTable();
    ActivationCOM();
    auto& button = log_.at("ComOperStartRS232");
    button.caption = "STOP (RS232)";
    button.back = kLightBlue;
    channels_.LinkStarted = 1;
    auto& connect = log_.at("ActiveDesactiveRS232");
    connect.caption = "Disconnect";
    connect.back = kLightBlue;
    listener_.linkStarted();
}

void SerialLink::stopLink() {
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].LeSynchro = 0;
    }
    for (int i = 0; i < kLeCount; ++i) {
        if (port(i).isOpen()) {
            closePort(i);
        }
    }
    // A reopening the port test had planned would undo the stop.
    reopenDelay_.stop();
    auto& button = log_.at("ComOperStartRS232");
    button.caption = "START (RS232)";
    button.back = colours::kButtonFace;
    auto& connect = log_.at("ActiveDesactiveRS232");
    connect.caption = "Connect";
    connect.back = colours::kButtonFace;
    channels_.LinkStarted = 0;
}

void SerialLink::enableFadecMenus() {
    bool anyOpen = false;
    for (int i = 0; i < kLeCount; ++i) {
        anyOpen = anyOpen || channels_.le[at(i)].LePortOpen == 1;
    }
    for (const char* menu : kFadecMenus) {
        log_.at(menu).enabled = anyOpen;
    }
}

// Two seconds after an activation: every open port whose FADEC has not sent
// the synchronisation value is closed, and reopened a second later. A port
// that fails 15 times in a row is left open, untested, and deactivated in the
// port window for the next save.
void SerialLink::testPorts() {
    auto& list = log_.at("List3");
    list.clear();
    std::array<bool, kLeCount> tested{};
    for (int i = 0; i < kLeCount; ++i) {
        auto& channel = channels_.le[at(i)];
        tested[at(i)] = channel.LePortOpen == 1;
        const bool unsynchronised = tested[at(i)] && channel.LeSynchro == 0;
        if (unsynchronised) {
            if (channel.LeSyncRetries < kMaxSyncRetries) {
                ++channel.LeSyncRetries;
            } else {
                tested[at(i)] = false;
                portWindow_->untick(i);
            }
        }
        list.addItem(port_table::testLine(channel.LeSynchro, tested[at(i)], i, unsynchronised));
    }
    for (int i = 0; i < kLeCount; ++i) {
        if (tested[at(i)] && channels_.le[at(i)].LeSynchro != kSynchroReady) {
            closePort(i);
            list.addItem(" Cancelled ComX i=" + std::to_string(i));
            reopenDelay_.start();
        }
    }
    testListClear_.start();
    portTest_.stop();
}

void SerialLink::reactivatePorts() {
    ActivationCOM();
    log_.at("List3").addItem(" Activating ComX");
    retestDelay_.start();
    reopenDelay_.stop();
}

void SerialLink::retestPorts() {
    log_.at("List3").addItem(" Re-test ComX full");
    portTest_.start();
    retestDelay_.stop();
}

void SerialLink::clearTestList() {
    log_.at("List3").clear();
    testListClear_.stop();
}

// The FADEC's frames carry no marker: the port cuts what comes in every
// kStatusFrameLength characters from its opening. A port opened while a frame
// is on the wire would cut every later frame in two and never see the
// synchronisation value, and the port test's reopening a whole number of
// frames later would land in the middle of a frame again, every time. A
// character lost or added on the line of a port long open shifts every later
// cut by as much, for good: the frames would be read across their ends (and
// answered one frame late, or never, their fields taken from their
// neighbours).
//
// So a port is watched for characters that make no whole frame when the line
// pauses (quiet for kQuietMs): they are the end of a frame that was already on
// its way when the port opened, or one that lost or gained characters. The
// port is opened again there, in the pause, and counts from the next frame.
// The watch wakes only when the line gives a reason: a port that has just
// opened, or read a frame and holds nothing more, is settled and left alone;
// the first character that comes to it after a pause begins a frame, which
// the receive event reads once whole, or which is looked at once it should
// have ended, in case it is short; characters that come close behind a frame
// or an opening, or that remain after a read, are looked at once the line has
// been quiet for kQuietMs.
void SerialLink::watchOpening(int le) {
    settle(le);
    const int waiting = port(le).bytesWaiting();
    if (waiting > 0) {
        look(le, waiting, platform_.scheduler.now() + kQuietMs);
    }
    armLook();
}

void SerialLink::charactersArrived(int le) {
    SerialPort& p = port(le);
    const int waiting = p.isOpen() ? p.bytesWaiting() : 0;
    if (waiting == 0) {
        return;
    }
    const std::int64_t now = platform_.scheduler.now();
    const Watch& watch = watches_[at(le)];
    // After a pause a frame begins: it should be whole kFrameMs later.
    const bool frameBegins = !watch.looking && now - watch.settled >= kQuietMs;
    look(le, waiting, now + (frameBegins ? kFrameMs : 0) + kQuietMs);
    armLook();
}

void SerialLink::watchAfterRead(int le) {
    SerialPort& p = port(le);
    if (!p.isOpen()) {
        watches_[at(le)].looking = false;
    } else if (const int waiting = p.bytesWaiting(); waiting == 0) {
        settle(le);
    } else {
        look(le, waiting, platform_.scheduler.now() + kQuietMs);
    }
    armLook();
}

// A look already due keeps its time unless the count moved since, which
// postpones it: the line is not quiet yet.
void SerialLink::look(int le, int waiting, std::int64_t due) {
    Watch& watch = watches_[at(le)];
    if (watch.looking && watch.waiting == waiting) {
        return;
    }
    watch.due = watch.looking ? std::max(watch.due, due) : due;
    watch.looking = true;
    watch.waiting = waiting;
}

void SerialLink::settle(int le) {
    Watch& watch = watches_[at(le)];
    watch.looking = false;
    watch.settled = platform_.scheduler.now();
}

void SerialLink::armLook() {
    std::optional<std::int64_t> next;
    for (const Watch& watch : watches_) {
        if (watch.looking && (!next || watch.due < *next)) {
            next = watch.due;
        }
    }
    alignTimer_->stop();
    if (next) {
        const std::int64_t wait = *next - platform_.scheduler.now();
        alignTimer_->setInterval(static_cast<int>(std::max<std::int64_t>(wait, 1)));
        alignTimer_->start();
    }
}

void SerialLink::lookAtPauses() {
    const std::int64_t now = platform_.scheduler.now();
    for (int i = 0; i < kLeCount; ++i) {
        Watch& watch = watches_[at(i)];
        SerialPort& p = port(i);
        if (!watch.looking || watch.due > now) {
            continue;
        }
        if (!p.isOpen()) {
            watch.looking = false;
            continue;
        }
        const int waiting = p.bytesWaiting();
        if (waiting != watch.waiting) {
            // Characters came unannounced: the line is not quiet yet.
            watch.waiting = waiting;
            watch.due = now + kQuietMs;
            continue;
        }
        settle(i);
        if (waiting % kStatusFrameLength != 0) {
            p.close();
            if (!p.open()) {
                markClosed(i);
            }
        }
    }
    armLook();
}

}  // namespace lec

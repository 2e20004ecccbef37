#include "platform/qt/qt_serial_port.h"

#include <algorithm>
#include <cctype>

#include <QFileInfo>
#include <QMetaObject>
#include <QSerialPort>

#ifdef Q_OS_LINUX
#include <sys/ioctl.h>
#include <termios.h>
#endif
#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

#include "platform/qt/program_events.h"

namespace lec {

namespace {

QSerialPort::Parity qtParity(char parity) {
    switch (std::tolower(static_cast<unsigned char>(parity))) {
        case 'e':
            return QSerialPort::EvenParity;
        case 'o':
            return QSerialPort::OddParity;
        case 'm':
            return QSerialPort::MarkParity;
        case 's':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

QSerialPort::DataBits qtDataBits(int bits) {
    switch (bits) {
        case 5:
            return QSerialPort::Data5;
        case 6:
            return QSerialPort::Data6;
        case 7:
            return QSerialPort::Data7;
        default:
            return QSerialPort::Data8;
    }
}

QSerialPort::FlowControl qtFlow(Handshake h) {
    switch (h) {
        case Handshake::XonXoff:
            return QSerialPort::SoftwareControl;
        case Handshake::RtsCts:
            return QSerialPort::HardwareControl;
        case Handshake::None:
            break;
    }
    return QSerialPort::NoFlowControl;
}

// The errors by which a device tells it is gone, not that one transfer failed.
// A pseudo-terminal whose far end closed reads end-of-file, which Qt reports
// as a ReadError (and would report again at every turn of the event loop).
bool deviceGone(QSerialPort::SerialPortError e) {
    return e == QSerialPort::ResourceError || e == QSerialPort::DeviceNotFoundError ||
           e == QSerialPort::PermissionError || e == QSerialPort::ReadError ||
           e == QSerialPort::WriteError;
}

// Where a COMn link leads: the device it resolves to, or the link's own
// target when that is missing. Empty for a device that is not a link.
std::string linkTarget(const std::string& name) {
    const QFileInfo info(QString::fromStdString(name));
    if (!info.isSymLink()) {
        return {};
    }
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.symLinkTarget() : canonical).toStdString();
}

#ifdef Q_OS_UNIX
// The group whose members may read and write `device`: the one to join.
// Empty when the device gives its group no such right or cannot be looked at.
std::string deviceGroup(const QString& device) {
    struct stat st {};
    if (::stat(device.toLocal8Bit().constData(), &st) != 0 ||
        (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) {
        return {};
    }
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return found->gr_name;
}
#endif

// Qt reports a device the user may not open, a device another program holds
// and a device whose lock file is taken all as a PermissionError: the access
// rights tell the first from the others.
OpenFailure failureOf(const QSerialPort& port, const QString& device) {
    OpenFailure failure;
    switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            failure.reason = OpenFailureReason::NoSuchDevice;
            break;
        case QSerialPort::PermissionError:
            failure.reason = OpenFailureReason::Busy;
#ifdef Q_OS_UNIX
            if (::access(device.toLocal8Bit().constData(), R_OK | W_OK) != 0 &&
                (errno == EACCES || errno == EPERM)) {
                failure.reason = OpenFailureReason::PermissionDenied;
                failure.detail = deviceGroup(device);
            }
#endif
            break;
        default:
            failure.reason = OpenFailureReason::Other;
            failure.detail = port.errorString().toStdString();
            break;
    }
    return failure;
}

}  // namespace

QtSerialPort::QtSerialPort(std::string appFolder, OpenFailureSink tell)
    : appFolder_(std::move(appFolder)), tell_(std::move(tell)), port_(new QSerialPort) {
    QObject::connect(port_, &QSerialPort::readyRead, port_, [this] { received(); });
    QObject::connect(port_, &QSerialPort::bytesWritten, port_, [this] { sent(); });
    QObject::connect(port_, &QSerialPort::errorOccurred, port_,
                     [this](QSerialPort::SerialPortError e) { failed(e); });
}

QtSerialPort::~QtSerialPort() {
    *alive_ = false;
    QObject::disconnect(port_, nullptr, nullptr, nullptr);
    port_->close();
    // A handler may destroy its port from inside one of QSerialPort's signals.
    if (dispatching_ > 0) {
        port_->deleteLater();
    } else {
        delete port_;
    }
}

bool QtSerialPort::open() {
    if (port_->isOpen()) {
        return true;
    }
    const std::string name = serialDeviceName(portNumber_, appFolder_);
#ifdef Q_OS_WIN
    const QString device = QString::fromStdString(name);
#else
    // Opened by path: QSerialPortInfo does not list pseudo-terminals, and a
    // COMn link may point at a /dev/serial/by-id name.
    const QString device = QFileInfo(QString::fromStdString(name)).canonicalFilePath();
    if (device.isEmpty()) {
        lastError_ = "device not found";
        OpenFailure failure;
        failure.reason = OpenFailureReason::NoSuchDevice;
        openFailed(name, failure);
        return false;
    }
#endif
    port_->setPortName(device);
    port_->setBaudRate(settings_.baud);
    port_->setDataBits(qtDataBits(settings_.dataBits));
    port_->setParity(qtParity(settings_.parity));
    port_->setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(qtFlow(settings_.handshake));
    if (!port_->open(QIODevice::ReadWrite)) {
        lastError_ = port_->error() == QSerialPort::DeviceNotFoundError
                         ? std::string("device not found")
                         : port_->errorString().toStdString();
        openFailed(name, failureOf(*port_, device));
        return false;
    }
    failureNotes_.opened();
    // Fails on pseudo-terminals and under RTS/CTS handshake: neither matters.
    if (settings_.handshake != Handshake::RtsCts) {
        port_->setRequestToSend(settings_.rtsEnable);
    }
    port_->clearError();
    lastError_.clear();
    devicePath_ = device.toStdString();
    readMinimum_ = -1;
    heldNone_ = true;
    wakeAtThreshold();
    return true;
}

// The windows show nothing of a port that stays closed; standard error gets
// one line for each new failure (see OpenFailureNotes).
void QtSerialPort::openFailed(const std::string& name, OpenFailure failure) {
    failure.portNumber = portNumber_;
    failure.device = name;
#ifndef Q_OS_WIN
    failure.target = linkTarget(name);
#endif
    if (failureNotes_.failed(failure) && tell_) {
        tell_(openFailureLine(failure));
    }
}

// A frame arrives over 83 ms in a score of small pieces, and the event loop
// would wake for each one. A terminal in raw mode with VMIN = n and VTIME = 0
// reports itself readable only once n characters wait (reads still return at
// once: the port is non-blocking), so the program wakes about once a frame,
// twice with an arrival handler (the first character that comes to an empty
// port, then the rest of the threshold's worth).
// What Qt has buffered already counts towards the threshold. A hang-up is
// reported whatever VMIN says. Elsewhere every piece wakes the loop, which is
// only slower. read() then returns what the receive events announced; what the
// system still holds comes with the next event (bytesWaiting counts it).
void QtSerialPort::wakeAtThreshold() {
#ifdef Q_OS_LINUX
    if (!port_->isOpen()) {
        return;
    }
    // Without receive events the program polls: every character must reach
    // Qt's buffer as it comes.
    if (settings_.rThreshold <= 0) {
        return;
    }
    constexpr int kMaxMinimum = 255;  // VMIN is one byte
    const auto buffered = static_cast<int>(port_->bytesAvailable());
    const int minimum = arrivalHandler_ && buffered == 0
                            ? 1
                            : std::clamp(settings_.rThreshold - buffered, 1, kMaxMinimum);
    if (minimum == readMinimum_) {
        return;
    }
    termios tio{};
    const int fd = static_cast<int>(port_->handle());
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) {
        return;
    }
    tio.c_cc[VMIN] = static_cast<cc_t>(minimum);
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) == 0) {
        readMinimum_ = minimum;
    }
#endif
}

void QtSerialPort::close() {
    port_->close();
    devicePath_.clear();
}

bool QtSerialPort::isOpen() const {
    return port_->isOpen();
}

int QtSerialPort::bytesWaiting() const {
    if (!port_->isOpen()) {
        return 0;
    }
    auto waiting = static_cast<int>(port_->bytesAvailable());
#ifdef Q_OS_LINUX
    // Below the threshold the characters stay with the system (see
    // wakeAtThreshold): they are waiting all the same.
    int held = 0;
    if (::ioctl(static_cast<int>(port_->handle()), FIONREAD, &held) == 0) {
        waiting += held;
    }
#endif
    return waiting;
}

std::string QtSerialPort::read() {
    if (!port_->isOpen()) {
        return {};
    }
    const qint64 waiting = port_->bytesAvailable();
    const qint64 take =
        settings_.inputLen > 0 ? std::min<qint64>(settings_.inputLen, waiting) : waiting;
    const QByteArray data = port_->read(take);
    if (port_->bytesAvailable() == 0) {
        heldNone_ = true;
        wakeAtThreshold();
    }
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool QtSerialPort::write(std::string_view bytes) {
    if (!port_->isOpen()) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (port_->write(bytes.data(), size) != size) {
        lastError_ = port_->errorString().toStdString();
        return false;
    }
    // Out now, not at the next turn of the event loop: command frames are timed.
    port_->flush();
    return port_->isOpen() && port_->error() == QSerialPort::NoError;
}

void QtSerialPort::setArrivalHandler(std::function<void()> handler) {
    arrivalHandler_ = std::move(handler);
    readMinimum_ = -1;
    wakeAtThreshold();
}

void QtSerialPort::received() {
    if (receivedEvents() && reportArrival()) {
        heldNone_ = port_->bytesAvailable() == 0;
        wakeAtThreshold();
    }
}

bool QtSerialPort::receivedEvents() {
    if (settings_.rThreshold <= 0) {
        return true;  // receive events are off
    }
    // readyRead does not come again for bytes already buffered: keep telling
    // while enough wait, until a handler leaves them where they are.
    qint64 waiting = port_->bytesAvailable();
    while (port_->isOpen() && waiting >= settings_.rThreshold) {
        if (!raise(comm_event::kReceive)) {
            return false;
        }
        if (!port_->isOpen()) {
            return true;
        }
        const qint64 left = port_->bytesAvailable();
        if (left >= waiting) {
            return true;
        }
        waiting = left;
    }
    return true;
}

// Characters that came to a port that held none. The system may hand over
// fewer than VMIN at a time: what comes to a port that holds some is not told.
bool QtSerialPort::reportArrival() {
    const qint64 waiting = port_->isOpen() ? port_->bytesAvailable() : 0;
    if (!arrivalHandler_ || !heldNone_ || settings_.rThreshold <= 1 || waiting == 0 ||
        waiting >= settings_.rThreshold) {
        return true;
    }
    const auto handler = arrivalHandler_;
    return dispatch(handler);
}

void QtSerialPort::sent() {
    if (settings_.sThreshold > 0 && port_->bytesToWrite() < settings_.sThreshold) {
        raise(comm_event::kSend);
    }
}

void QtSerialPort::failed(int error) {
    const auto e = static_cast<QSerialPort::SerialPortError>(error);
    if (e == QSerialPort::NoError || !port_->isOpen()) {
        return;
    }
    if (!deviceGone(e)) {
        return;
    }
    // A hang-up reads end-of-file, which sets no errno: the text Qt gives
    // then belongs to some earlier call.
    lose(e == QSerialPort::ReadError ? std::string() : port_->errorString().toStdString());
}

void QtSerialPort::lose(const std::string& why) {
    lastError_ = why.empty() ? std::string("device not found") : why;
    close();
    // Told after QSerialPort has finished reporting, so the handler may
    // destroy this port.
    QMetaObject::invokeMethod(
        port_,
        [this, alive = alive_] {
            if (*alive) {
                raise(comm_event::kDeviceLost);
            }
        },
        Qt::QueuedConnection);
}

bool QtSerialPort::raise(int event) {
    const auto handler = handler_;
    if (!handler) {
        return true;
    }
    return dispatch([&handler, event] { handler(event); });
}

bool QtSerialPort::dispatch(const std::function<void()>& call) {
    const auto alive = alive_;
    ++dispatching_;
    call();
    programEventHandled();  // even when the call destroyed this port
    if (!*alive) {
        return false;
    }
    --dispatching_;
    return true;
}

std::unique_ptr<SerialPort> QtSerialPortFactory::createSerialPort() {
    return std::make_unique<QtSerialPort>(appFolder_, tell_);
}

}  // namespace lec

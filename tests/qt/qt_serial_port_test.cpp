/*
 * Tests QtSerialPort against a real terminal driver. socat joins two pseudo-terminals; the
 * program's end is reached through an app/dev/COM3 link that the factory finds from the port
 * number, and the test plays the far end through a raw non-blocking descriptor. The handler set in
 * SetUp records each event, and the bytes waiting at that moment, before calling onEvent_, which a
 * test may set to read from or destroy the port. runEventsUntil runs the Qt event loop until a
 * condition holds, so events, reads and arrivals are observed as they happen. The tests cover
 * settings reaching termios, receive thresholds, arrival notices, read lengths, binary writes, a
 * lost device, and missing or busy devices.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "core/frame_codec.h"
#include "platform/qt/qt_serial_port.h"
#include "qt/qt_wait.h"

namespace lec {
namespace {

using test::runEventsUntil;

// Matches the COM3 link made in SetUp.
constexpr int kPort = 3;

// What the FADEC link asks of its ports: an event and a read for each status
// frame.
SerialSettings fadecLink() {
    // Only the threshold and read length are set; the FadecLink settings case expects the other
    // defaults to give 19200 baud, one stop bit and XON/XOFF.
    SerialSettings s;
    s.rThreshold = kStatusFrameLength;
    s.inputLen = kStatusFrameLength;
    return s;
}

// A pair of pseudo-terminals joined by socat: the program's side is mapped to
// COM3 of a fresh application folder, the test plays the FADEC on the other.
class QtSerialPortPty : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("socat").isEmpty()) {
            GTEST_SKIP() << "socat is missing";
        }
        ASSERT_TRUE(dir_.isValid());
        ours_ = dir_.filePath("a");
        theirs_ = dir_.filePath("b");
        // raw,echo=0 passes bytes through unchanged with no echo, and link= gives each
        // pseudo-terminal a fixed name inside the temporary folder.
        socat_.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + ours_,
                               "pty,raw,echo=0,link=" + theirs_});
        ASSERT_TRUE(socat_.waitForStarted(5000));
        // socat creates its links some time after it starts, so the setup waits until both exist
        // before using them.
        ASSERT_TRUE(runEventsUntil(
            [&] { return QFileInfo::exists(ours_) && QFileInfo::exists(theirs_); }, 5000))
            << "socat made no pseudo-terminals";
        ASSERT_TRUE(QDir(dir_.path()).mkpath("app/dev"));
        appFolder_ = dir_.filePath("app").toStdString();
        // COM3 points at the link "a", which in turn points at the real /dev/pts device; the open
        // test checks that the port follows both links to reach it.
        ASSERT_TRUE(QFile::link(ours_, dir_.filePath("app/dev/COM3")));

        // O_NONBLOCK lets receiveAtFar's read loop stop when no data is left, and O_NOCTTY keeps
        // the terminal from becoming the test's controlling terminal.
        far_ = ::open(theirs_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(far_, 0);

        factory_ = std::make_unique<QtSerialPortFactory>(appFolder_);
        port_ = factory_->createSerialPort();
        port_->setPortNumber(kPort);
        port_->setSettings(fadecLink());
        port_->setEventHandler([this](int event) {
            events_.push_back(event);
            // bytesWaiting is recorded before onEvent_ runs, so it shows what was waiting when the
            // event was raised, before any read.
            waitingAtEvent_.push_back(port_->bytesWaiting());
            if (onEvent_) {
                onEvent_(event);
            }
        });
    }

    void TearDown() override {
        // The port is released first, while the device it holds open still exists.
        port_.reset();
        if (far_ >= 0) {
            ::close(far_);
        }
        // The lost-device tests have already killed socat themselves; this kill covers every other
        // test.
        if (socat_.state() != QProcess::NotRunning) {
            socat_.kill();
            socat_.waitForFinished(5000);
        }
    }

    void sendFromFar(const std::string& bytes) {
        ASSERT_EQ(::write(far_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Whatever reaches the far end, waiting until `count` bytes have come.
    std::string receiveAtFar(std::size_t count) {
        std::string got;
        // Each pass drains everything available until the non-blocking read returns zero or fewer
        // bytes; if the wait times out, whatever arrived is still returned, for the caller's
        // comparison to judge.
        runEventsUntil([&] {
            char buf[512];
            for (ssize_t n; (n = ::read(far_, buf, sizeof buf)) > 0;) {
                got.append(buf, static_cast<std::size_t>(n));
            }
            return got.size() >= count;
        });
        return got;
    }

    int count(int event) const {
        return static_cast<int>(std::count(events_.begin(), events_.end(), event));
    }

    QTemporaryDir dir_;
    QString ours_;
    QString theirs_;
    QProcess socat_;
    std::string appFolder_;
    int far_ = -1;
    std::unique_ptr<QtSerialPortFactory> factory_;
    std::unique_ptr<SerialPort> port_;
    std::vector<int> events_;
    std::vector<int> waitingAtEvent_;
    std::function<void(int)> onEvent_;
};

// Repeats '0' to '9' starting at first, so digits(12) is "012345678901"; a lost or reordered
// stretch then shows up when the strings are compared.
std::string digits(std::size_t n, char first = '0') {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += static_cast<char>(first + static_cast<char>(i % 10));
    }
    return s;
}

TEST_F(QtSerialPortPty, OpensTheDeviceTheComLinkPointsAt) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    EXPECT_TRUE(port_->isOpen());
    auto* qt = static_cast<QtSerialPort*>(port_.get());
    EXPECT_EQ(qt->devicePath(), QFileInfo(ours_).canonicalFilePath().toStdString());
    EXPECT_TRUE(qt->devicePath().starts_with("/dev/pts/")) << qt->devicePath();
    port_->close();
    EXPECT_FALSE(port_->isOpen());
    EXPECT_EQ(port_->bytesWaiting(), 0);
    EXPECT_FALSE(port_->write("x"));
}

// The line settings, as the terminal driver holds them after open(). A
// pseudo-terminal always keeps 8 data bits without parity, so those two are
// not seen here.
struct SettingsCase {
    const char* name;
    SerialSettings settings;
    speed_t speed;
    bool twoStop, xonXoff;
};

class QtSerialPortSettings : public QtSerialPortPty,
                             public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(QtSerialPortSettings, ReachTheTerminalDriver) {
    const SettingsCase& c = GetParam();
    port_->setSettings(c.settings);
    ASSERT_TRUE(port_->open()) << port_->lastError();
    // The settings belong to the terminal, not to one descriptor of it.
    const int fd = ::open(ours_.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t{};
    const int got = ::tcgetattr(fd, &t);
    ::close(fd);
    ASSERT_EQ(got, 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonXoff);
    // The system holds the characters back until a threshold's worth is there.
    EXPECT_EQ(t.c_cc[VMIN], c.settings.rThreshold);
    // A VTIME of zero means no inter-character timer, so a partial frame is never released by a
    // timeout.
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

// Only the line fields are set; rThreshold and inputLen keep their defaults, which is why each
// such case still expects the default threshold.
SerialSettings with(int baud, char parity, int dataBits, int stopBits, Handshake h) {
    SerialSettings s;
    s.baud = baud;
    s.parity = parity;
    s.dataBits = dataBits;
    s.stopBits = stopBits;
    s.handshake = h;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtSerialPortSettings,
    ::testing::Values(SettingsCase{"FadecLink", fadecLink(), B19200, false, true},
                      SettingsCase{"TwoStopBitsNoHandshake", with(9600, 'e', 7, 2, Handshake::None),
                                   B9600, true, false},
                      SettingsCase{"OneStopBit", with(38400, 'o', 8, 1, Handshake::None), B38400,
                                   false, false},
                      SettingsCase{"SmallThreshold",
                                   [] {
                                       SerialSettings s;
                                       s.rThreshold = 34;
                                       return s;
                                   }(),
                                   B19200, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtSerialPortPty, RaisesReceiveWhenAFullFrameWaits) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    const std::string frame = digits(160);
    // 100 of the 160 bytes arrive first, below the threshold, so no event may be raised yet.
    sendFromFar(frame.substr(0, 100));
    ASSERT_TRUE(runEventsUntil([&] { return port_->bytesWaiting() == 100; }));
    EXPECT_TRUE(events_.empty()) << "100 characters are below the threshold";

    std::string got;
    onEvent_ = [&](int) { got = port_->read(); };
    sendFromFar(frame.substr(100));
    ASSERT_TRUE(runEventsUntil([&] { return !events_.empty(); }));
    EXPECT_EQ(events_, std::vector<int>{comm_event::kReceive});
    // The single kReceive event comes once all 160 bytes are waiting, and the read takes exactly
    // inputLen of 160 bytes, leaving nothing behind.
    EXPECT_EQ(waitingAtEvent_, std::vector<int>{160});
    EXPECT_EQ(got, frame);
    EXPECT_EQ(port_->bytesWaiting(), 0);
}

// readyRead does not come again for bytes already buffered: frames that
// arrive together are told one after the other until fewer remain.
TEST_F(QtSerialPortPty, KeepsRaisingWhileAFrameWaits) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    std::string got;
    onEvent_ = [&](int) { got += port_->read(); };
    // 400 bytes are two full frames plus 80 bytes; each event's read takes 160, so two events
    // leave 80 waiting, below the threshold, and no third event follows.
    const std::string bytes = digits(400);
    sendFromFar(bytes);
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == 320 && port_->bytesWaiting() == 80; }))
        << got.size() << " read, " << port_->bytesWaiting() << " waiting";
    EXPECT_EQ(got, bytes.substr(0, 320));
    EXPECT_EQ(count(comm_event::kReceive), 2);
}

TEST_F(QtSerialPortPty, HandlerThatReadsNothingIsToldOnce) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    sendFromFar(digits(160));
    ASSERT_TRUE(runEventsUntil([&] { return !events_.empty(); }));
    bool later = false;
    // The 50 ms timer gives a repeated event time to appear; with no read in the handler, 160
    // bytes stay waiting, yet only one event is raised.
    QTimer::singleShot(50, [&] { later = true; });
    ASSERT_TRUE(runEventsUntil([&] { return later; }));
    EXPECT_EQ(events_, std::vector<int>{comm_event::kReceive});
    EXPECT_EQ(port_->bytesWaiting(), 160);
}

// With an arrival handler the system wakes the port for the first characters
// to come to it while empty, then only once the threshold's worth is there.
TEST_F(QtSerialPortPty, TellsTheFirstCharactersToAnEmptyPortThenWaitsForTheFrame) {
    int arrivals = 0;
    // The arrival handler is set before open, so the port is already watching for arrivals when
    // the first bytes come.
    port_->setArrivalHandler([&] { ++arrivals; });
    ASSERT_TRUE(port_->open()) << port_->lastError();
    const std::string frame = digits(160);
    sendFromFar(frame.substr(0, 10));
    ASSERT_TRUE(runEventsUntil([&] { return arrivals > 0; })) << "no arrival told";
    sendFromFar(frame.substr(10, 90));
    ASSERT_TRUE(runEventsUntil([&] { return port_->bytesWaiting() == 100; }));
    bool later = false;
    QTimer::singleShot(50, [&] { later = true; });
    ASSERT_TRUE(runEventsUntil([&] { return later; }));
    EXPECT_EQ(arrivals, 1) << "a port that holds some is not woken for more";
    EXPECT_TRUE(events_.empty());

    std::string got;
    onEvent_ = [&](int) { got = port_->read(); };
    sendFromFar(frame.substr(100));
    ASSERT_TRUE(runEventsUntil([&] { return !events_.empty(); }));
    EXPECT_EQ(got, frame);
    // After the full frame has been read the port is empty again, so even a single byte brings a
    // second arrival notice.
    sendFromFar("x");
    ASSERT_TRUE(runEventsUntil([&] { return arrivals == 2; }))
        << "empty again: told again; told " << arrivals;
}

TEST_F(QtSerialPortPty, ReadTakesInputLenOrAll) {
    SerialSettings s;
    s.inputLen = 50;
    // 50 of the 120 bytes come out first; with inputLen set to 0 the next read takes the remaining
    // 70, and a read on an empty port returns "".
    s.rThreshold = 0;  // no receive events
    port_->setSettings(s);
    ASSERT_TRUE(port_->open()) << port_->lastError();
    const std::string bytes = digits(120);
    sendFromFar(bytes);
    ASSERT_TRUE(runEventsUntil([&] { return port_->bytesWaiting() == 120; }));
    EXPECT_EQ(port_->read(), bytes.substr(0, 50));
    s.inputLen = 0;
    // Changing the settings on an open port takes effect at the next read.
    port_->setSettings(s);
    EXPECT_EQ(port_->read(), bytes.substr(50));
    EXPECT_EQ(port_->read(), "");
    EXPECT_TRUE(events_.empty());
}

TEST_F(QtSerialPortPty, WritesBinaryCommandsUnchanged) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    std::string command;
    for (int i = 0; i < 34; ++i) {
        // (i*37+5) & 0xFF spreads values over the whole byte range, e.g. i=7 gives 264 & 0xFF = 8;
        // the bytes set below add the flow-control, zero and 0xFF values.
        command += static_cast<char>((i * 37 + 5) & 0xFF);
    }
    command[3] = 0x11;  // XON and XOFF go out as data under software handshake
    command[4] = 0x13;
    command[5] = 0x00;
    command[6] = static_cast<char>(0xFF);
    ASSERT_TRUE(port_->write(command));
    EXPECT_EQ(receiveAtFar(34), command);
}

// The far end goes away as a pulled USB adapter does. Qt notices at its next
// read (a hang-up reads end-of-file) or at the next write (which fails).
class QtSerialPortLost : public QtSerialPortPty, public ::testing::WithParamInterface<bool> {};

TEST_P(QtSerialPortLost, ClosesThePortAndIsToldOnce) {
    // false leaves the port to notice the loss on its own through a read; true makes a write fail
    // first, and that write must close the port at once.
    const bool noticedByWrite = GetParam();
    ASSERT_TRUE(port_->open()) << port_->lastError();
    socat_.kill();
    ASSERT_TRUE(socat_.waitForFinished(5000));
    if (noticedByWrite) {
        EXPECT_FALSE(port_->write("frame"));
        EXPECT_FALSE(port_->isOpen());
    }
    ASSERT_TRUE(runEventsUntil([&] { return !events_.empty(); }));
    // Either way exactly one kDeviceLost event is raised, the error text is set, and any later
    // write fails.
    EXPECT_EQ(events_, std::vector<int>{comm_event::kDeviceLost});
    EXPECT_FALSE(port_->isOpen());
    EXPECT_FALSE(port_->lastError().empty());
    EXPECT_FALSE(port_->write("x"));

    // Prints the error text to the test log under a tag styled like gtest's own.
    std::cout << "[ figures  ] lost device: \"" << port_->lastError() << "\"\n";

    // Nothing more comes, and the event loop does not spin on the dead device:
    // idle, it uses next to no processor time.
    bool later = false;
    // std::clock counts this process's processor time, so less than 50 ms of it over a 100 ms idle
    // wait shows the event loop is not polling the dead device.
    const std::clock_t cpuBefore = std::clock();
    QTimer::singleShot(100, [&] { later = true; });
    ASSERT_TRUE(runEventsUntil([&] { return later; }));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_EQ(events_, std::vector<int>{comm_event::kDeviceLost});
    EXPECT_LT(cpuMs, 50.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtSerialPortLost, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "NoticedByWrite" : "NoticedByRead");
});

TEST_F(QtSerialPortPty, HandlerMayDestroyThePort) {
    ASSERT_TRUE(port_->open()) << port_->lastError();
    // The first event destroys the port; 320 bytes would be two frames, yet only one event may
    // come, so nothing is delivered after the port is gone.
    onEvent_ = [&](int) { port_.reset(); };
    sendFromFar(digits(320));
    ASSERT_TRUE(runEventsUntil([&] { return port_ == nullptr; }));
    test::runPendingEvents();
    EXPECT_EQ(events_.size(), 1u);
}

TEST(QtSerialPort, MissingDeviceIsNotFoundAndToldOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("dev"));
    // COM5 points at a path that does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dev/COM5")));
    std::vector<std::string> told;
    QtSerialPortFactory factory(dir.path().toStdString(),
                                [&told](const std::string& line) { told.push_back(line); });
    auto port = factory.createSerialPort();
    port->setPortNumber(5);
    // As the port test keeps trying.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(port->open());
    }
    EXPECT_EQ(port->lastError(), "device not found");
    EXPECT_FALSE(port->isOpen());
    const std::string link = dir.filePath("dev/COM5").toStdString();
    // Three failed opens give a single told line, which names the link, its target and the reason.
    EXPECT_EQ(told,
              std::vector<std::string>{"COM5: cannot open " + link + " -> " +
                                       dir.filePath("nowhere").toStdString() + ": no such device"});
}

// Two COM numbers on one device: the second cannot have it while the first
// holds it, and says so once; it opens once the first lets go.
TEST_F(QtSerialPortPty, ADeviceHeldByAnotherPortIsBusy) {
    // COM4 is a second link to the same device, opened through a second factory with its own told
    // callback.
    ASSERT_TRUE(QFile::link(ours_, dir_.filePath("app/dev/COM4")));
    std::vector<std::string> told;
    QtSerialPortFactory factory(appFolder_,
                                [&told](const std::string& line) { told.push_back(line); });
    auto second = factory.createSerialPort();
    second->setPortNumber(4);
    ASSERT_TRUE(port_->open()) << port_->lastError();
    EXPECT_FALSE(second->open());
    EXPECT_FALSE(second->open());
    const std::string device = QFileInfo(ours_).canonicalFilePath().toStdString();
    ASSERT_EQ(told.size(), 1u);
    // Two refused opens produce one message; the expected text spells out the link, the canonical
    // device and the busy reason.
    EXPECT_EQ(told[0], "COM4: cannot open " + dir_.filePath("app/dev/COM4").toStdString() + " -> " +
                           device +
                           ": busy (another program, or another COM number of this one, has it "
                           "open)");
    port_->close();
    // Once COM3 lets go, COM4 opens and no further message is added.
    EXPECT_TRUE(second->open()) << second->lastError();
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace lec

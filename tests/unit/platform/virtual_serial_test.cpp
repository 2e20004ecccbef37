/*
 * Tests the simulated serial link, where the scheduler's virtual clock paces bytes between a
 * PC-side port and a device end at 19200 baud. The tests cover arrival timing, receive and arrival
 * events, read limits, open and close rules, device loss and injected line faults. The fixture
 * connects a device to COM1 and logs each chunk the device receives, with its millisecond. It also
 * logs each event the port raises, with the bytes waiting at that moment, and can read inside the
 * handler. Time moves only through the scheduler's advance calls, so every timing check is on the
 * virtual clock.
 */
#include "platform/virtual/virtual_serial.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/virtual/virtual_scheduler.h"

namespace lec {
namespace {

// The millisecond in which the k-th byte (1-based) of a burst sent at time 0
// on an idle wire has fully arrived: k * 10 bits at 19200 baud, rounded up.
std::int64_t arrivalMs(std::int64_t k) {
    // Ten bits per byte; adding 19199 before the integer division rounds up. For k = 160:
    // 1,600,000 / 19200 is 83.33, and (1,600,000 + 19199) / 19200 gives 84. For k = 320 it gives
    // 167, and for k = 1 it gives 1.
    return (k * 10 * 1000 + 19199) / 19200;
}

// One event as the fixture's handler saw it: the virtual millisecond, the event code, and
// bytesWaiting before any read the handler makes. The defaulted == lets whole vectors go into
// EXPECT_EQ.
struct Event {
    std::int64_t at;
    int code;
    int waiting;
    friend bool operator==(const Event&, const Event&) = default;
};

// gtest finds this through argument-dependent lookup and uses it to print Events in failure
// messages.
void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.at << "ms code " << e.code << " waiting " << e.waiting << "}";
}

using Chunks = std::vector<std::pair<std::int64_t, std::string>>;

class VirtualSerialTest : public ::testing::Test {
protected:
    void SetUp() override {
        line.connectDevice();
        // Each delivery to the device is logged as one chunk, so bytes that land in the same
        // millisecond appear together.
        line.device().setReceiver(
            [this](std::string_view bytes) { atDevice.emplace_back(s.now(), std::string(bytes)); });
        port->setPortNumber(1);
        port->setEventHandler([this](int code) {
            // bytesWaiting is taken before the optional read, so waiting shows what triggered the
            // event, not what is left after it.
            events.push_back({s.now(), code, port->bytesWaiting()});
            if (readOnEvent)
                port->read();
        });
        // An ASSERT inside SetUp stops the test at once, reporting lastError, if COM1 cannot be
        // opened.
        ASSERT_TRUE(port->open()) << port->lastError();
        setThreshold(160);  // a status frame's worth, as the FADEC link asks
    }

    // Copies the current settings and changes only these two fields, so baud, parity and handshake
    // stay. inputLen goes back to 160 unless it is given.
    void setThreshold(int rThreshold, int inputLen = 160) {
        SerialSettings settings = port->settings();
        settings.rThreshold = rThreshold;
        settings.inputLen = inputLen;
        port->setSettings(settings);
    }

    std::string receivedAtDevice() const {
        std::string all;
        for (const auto& [at, bytes] : atDevice)
            all += bytes;
        return all;
    }

    // Declaration order matters: the hub takes s, and line and port come from the hub, so s must
    // be built first. Destruction runs in reverse, so the port goes before the hub.
    VirtualScheduler s;
    VirtualSerialHub hub{s};
    VirtualSerialLine& line = hub.line(1);
    std::unique_ptr<SerialPort> port = hub.createSerialPort();
    std::vector<Event> events;
    bool readOnEvent = false;
    Chunks atDevice;
};

const std::string kFrame(160, '7');

TEST_F(VirtualSerialTest, FrameArrivesAtTheByteTimeOf19200Baud) {
    line.device().write(kFrame);
    EXPECT_EQ(port->bytesWaiting(), 0);
    s.advance(10);
    // 19 bytes is 10 ms divided by one byte time of 0.5208 ms, rounded down.
    EXPECT_EQ(port->bytesWaiting(), 19);  // 10 ms / 0.5208 ms
    s.advance(73);
    EXPECT_EQ(port->bytesWaiting(), 159);  // the last byte lands at 83.33 ms
    EXPECT_TRUE(events.empty());
    s.advance(1);
    EXPECT_EQ(port->bytesWaiting(), 160);
    // The event fires in the millisecond the 160th byte lands, because the threshold equals the
    // frame length.
    EXPECT_EQ(events, (std::vector<Event>{{84, comm_event::kReceive, 160}}));
    EXPECT_EQ(port->read(), kFrame);
}

TEST_F(VirtualSerialTest, BytesQueueBehindThoseStillOnTheWire) {
    line.device().write(kFrame);
    // The second frame is written at 50 ms while the first is still on the wire, so its bytes
    // become bytes 161 to 320 of one stream.
    s.advance(50);
    line.device().write(std::string(160, '8'));
    readOnEvent = true;
    // Byte 161 lands at 83.85 ms, inside ms 84, so the first event sees 161 waiting. The handler's
    // read takes inputLen 160 and leaves 1. Bytes 162 to 320 bring that back to 160 at
    // arrivalMs(320) = 167.
    s.advance(200);
    // The second frame starts arriving in the same millisecond as the first ends.
    EXPECT_EQ(events, (std::vector<Event>{{84, comm_event::kReceive, 161},
                                          {arrivalMs(320), comm_event::kReceive, 160}}));
}

TEST_F(VirtualSerialTest, ReceiveEventRepeatsOnEachArrivalWhileEnoughWait) {
    line.device().write(std::string(200, 'x'));
    // Bytes 160 to 200 land between ms 84 and ms 105 (2,000,000 / 19200 = 104.17, rounded up).
    s.advance(200);
    // Nobody reads: every millisecond in which a byte arrives raises the event again.
    std::set<std::int64_t> expected;
    // A set is used because some milliseconds receive two bytes.
    for (int k = 160; k <= 200; ++k)
        expected.insert(arrivalMs(k));
    std::set<std::int64_t> raised;
    for (const Event& e : events) {
        EXPECT_EQ(e.code, comm_event::kReceive);
        EXPECT_GE(e.waiting, 160);
        raised.insert(e.at);
    }
    EXPECT_EQ(raised, expected);
    // Equal sizes show one event per millisecond, even in milliseconds where two bytes land.
    EXPECT_EQ(events.size(), expected.size());
}

TEST_F(VirtualSerialTest, ReadingAFrameAtEachEventGivesOneEventPerFrame) {
    readOnEvent = true;
    line.device().write(kFrame + kFrame + kFrame);
    // Each handler read takes exactly 160 bytes and empties the port, so the next event waits for
    // a whole new frame. The three events fall at 84, 167 and 250 ms.
    s.advance(300);
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(events[i].at, arrivalMs(160 * (i + 1)));
}

// The arrival handler hears of the first byte that comes to an empty port,
// below the threshold, and of no other until a read has emptied the port:
// what a real port can tell without waking for every piece of a frame.
TEST_F(VirtualSerialTest, ArrivalIsToldOnlyForTheFirstByteToAnEmptyPort) {
    std::vector<Event> arrivals;
    port->setArrivalHandler([&] { arrivals.push_back({s.now(), 0, port->bytesWaiting()}); });
    readOnEvent = true;
    line.device().write(kFrame);
    s.advance(150);
    line.device().write(std::string(100, 'x'));  // short: no receive event
    s.advance(150);
    line.device().write(std::string(30, 'y'));  // to a port that holds some
    s.advance(100);
    // The first byte lands on the empty port at 1 ms. The handler's read at 84 ms empties the
    // port, so the short write at 150 ms is announced at 151. The 30 'y' bytes at 300 ms join 100
    // still waiting, so they raise nothing.
    EXPECT_EQ(arrivals, (std::vector<Event>{{1, 0, 1}, {151, 0, 1}}));
    EXPECT_EQ(events, (std::vector<Event>{{84, comm_event::kReceive, 160}}));

    port->read();
    // The read above took all 130 waiting bytes, so this 'z' reaches an empty port at 401 ms.
    line.device().write("z");
    s.advance(10);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals.back(), (Event{401, 0, 1}));

    // With a threshold of one the receive event tells every arrival.
    port->read();
    setThreshold(1);
    line.device().write("z");
    s.advance(10);
    // The count stays at 3: the receive event fires, its read empties the port, and the arrival
    // handler is not called for that byte.
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(VirtualSerialTest, ThresholdDecidesWhenEventsCome) {
    struct Case {
        int rThreshold;
        std::size_t events;
    };
    // 10 bytes arrive within 6 ms (in ms 1, 2, 2, 3, 3, 4, 4, 5, 5, 6).
    for (const Case& c : {Case{0, 0}, Case{1, 6}, Case{10, 1}, Case{11, 0}}) {
        events.clear();
        // With the previous case's inputLen of 0 this read takes everything, so each case starts
        // with an empty port. The first case starts empty anyway.
        port->read();
        setThreshold(c.rThreshold, 0);
        line.device().write("0123456789");
        s.advance(20);
        EXPECT_EQ(events.size(), c.events) << "rThreshold " << c.rThreshold;
    }
}

TEST_F(VirtualSerialTest, ReadTakesAtMostInputLenAndZeroMeansAll) {
    setThreshold(0, 4);
    line.device().write("0123456789");
    s.advance(20);
    // inputLen 4 caps the read even though 10 bytes wait.
    EXPECT_EQ(port->read(), "0123");
    EXPECT_EQ(port->bytesWaiting(), 6);
    setThreshold(0, 0);
    EXPECT_EQ(port->read(), "456789");
    EXPECT_EQ(port->read(), "");
}

TEST_F(VirtualSerialTest, DeviceGetsPcBytesAsTheyArriveMillisecondByMillisecond) {
    ASSERT_TRUE(port->write("hello"));
    s.advance(10);
    // Byte times are 0.52, 1.04, 1.56, 2.08 and 2.60 ms, which round up to ms 1, 2, 2, 3 and 3.
    EXPECT_EQ(atDevice, (Chunks{{1, "h"}, {2, "el"}, {3, "lo"}}));
}

TEST_F(VirtualSerialTest, DeviceSeesWhatThePcAskedFor) {
    EXPECT_TRUE(line.device().pcPortOpen());
    const SerialSettings& seen = line.device().pcSettings();
    EXPECT_EQ(seen.baud, 19200);
    EXPECT_EQ(seen.parity, 'n');
    EXPECT_EQ(seen.dataBits, 8);
    EXPECT_EQ(seen.stopBits, 1);
    EXPECT_EQ(seen.handshake, Handshake::XonXoff);
    // Settings changed on an open port are visible to the device at once.
    setThreshold(1);
    EXPECT_EQ(line.device().pcSettings().rThreshold, 1);
    port->close();
    EXPECT_FALSE(line.device().pcPortOpen());
}

TEST_F(VirtualSerialTest, ClosedPortWritesNothingAndLosesWhatArrives) {
    port->close();
    EXPECT_FALSE(port->write("abc"));
    // Bytes sent to a closed port are discarded, not held for the next open.
    line.device().write("lost while closed");
    s.advance(100);
    EXPECT_TRUE(atDevice.empty());
    EXPECT_EQ(port->bytesWaiting(), 0);

    ASSERT_TRUE(port->open());
    EXPECT_EQ(port->bytesWaiting(), 0);
    line.device().write("kept");
    s.advance(10);
    // inputLen 0 so the read returns everything waiting.
    setThreshold(0, 0);
    EXPECT_EQ(port->read(), "kept");
}

TEST_F(VirtualSerialTest, OpenFailsWithAReasonWhereThereIsNoDevice) {
    VirtualSerialLine& empty = hub.line(2);
    auto other = hub.createSerialPort();
    struct Case {
        int portNumber;
        const char* why;
    };
    for (const Case& c : {Case{2, "no device connected"}, Case{0, "no such port"},
                          Case{17, "no such port"}, Case{1, "COM1 is already open"}}) {
        other->setPortNumber(c.portNumber);
        EXPECT_FALSE(other->open()) << c.why;
        EXPECT_FALSE(other->isOpen()) << c.why;
        EXPECT_FALSE(other->lastError().empty()) << c.why;
    }
    EXPECT_TRUE(port->isOpen());
    empty.connectDevice();
    other->setPortNumber(2);
    EXPECT_TRUE(other->open()) << other->lastError();
    // A successful open clears the reason left by the earlier failures.
    EXPECT_TRUE(other->lastError().empty());
}

TEST_F(VirtualSerialTest, PulledAdapterClosesThePortAndReportsOnce) {
    line.device().write(kFrame);
    s.advance(40);
    line.disconnectDevice();
    EXPECT_FALSE(port->isOpen());
    // Losing the device closes the port at once and discards the 76 bytes that had arrived.
    EXPECT_EQ(port->bytesWaiting(), 0);
    EXPECT_TRUE(events.empty()) << "reported from the event loop, not from the caller";
    s.advance(200);
    // The loss is raised once, stamped 40 ms, with nothing waiting, even though 200 ms pass
    // afterwards.
    EXPECT_EQ(events, (std::vector<Event>{{40, comm_event::kDeviceLost, 0}}));

    line.device().write("ignored");
    // A write to a disconnected device goes nowhere, and open fails until the device is connected
    // again.
    EXPECT_FALSE(port->open());
    line.connectDevice();
    ASSERT_TRUE(port->open());
    s.advance(200);
    EXPECT_EQ(port->bytesWaiting(), 0);
}

TEST_F(VirtualSerialTest, PortDestroyedBeforeTheLossIsReportedIsNotCalled) {
    line.disconnectDevice();
    port.reset();
    // runPosted runs the posted loss notice after the port is gone, and the handler must not be
    // reached.
    s.runPosted();
    EXPECT_TRUE(events.empty());
}

// --- Faults ---

TEST_F(VirtualSerialTest, DroppedBytesStillTakeTheirTimeOnTheWire) {
    setThreshold(0, 0);
    line.toPc().dropNext(3);
    line.device().write("abcdefgh");
    s.advance(2);
    EXPECT_EQ(port->bytesWaiting(), 0);
    s.advance(1);  // 5 byte times have passed: 'd' and 'e'
    EXPECT_EQ(port->read(), "de");
    // 'f', 'g' and 'h' take byte times 6 to 8, landing by 4.17 ms. bytesWritten below counts
    // dropped bytes too.
    s.advance(10);
    EXPECT_EQ(port->read(), "fgh");
    EXPECT_EQ(line.toPc().bytesDropped(), 3u);
    EXPECT_EQ(line.toPc().bytesWritten(), 8u);
}

TEST_F(VirtualSerialTest, RandomLossRepeatsWithTheSameSeed) {
    setThreshold(0, 0);
    VirtualSerialLine& twin = hub.line(3);
    twin.connectDevice();
    auto twinPort = hub.createSerialPort();
    twinPort->setPortNumber(3);
    // The twin copies COM1's settings so that both ports read with the same limits.
    twinPort->setSettings(port->settings());
    ASSERT_TRUE(twinPort->open());

    std::string sent;
    for (int i = 0; i < 1000; ++i)
        sent += static_cast<char>('a' + i % 26);
    line.toPc().dropRandomly(0.5, 1234);
    twin.toPc().dropRandomly(0.5, 1234);
    line.device().write(sent);
    twin.device().write(sent);
    // 1000 bytes need about 521 ms, so 1000 ms is enough for all of them to land.
    s.advance(1000);
    const std::string got = port->read();
    EXPECT_EQ(got, twinPort->read());
    EXPECT_GT(got.size(), 400u);
    EXPECT_LT(got.size(), 600u);
    // Kept plus dropped equals sent, so every byte is either delivered or counted as dropped.
    EXPECT_EQ(got.size() + line.toPc().bytesDropped(), sent.size());

    // A probability of 0 turns random loss off.
    line.toPc().dropRandomly(0.0, 1);
    line.device().write("all");
    s.advance(10);
    EXPECT_EQ(port->read(), "all");
}

TEST_F(VirtualSerialTest, PauseSplitsAFrameInTwo) {
    line.toPc().pauseAfter(80, 50);
    line.device().write(kFrame);
    s.advance(42);
    // 80 bytes take 41.67 ms, and the pause then starts and runs to 91.67 ms.
    EXPECT_EQ(port->bytesWaiting(), 80);
    s.advance(50);  // 92 ms: the pause ended at 91.67, the 81st byte is on its way
    EXPECT_EQ(port->bytesWaiting(), 80);
    s.advance(41);
    // Byte 160 lands at 91.67 + 80 × 0.5208 = 133.33 ms, so it arrives in ms 134.
    EXPECT_EQ(port->bytesWaiting(), 159);
    EXPECT_TRUE(events.empty());
    s.advance(1);
    EXPECT_EQ(events, (std::vector<Event>{{134, comm_event::kReceive, 160}}));

    // Only once: the next frame flows without a pause.
    port->read();
    line.device().write(kFrame);
    // The pause applies once: the next frame needs the plain 84 ms.
    s.advance(84);
    EXPECT_EQ(port->bytesWaiting(), 160);
}

TEST_F(VirtualSerialTest, ExtraDelayShiftsArrivalsButNeverReordersThem) {
    line.toPc().setExtraDelay(20);
    line.device().write(kFrame);
    s.advance(103);
    // Without the delay the last byte would land at 83.33 ms; 20 ms later it lands at 103.33, in
    // ms 104.
    EXPECT_EQ(port->bytesWaiting(), 159);
    s.advance(1);
    EXPECT_EQ(port->bytesWaiting(), 160);
    port->read();

    setThreshold(0, 0);
    line.toPc().setExtraDelay(20);
    line.device().write("AB");
    // The delay set when "AB" was written stays with those bytes. "CD" has no delay but cannot
    // overtake them.
    line.toPc().setExtraDelay(0);
    line.device().write("CD");
    s.advance(20);  // 'C' and 'D' alone would be here by now
    EXPECT_EQ(port->bytesWaiting(), 0);
    s.advance(2);
    // All four bytes arrive by 22 ms, in the order they were written.
    EXPECT_EQ(port->read(), "ABCD");
}

TEST_F(VirtualSerialTest, CorruptionHitsTheNextByteThatGetsThrough) {
    line.toDevice().dropNext(1);
    line.toDevice().corruptNext('X');
    ASSERT_TRUE(port->write("abc"));
    ASSERT_TRUE(port->write("def"));
    s.advance(10);
    // 'a' is dropped, so the corruption lands on 'b'. Two writes continue a single stream.
    EXPECT_EQ(receivedAtDevice(), "Xcdef");
}

TEST_F(VirtualSerialTest, ClearFaultsRestoresAPlainLine) {
    line.toDevice().dropNext(5);
    line.toDevice().corruptNext('X');
    line.toDevice().setExtraDelay(100);
    line.toDevice().pauseAfter(1, 100);
    line.toDevice().clearFaults();
    ASSERT_TRUE(port->write("abc"));
    s.advance(2);
    // Three byte times end at 1.56 ms, so the bytes arriving by 2 ms shows that no delay, pause,
    // drop or corruption remains.
    EXPECT_EQ(receivedAtDevice(), "abc");
}

TEST(VirtualSerialHub, LinesExistForCom1ToCom16Only) {
    VirtualScheduler s;
    VirtualSerialHub hub(s);
    // line and findLine return the same object for the same number.
    EXPECT_EQ(&hub.line(16), hub.findLine(16));
    EXPECT_EQ(hub.line(4).name(), "COM4");
    EXPECT_EQ(hub.findLine(0), nullptr);
    EXPECT_EQ(hub.findLine(17), nullptr);
    // findLine reports a missing line with null, while line throws.
    EXPECT_THROW(hub.line(17), std::out_of_range);
}

}  // namespace
}  // namespace lec

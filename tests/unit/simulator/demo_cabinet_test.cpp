/*
 * Tests the simulated cabinet, whose six FADECs send 160-byte status frames on COM1 to COM6
 * through the virtual hub. Its text sim actions force, release or garble fields and silence a
 * unit. The fixture opens all six ports with threshold and inputLen set to one frame, so each read
 * returns one frame. The helpers drain old frames and then wait for a fresh one, so each check
 * sees a frame sent after the last change. A frame is made of five-character fields, with field k
 * at offset 5k.
 */
#include "simulator/demo_cabinet.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/slots.h"
#include "platform/virtual/virtual_scheduler.h"

namespace lec::sim {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    // Splits on whitespace; an empty line gives no words.
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

class DemoCabinetTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 1; n <= DemoCabinet::kFadecs; ++n) {
            ports.push_back(hub.createSerialPort());
            ports.back()->setPortNumber(n);
            SerialSettings settings;  // a status frame at a time, as the FADEC link reads
            settings.rThreshold = kStatusFrameLength;
            settings.inputLen = kStatusFrameLength;
            ports.back()->setSettings(settings);
            ASSERT_TRUE(ports.back()->open()) << "COM" << n << ": " << ports.back()->lastError();
        }
    }

    // The frame waiting on COMn (after the cabinet ran a while).
    std::string frameOn(int n) {
        SerialPort& port = *ports[static_cast<std::size_t>(n - 1)];
        // Runs the scheduler until a whole frame waits; 1000 is the bound passed to runUntil.
        s.runUntil([&] { return port.bytesWaiting() >= kStatusFrameLength; }, 1000);
        return port.read();
    }

    void drain(int n) {
        SerialPort& port = *ports[static_cast<std::size_t>(n - 1)];
        // Old frames were sent before the last sim action, so they are discarded here.
        while (port.bytesWaiting() > 0) {
            port.read();
        }
    }

    int fieldOn(int n, int k) {
        // stoi skips the leading blanks of a padded field such as "  300".
        return std::stoi(frameOn(n).substr(static_cast<std::size_t>(k) * 5, 5));
    }

    VirtualScheduler s;
    VirtualSerialHub hub{s};
    DemoCabinet cabinet{s, hub};
    std::vector<std::unique_ptr<SerialPort>> ports;
};

TEST_F(DemoCabinetTest, SixFadecsAnswerOnCom1ToCom6EachWithItsOwnNoise) {
    s.advance(5000);
    std::vector<std::string> frames;
    for (int n = 1; n <= DemoCabinet::kFadecs; ++n) {
        drain(n);
    }
    for (int n = 1; n <= DemoCabinet::kFadecs; ++n) {
        const std::string frame = frameOn(n);
        ASSERT_EQ(frame.size(), 160u) << "COM" << n;
        // Offset 150 is field 30.
        EXPECT_EQ(frame.substr(150, 5), "  123") << "COM" << n;
        EXPECT_GT(cabinet.fadec(n).statusFramesSent(), 20u);
        frames.push_back(frame);
    }
    // Frames and lamp counters differ between units, so each FADEC runs its own noise.
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(cabinet.fadec(1).counterMinutes(HourCounter::SLamp),
              cabinet.fadec(2).counterMinutes(HourCounter::SLamp));
    EXPECT_THROW(cabinet.fadec(7), std::out_of_range);
}

TEST_F(DemoCabinetTest, SimActionsForceReleaseAndSilence) {
    // nullopt means the action was accepted; a refusal comes back as a message.
    EXPECT_EQ(cabinet.simAction(words("2 field 10 300")), std::nullopt);
    EXPECT_EQ(cabinet.simAction(words("2 field 9 -4")), std::nullopt);
    drain(2);
    EXPECT_EQ(fieldOn(2, slot::kMatTemp), 300);
    EXPECT_EQ(fieldOn(2, slot::kErrorCode), -4);
    EXPECT_NE(fieldOn(1, slot::kMatTemp), 300);

    EXPECT_EQ(cabinet.simAction(words("2 release 10")), std::nullopt);
    // Released, the field goes back to its simulated value, which is under 100 after 300 ms.
    s.advance(300);
    drain(2);
    EXPECT_LT(fieldOn(2, slot::kMatTemp), 100);

    EXPECT_EQ(cabinet.simAction(words("6 silent 1")), std::nullopt);
    EXPECT_TRUE(cabinet.fadec(6).silent());
    s.advance(300);
    drain(6);
    s.advance(1000);
    // After draining, a silent unit sends nothing for a full second.
    EXPECT_EQ(ports[5]->bytesWaiting(), 0);
    EXPECT_EQ(cabinet.simAction(words("6 silent 0")), std::nullopt);
    EXPECT_FALSE(cabinet.fadec(6).silent());

    // The faults of fadec-sim, in its words.
    EXPECT_EQ(cabinet.simAction(words("3 garble 12 on")), std::nullopt);
    drain(3);
    // Field 12 sits at offset 60 (12 × 5), where the garbled text replaces the value.
    EXPECT_EQ(frameOn(3).substr(60, 5), "?#x!*");
    EXPECT_EQ(cabinet.simAction(words("3 clear")), std::nullopt);
    // "on" and "off" are accepted as well as 1 and 0.
    EXPECT_EQ(cabinet.simAction(words("6 silent on")), std::nullopt);
    EXPECT_TRUE(cabinet.fadec(6).silent());
    EXPECT_EQ(cabinet.simAction(words("6 silent off")), std::nullopt);
    EXPECT_FALSE(cabinet.fadec(6).silent());
}

TEST_F(DemoCabinetTest, BadSimActionsSayWhy) {
    const char* const bad[] = {
        "",
        "1",
        "0 silent 1",
        "7 silent 1",
        "x silent 1",
        "1 silent",
        "1 silent 2",
        "1 silent 1 1",
        "1 field 3",
        "1 field 32 5",
        "1 field -1 5",
        "1 field 3 abc",
        "1 field 3 4.5",
        "1 field 3 99999999999",
        "1 release",
        "1 release 40",
        "1 explode",
        "1 garble 40 on",
        "2 unplug",
        "2 plug",
    };
    // Each of these must be refused with a non-empty reason: a unit outside 1 to 6, a missing or
    // extra word, field number 32 or -1, a value that is not an integer, release 40, garble 40,
    // and unknown verbs.
    for (const char* line : bad) {
        const auto error = cabinet.simAction(words(line));
        ASSERT_TRUE(error.has_value()) << '"' << line << '"';
        EXPECT_FALSE(error->empty()) << '"' << line << '"';
    }
    // The refused "1 silent" forms change nothing, so unit 1 still sends.
    EXPECT_FALSE(cabinet.fadec(1).silent());
}

}  // namespace
}  // namespace lec::sim

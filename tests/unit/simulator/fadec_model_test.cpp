#include "simulator/fadec_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_codec.h"
#include "core/slots.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"

namespace lec::sim {
namespace {

namespace sp = start_program;

// The command slots a PC fills in; everything else is echoed.
struct Orders {
    // Every order defaults to 0, so exchange() with no Orders writes 0 into each slot listed here
    // and echoes all the rest.
    int bank = 0;
    int order = 0;
    int power = 0;  // sent only in answer to a phase-5 frame, as the PC does
    int qth = 0;
    int alarm = 0;
    int request = 0;
    int motor = 0;
    int mode = 0;
};

// Field k of a status frame, or nullopt when it is not a number.
std::optional<int> field(const std::string& frame, int k) {
    // Field k is the five characters from 5k, so k = 3 covers characters 15 to 19, which is where
    // the "  -12" checks look; substr throws std::out_of_range once 5k is past the end, and
    // returns fewer than five characters near the end of a short frame.
    const std::string text = frame.substr(static_cast<std::size_t>(k) * 5, 5);
    char* end = nullptr;
    // strtol skips the leading blanks of a right-aligned field, so "  -12" gives -12.
    const long value = std::strtol(text.c_str(), &end, 10);
    // Nothing parsed (all blanks, or a non-digit first) or characters left after the number (as in
    // "1x") means the field is not a number.
    if (end == text.c_str() || *end != '\0') {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A field that will not parse records a non-fatal failure and is stored as -1, so the test goes on
// and later checks compare against -1.
StatusFields fieldsOf(const std::string& frame) {
    StatusFields f{};
    for (int k = 0; k < kStatusFields; ++k) {
        const auto value = field(frame, k);
        EXPECT_TRUE(value.has_value()) << "field " << k << " of \"" << frame << "\"";
        f[static_cast<std::size_t>(k)] = value.value_or(-1);
    }
    return f;
}

// One frame as the exchange loops record it: `at` is the simulated millisecond its last character
// arrived.
struct Seen {
    std::int64_t at;
    StatusFields f;
};

// A FADEC on line COM1 and the PC's end of the line, worked by hand.
class FadecModelTest : public ::testing::Test {
protected:
    // The PC end is opened with rThreshold and inputLen both set to one status frame, so frame()
    // can wait for kStatusFrameLength bytes and take them in a single read(); an open that fails
    // stops the test here.
    void SetUp() override {
        line.connectDevice();
        pc->setPortNumber(1);
        SerialSettings settings;  // a status frame at a time, as the FADEC link reads
        settings.rThreshold = kStatusFrameLength;
        settings.inputLen = kStatusFrameLength;
        pc->setSettings(settings);
        ASSERT_TRUE(pc->open()) << pc->lastError();
    }

    // Building the model is what switches the FADEC on and starts its frame timing; calling this
    // again replaces any earlier model, and tests that loop reset the old one first.
    void power(FadecConfig config = {}) {
        model = std::make_unique<FadecModel>(s, devicePort, std::move(config));
    }

    // The next 160 characters, taken the moment the last one arrives.
    std::optional<std::string> frame(std::int64_t limitMs = 1500) {
        // runUntil gives up after limitMs of simulated time; the 1500 ms default spans several 200
        // ms frame intervals.
        if (!s.runUntil([&] { return pc->bytesWaiting() >= kStatusFrameLength; }, limitMs)) {
            return std::nullopt;
        }
        return pc->read();
    }

    // With no frame this records a failure and returns all-zero fields, so a test keeps running
    // instead of stopping.
    StatusFields nextFields() {
        const auto text = frame();
        EXPECT_TRUE(text.has_value()) << "no frame by " << s.now() << " ms";
        return text ? fieldsOf(*text) : StatusFields{};
    }

    void send(const CommandSlots& slots) { pc->write(formatCommandFrame(slots)); }

    // The answer a PC gives to `f`: the echo, with its orders written in.
    static CommandSlots answerTo(const StatusFields& f, const Orders& o) {
        // Echo step: a field outside 0..255 (a -1 from an unparsable field, or a forced 70000)
        // cannot fit a slot byte and is sent as 0.
        CommandSlots c{};
        for (std::size_t k = 0; k < c.size(); ++k) {
            c[k] = static_cast<std::uint8_t>(f[k] >= 0 && f[k] <= 255 ? f[k] : 0);
        }
        c[slot::kBankIndex] = static_cast<std::uint8_t>(o.bank);
        c[slot::kStartStop] = static_cast<std::uint8_t>(o.order);
        // The set-point goes only into answers to phase-5 frames; in any other phase the echoed
        // kPowerPhase5 value stays, as SetPointCountsOnlyInAnswersToPhase5Frames depends on.
        if (f[slot::kPhase] == 5) {
            c[slot::kPowerPhase5] = static_cast<std::uint8_t>(o.power);
        }
        c[slot::kQthRelay] = static_cast<std::uint8_t>(o.qth);
        c[slot::kAlarmRelay] = static_cast<std::uint8_t>(o.alarm);
        c[slot::kLpc] = static_cast<std::uint8_t>(o.request);
        c[slot::kMotorSpeedSet] = static_cast<std::uint8_t>(o.motor);
        c[slot::kFrameMode] = static_cast<std::uint8_t>(o.mode);
        return c;
    }

    // One exchange as the PC runs it: the frame, and 30 ms later the answer.
    StatusFields exchange(const Orders& o = {}) {
        // The returned fields belong to the frame being answered, so the effect of these orders
        // shows only in a later frame.
        const StatusFields f = nextFields();
        s.advance(30);
        send(answerTo(f, o));
        return f;
    }

    // Exchanges until `done` holds for a frame (or `limitMs` pass); every
    // frame seen, in order, with the time its last character arrived.
    std::vector<Seen> exchangeUntil(const Orders& o, std::int64_t limitMs,
                                    const std::function<bool(const StatusFields&)>& done) {
        std::vector<Seen> seen;
        // The loop stops at the first frame `done` accepts or once limitMs has passed, so the last
        // entry is either the matching frame or simply the last one before the limit; callers
        // assert the phase to tell which.
        const std::int64_t until = s.now() + limitMs;
        while (s.now() < until) {
            const StatusFields f = exchange(o);
            // exchange() has already advanced 30 ms past the frame's arrival, so subtracting 30
            // gives the arrival time.
            seen.push_back({s.now() - 30, f});
            if (done(f)) {
                break;
            }
        }
        return seen;
    }

    std::vector<Seen> exchangeFor(const Orders& o, std::int64_t ms) {
        // A predicate that never holds turns exchangeUntil into a fixed-length run of exchanges
        // for the whole `ms`.
        return exchangeUntil(o, ms, [](const StatusFields&) { return false; });
    }

    // Starts the engine and exchanges until it is lit.
    void lightUp(int powerSetPoint = 100) {
        // Order 1 goes in every answer for up to 60 s of simulated time; the set-point rides along
        // but only counts in answers to phase-5 frames.
        const auto seen = exchangeUntil({.order = 1, .power = powerSetPoint}, 60000,
                                        [](const StatusFields& f) { return f[slot::kPhase] == 5; });
        ASSERT_EQ(seen.back().f[slot::kPhase], 5);
        // One further exchange after the first phase-5 frame, so the test goes on only once
        // another answer carrying the set-point has been sent.
        exchange({.order = 1, .power = powerSetPoint});  // the set-point goes out
    }

    // Every byte that reaches the PC within `ms`.
    std::string bytesFor(std::int64_t ms) {
        // Switches the PC end to byte-at-a-time reads (rThreshold 1, inputLen 0) so every byte is
        // collected by the event handler during advance; these settings are not restored, so later
        // reads in the same test use them.
        SerialSettings settings = pc->settings();
        settings.rThreshold = 1;
        settings.inputLen = 0;
        pc->setSettings(settings);
        std::string all;
        pc->setEventHandler([&](int) { all += pc->read(); });
        s.advance(ms);
        // The handler captures the local `all` by reference, so it is removed before `all` goes
        // out of scope.
        pc->setEventHandler({});
        return all;
    }

    // Members initialise in declaration order: the hub needs the scheduler, the line and PC port
    // come from the hub, and the device port comes from the line.
    VirtualScheduler s;
    VirtualSerialHub hub{s};
    VirtualSerialLine& line = hub.line(1);
    std::unique_ptr<SerialPort> pc = hub.createSerialPort();
    DeviceFadecPort devicePort{line.device()};
    // Declared last, so the model is destroyed first, before the port and scheduler it was built
    // on.
    std::unique_ptr<FadecModel> model;
};

// --- Cadence and frame shape ---

TEST_F(FadecModelTest, SendsAFrameEvery200MsWhetherAnsweredOrNot) {
    // Four frames are read unanswered, then four are exchanged; the frame interval holds across
    // both halves.
    power();
    std::vector<std::int64_t> done;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(frame());
        done.push_back(s.now());
    }
    for (int i = 0; i < 4; ++i) {
        exchange();
        done.push_back(s.now() - 30);
    }
    // 160 characters take 83.3 ms at 19200 baud.
    EXPECT_EQ(done.front(), 200 + 84);
    for (std::size_t i = 1; i < done.size(); ++i) {
        EXPECT_EQ(done[i] - done[i - 1], FadecModel::kFrameIntervalMs) << i;
    }
    // Lets the fourth answer finish arriving so the model has counted it.
    s.advance(30);  // the last answer on the wire
    EXPECT_EQ(model->statusFramesSent(), 8u);
    EXPECT_EQ(model->commandFramesReceived(), 4u);
    // The four frames before the first exchange went unanswered.
    EXPECT_EQ(model->framesUnanswered(), 4u);
}

// 32 fields of five characters make the 160 checked here; the configured version 37 must appear in
// kStampVersion.
TEST_F(FadecModelTest, StatusFrameIsThirtyTwoNumbersWithSynchroAndVersion) {
    power({.version = 37});
    const auto text = frame();
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), 160u);
    const StatusFields f = fieldsOf(*text);
    EXPECT_EQ(f[slot::kSynchro], kSynchroReady);
    EXPECT_EQ(f[slot::kStampVersion], 37);
    EXPECT_EQ(f[slot::kPhase], 0);
    EXPECT_EQ(f[slot::kBankIndex], 0);
    EXPECT_EQ(f[slot::kFrameMode], 0);
    // Every field is right-aligned in its five characters.
    for (int k = 0; k < kStatusFields; ++k) {
        // Character 5k+4 is the last one of field k; a blank there would mean the number was not
        // right-aligned.
        EXPECT_NE(text->at(static_cast<std::size_t>(k) * 5 + 4), ' ') << k;
    }
    // Cold and dark: room temperature, sensors fitted, nothing turning.
    EXPECT_NEAR(f[slot::kMatTemp], 22, 1);
    EXPECT_NEAR(f[slot::kShtTemp], 22, 1);
    EXPECT_EQ(f[slot::kLpc], 0);
    EXPECT_EQ(f[slot::kTachoM], 0);
}

// The 50 ms wait covers the answer's time on the wire; equality with a fresh answerTo works
// because building the same answer from the same fields is deterministic.
TEST_F(FadecModelTest, CommandFrameIsKeptAndCounted) {
    power();
    const StatusFields f = exchange({.qth = 1, .motor = 100});
    s.advance(50);
    ASSERT_TRUE(model->lastCommandFrame());
    EXPECT_EQ(*model->lastCommandFrame(), answerTo(f, {.qth = 1, .motor = 100}));
    EXPECT_EQ(model->commandFramesReceived(), 1u);
    EXPECT_EQ(model->bytesDiscarded(), 0u);
}

TEST_F(FadecModelTest, EagerModeSendsTheNextFrameWhenTheAnswerArrives) {
    power({.eager = true});
    std::vector<std::int64_t> done;
    for (int i = 0; i < 4; ++i) {
        exchange();
        done.push_back(s.now() - 30);
    }
    // Frame 83.3 ms, the PC's 30 ms, the answer 17.7 ms on the wire.
    for (std::size_t i = 1; i < done.size(); ++i) {
        EXPECT_NEAR(done[i] - done[i - 1], 83.3 + 30 + 17.7, 2.0) << i;
    }
    // Without an answer it waits for the fallback, then goes on.
    const auto before = s.now();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    // Measured from just after the fourth answer is sent: that answer takes 17.7 ms and the next
    // frame 83.3 ms, ending at 101 ms; that frame goes unanswered, so the following one ends
    // kEagerFallbackMs later, which gives 83.3 + 30 + 17.7 − 30 + kEagerFallbackMs.
    EXPECT_NEAR(s.now() - before, 83.3 + 30 + 17.7 - 30 + FadecModel::kEagerFallbackMs, 2.0);
    EXPECT_EQ(model->framesUnanswered(), 1u);
}

// --- Start, programme steps, stop ---

struct WalkCase {
    // These timings are written into parameters 18, 19 and 20 before power-on, cast to one byte
    // each.
    sp::Timings t;
    // Steps that last long enough to be in a frame, with their phase.
    std::vector<std::pair<int, int>> visible;
};

class StartWalk : public FadecModelTest, public ::testing::WithParamInterface<WalkCase> {};

// Checks that phase 5 is reached at sp::phase5Step within 300 ms of sp::startDurationMs, that the
// step never goes backwards, that every frame echoes order 1 with the activation confirmed, that
// each of steps 1 to 13 is seen in phase 1, and that each listed (step, phase) pair occurs.
TEST_P(StartWalk, StepsAndPhasesLeadToPhase5) {
    const WalkCase& c = GetParam();
    FadecConfig config;
    config.parameters[18] = static_cast<std::uint8_t>(c.t.z1);
    config.parameters[19] = static_cast<std::uint8_t>(c.t.z2);
    config.parameters[20] = static_cast<std::uint8_t>(c.t.z3);
    power(config);
    exchange();
    exchange({.order = 1});
    // The duration is measured from just after the first start answer has gone out.
    const std::int64_t startAt = s.now();
    const auto seen = exchangeUntil({.order = 1}, 60000,
                                    [](const StatusFields& f) { return f[slot::kPhase] == 5; });
    ASSERT_EQ(seen.back().f[slot::kPhase], 5);
    EXPECT_EQ(seen.back().f[slot::kRampStep], sp::phase5Step(c.t));
    EXPECT_NEAR(seen.back().at - startAt, sp::startDurationMs(c.t), 300);

    std::vector<std::pair<int, int>> stepPhase;
    int lastStep = 0;
    for (const Seen& x : seen) {
        const int step = x.f[slot::kRampStep];
        EXPECT_GE(step, lastStep) << "at " << x.at;
        lastStep = step;
        stepPhase.emplace_back(step, x.f[slot::kPhase]);
        EXPECT_EQ(x.f[slot::kStartStop], 1);
        EXPECT_EQ(x.f[slot::kActivationConfirm], 1);
    }
    for (int step = 1; step <= 13; ++step) {
        EXPECT_NE(std::find(stepPhase.begin(), stepPhase.end(), std::pair{step, 1}),
                  stepPhase.end())
            << "step " << step;
    }
    for (const auto& v : c.visible) {
        EXPECT_NE(std::find(stepPhase.begin(), stepPhase.end(), v), stepPhase.end())
            << "step " << v.first << " in phase " << v.second;
    }
}

// With timings {5, 3, 2}, phase 5 comes at step 26, the same step WrittenTimingsDriveTheNextStart
// expects after writing those values into parameters 18 to 20.
INSTANTIATE_TEST_SUITE_P(
    Timings, StartWalk,
    ::testing::Values(
        WalkCase{{50, 20, 15},
                 {{14, 2}, {15, 2}, {64, 3}, {65, 3}, {85, 4}, {86, 4}, {89, 4}, {101, 5}}},
        WalkCase{{5, 3, 2}, {{14, 2}, {15, 2}, {19, 3}, {20, 3}, {23, 4}, {25, 4}, {26, 5}}}));

// Default-constructed timings give a start between 10 s and 30 s.
TEST(StartProgram, DefaultStartTakesSecondsNotMinutes) {
    EXPECT_GT(sp::startDurationMs({}), 10000);
    EXPECT_LT(sp::startDurationMs({}), 30000);
}

// Only frames that fall on the motor test step or on step 13 are checked, each within ±2 of the
// expected tachometer code.
TEST_F(FadecModelTest, MotorAndFansAreUpToSpeedWhenTheirTestStepsCome) {
    power();
    exchange({.order = 1});
    const auto seen = exchangeUntil({.order = 1}, 20000,
                                    [](const StatusFields& f) { return f[slot::kPhase] == 2; });
    for (const Seen& x : seen) {
        if (x.f[slot::kRampStep] == sp::kMotorTestStep) {
            EXPECT_NEAR(x.f[slot::kTachoM], FadecModel::kDefaultMotorCode, 2);
        }
        if (x.f[slot::kRampStep] == 13) {
            EXPECT_NEAR(x.f[slot::kTachoV1], LampPlant::kFanV1Code, 2);
            EXPECT_NEAR(x.f[slot::kTachoV2], LampPlant::kFanV2Code, 2);
        }
    }
}

// With restMs 60000, phase 0 must follow phase 6 within ±500 ms of a minute after the first
// phase-6 frame.
TEST_F(FadecModelTest, StopLeadsToPhase6AndAfterTheRestToPhase0) {
    power({.restMs = 60000});
    lightUp();
    exchange({.order = 2});
    // The frame answered by the first stop order was already on its way, so the stop shows in this
    // next one.
    const StatusFields stopping = exchange({.order = 2});
    EXPECT_EQ(stopping[slot::kPhase], 6);
    EXPECT_EQ(stopping[slot::kStartStop], 2);
    EXPECT_EQ(stopping[slot::kLpc], 0);
    const std::int64_t stoppedAt = s.now();
    const auto seen = exchangeUntil({.order = 2}, 70000,
                                    [](const StatusFields& f) { return f[slot::kPhase] == 0; });
    ASSERT_EQ(seen.back().f[slot::kPhase], 0);
    EXPECT_NEAR(seen.back().at - stoppedAt, 60000, 500);
    // The fans cool the magnetron through the rest, then stop.
    EXPECT_GT(seen[seen.size() - 2].f[slot::kTachoV1], 50);
    // A stop order in phase 0 does nothing; a start order starts again.
    EXPECT_EQ(exchange({.order = 2})[slot::kPhase], 0);
    exchange({.order = 1});
    // Again the start shows one frame late: the first start answer's frame is still phase 0 and
    // this one is phase 1.
    EXPECT_EQ(exchange({.order = 1})[slot::kPhase], 1);
    // Only the orders that changed the phase count, however often repeated.
    EXPECT_EQ(model->startsTaken(), 2u);
    EXPECT_EQ(model->stopsTaken(), 1u);
}

// The stop is sent once phase 3 is seen, and the next frame must show phase 6 with the power slot
// at 0.
TEST_F(FadecModelTest, StopDuringIgnitionAbortsIt) {
    power();
    exchange({.order = 1});
    exchangeUntil({.order = 1}, 30000, [](const StatusFields& f) { return f[slot::kPhase] == 3; });
    exchange({.order = 2});
    const StatusFields f = exchange({.order = 2});
    EXPECT_EQ(f[slot::kPhase], 6);
    EXPECT_EQ(f[slot::kPowerPhase5], 0);
}

// Ninety seconds lit at set-point 130 heats the magnetron to at least kMaxStartMatC; a short 1 s
// rest then leaves it hot for the restart.
TEST_F(FadecModelTest, HotMagnetronCoolsDownBeforeTheNextIgnition) {
    power({.restMs = 1000});
    lightUp(130);
    exchangeFor({.order = 1, .power = 130}, 90000);
    ASSERT_GE(model->readings().mat, sp::kMaxStartMatC);
    exchange({.order = 2});
    exchangeUntil({.order = 2}, 5000, [](const StatusFields& f) { return f[slot::kPhase] == 0; });
    exchange({.order = 1});
    const auto seen = exchangeUntil({.order = 1}, 60000,
                                    [](const StatusFields& f) { return f[slot::kPhase] == 2; });
    ASSERT_EQ(seen.back().f[slot::kPhase], 2);
    int loops = 0;
    // Each move straight from kMatCheckStep to kFanStartStep counts as one pass of the cooling
    // loop, and at least one is required before phase 2.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i - 1].f[slot::kRampStep] == sp::kMatCheckStep &&
            seen[i].f[slot::kRampStep] == sp::kFanStartStep) {
            ++loops;
        }
    }
    EXPECT_GE(loops, 1);
    EXPECT_LT(seen.back().f[slot::kMatTemp], sp::kMaxStartMatC + 1);
}

// --- Power and sensors ---

TEST_F(FadecModelTest, LightFollowsThePowerSetPoint) {
    power();
    lightUp(50);
    exchangeFor({.order = 1, .power = 50}, 3000);
    // This frame was sent before the 120 answer arrived, so it still shows the readings at
    // set-point 50.
    const StatusFields low = exchange({.order = 1, .power = 120});
    exchangeFor({.order = 1, .power = 120}, 3000);
    const StatusFields high = exchange({.order = 1, .power = 120});
    EXPECT_EQ(low[slot::kPowerPhase5], 50);
    EXPECT_EQ(high[slot::kPowerPhase5], 120);
    // Each light reading must rise by more than 10 codes between set-points 50 and 120; the slot
    // name is shown on failure.
    for (const int k : {slot::kLpc, slot::kLfc, slot::kVis, slot::kIr}) {
        EXPECT_GT(high[static_cast<std::size_t>(k)], low[static_cast<std::size_t>(k)] + 10)
            << kSlots[static_cast<std::size_t>(k)].name;
    }
    EXPECT_NEAR(high[slot::kLpc], 192, 3);
    for (const int k : {slot::kShtTemp, slot::kVis, slot::kIr, slot::kRh}) {
        EXPECT_LT(high[static_cast<std::size_t>(k)], 255) << "255 reads as no sensor";
    }
}

TEST_F(FadecModelTest, SetPointCountsOnlyInAnswersToPhase5Frames) {
    power();
    exchange({.order = 1});
    exchangeUntil({.order = 1}, 30000, [](const StatusFields& f) { return f[slot::kPhase] == 3; });
    // A PC that sent its set-point too early would not change the start power.
    StatusFields f = nextFields();
    s.advance(30);
    CommandSlots early = answerTo(f, {.order = 1});
    early[slot::kPowerPhase5] = 120;
    send(early);
    EXPECT_EQ(nextFields()[slot::kPowerPhase5], 50);  // row 23, magnetron start power
}

// Each run builds its own scheduler, line and model, with nobody reading the PC end, and keeps the
// last frame of each of 20 intervals.
TEST_F(FadecModelTest, SameSeedSameFramesOtherSeedOtherNoise) {
    auto run = [](std::uint32_t seed) {
        VirtualScheduler s;
        VirtualSerialHub hub{s};
        VirtualSerialLine& line = hub.line(1);
        line.connectDevice();
        DeviceFadecPort port{line.device()};
        FadecModel model(s, port, {.seed = seed});
        std::vector<std::string> frames;
        for (int i = 0; i < 20; ++i) {
            s.advance(FadecModel::kFrameIntervalMs);
            frames.push_back(model.lastStatusFrame());
        }
        return frames;
    };
    // The same seed must give identical frames and a different seed different ones.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// --- Parameter transfers ---

TEST_F(FadecModelTest, ReadRequestIsAnsweredWithTheParameterTable) {
    power();
    // Answering with bank 2 asks for the parameter table, which comes in the frame after the next
    // one the answer follows.
    exchange({.bank = 2});
    const auto text = frame();
    ASSERT_TRUE(text);
    const StatusFields f = fieldsOf(*text);
    const FadecParameters defaults = defaultFadecParameters();
    // Field 0 marks a parameter frame, and fields 1 to 31 carry the table as stored.
    EXPECT_EQ(f[0], kParameterFrame);
    for (int k = 1; k < 32; ++k) {
        EXPECT_EQ(f[static_cast<std::size_t>(k)], defaults[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(f[18], 50);
    EXPECT_EQ(f[28], 60);
    // Then back to status frames.
    EXPECT_EQ(nextFields()[0], 0);
}

// A table whose slot 0 holds 1 is stored as parameters; values in slots that are orders in a
// command frame must not act as orders.
TEST_F(FadecModelTest, ParameterWriteIsStoredAndIsNoOrder) {
    power();
    exchange();
    CommandSlots table{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        // k + 100 stays within a byte, since k runs only to 31, giving 131 at most.
        table[k] = static_cast<std::uint8_t>(k + 100);
    }
    table[0] = 1;
    table[slot::kStartStop] = 1;  // parameter 2, not a start
    table[slot::kFrameMode] = 4;  // parameter 31, not a request
    table[slot::kLpc] = 2;        // parameter 12, not a reset
    // Sent in place of an answer: wait for a frame, 30 ms, then the table.
    const auto counterBefore = model->counterMinutes(HourCounter::SLamp);
    nextFields();
    s.advance(30);
    send(table);
    const StatusFields after = nextFields();
    EXPECT_EQ(model->parameterWrites(), 1u);
    EXPECT_EQ(after[slot::kPhase], 0);
    EXPECT_EQ(after[slot::kFrameMode], 0);
    EXPECT_EQ(model->counterMinutes(HourCounter::SLamp), counterBefore);
    for (std::size_t k = 1; k < 32; ++k) {
        EXPECT_EQ(model->parameters()[k], table[k]) << k;
    }
    s.advance(30);
    // A bank 2 request then reads the written table back; field 0 of that frame is 2.
    send(answerTo(after, {.bank = 2}));
    const StatusFields readBack = nextFields();
    EXPECT_EQ(readBack[0], 2);
    for (std::size_t k = 1; k < 32; ++k) {
        EXPECT_EQ(readBack[k], table[k]) << k;
    }
}

TEST_F(FadecModelTest, WrittenTimingsDriveTheNextStart) {
    power();
    exchange();
    CommandSlots table{};
    const FadecParameters defaults = defaultFadecParameters();
    // Starting from the defaults means only parameters 18 to 20 differ from a fresh model.
    std::copy(defaults.begin(), defaults.end(), table.begin());
    table[0] = 1;
    table[18] = 5;
    table[19] = 3;
    table[20] = 2;
    nextFields();
    s.advance(30);
    send(table);
    exchange({.order = 1});
    const auto seen = exchangeUntil({.order = 1}, 30000,
                                    [](const StatusFields& f) { return f[slot::kPhase] == 5; });
    EXPECT_EQ(seen.back().f[slot::kRampStep], 26);
}

// --- Hour counters ---

struct CounterBytes {
    int minutes, low, high;
    // Worked example: 62070 minutes are stored as 62070 mod 240 = 150 and 62070 / 240 = 258 in the
    // two bytes; hours = 150 / 60 + 4 × 258 = 2 + 1032 = 1034.
    int hours() const { return minutes / 60 + 4 * (low + 256 * high); }
};

CounterBytes counterAt(const StatusFields& f, HourCounter c) {
    // The counter whose enum value is c takes three fields starting at 13 + 3c.
    const std::size_t first = 13 + 3 * static_cast<std::size_t>(c);
    return {f[first], f[first + 1], f[first + 2]};
}

TEST_F(FadecModelTest, RequestCode5IsAnsweredWithACounterFrame) {
    // The third counter is set to the largest value the three fields can hold: 239 minutes, with
    // 255 in both bytes.
    power({.counterMinutes = {1034 * 60 + 30, 0, 65535 * 240 + 239}});
    // Request 5 with mode 4 asks for a counter frame, which arrives as the next frame.
    const StatusFields normal = exchange({.request = 5, .mode = 4});
    const StatusFields f = nextFields();
    EXPECT_EQ(f[slot::kFrameMode], kCounterFrame);
    EXPECT_EQ(counterAt(f, HourCounter::SLamp).hours(), 1034);
    EXPECT_EQ(counterAt(f, HourCounter::SLamp).minutes, (1034 * 60 + 30) % 240);
    EXPECT_EQ(counterAt(f, HourCounter::HLamp).hours(), 0);
    const CounterBytes m = counterAt(f, HourCounter::Magnetron);
    EXPECT_EQ(m.minutes, 239);
    EXPECT_EQ(m.low, 255);
    EXPECT_EQ(m.high, 255);
    // The rest of the frame is the status as usual.
    EXPECT_EQ(f[slot::kSynchro], kSynchroReady);
    EXPECT_EQ(f[slot::kStampVersion], normal[slot::kStampVersion]);
    EXPECT_EQ(f[slot::kLpc], normal[slot::kLpc]);
}

// Each of codes 2, 3 and 4 zeroes only counter code − 2; the other counters keep start / 60 hours,
// for example 6000 minutes giving 100.
TEST_F(FadecModelTest, ResetCodesClearOneCounterEach) {
    const std::array<std::int64_t, 3> start = {6000, 7000, 8000};
    for (int code = 2; code <= 4; ++code) {
        power({.counterMinutes = start});
        exchange({.request = code, .mode = 4});
        const StatusFields f = nextFields();
        ASSERT_EQ(f[slot::kFrameMode], kCounterFrame) << code;
        for (int c = 0; c < 3; ++c) {
            const int expected = c == code - 2 ? 0 : static_cast<int>(start[c] / 60);
            EXPECT_EQ(counterAt(f, static_cast<HourCounter>(c)).hours(), expected)
                << "code " << code << " counter " << c;
        }
        // The old model is dropped, and the 500 ms wait and read clear out any bytes still on the
        // line, so the next iteration starts from a fresh model and an empty buffer.
        model.reset();
        s.advance(500);
        pc->read();
    }
}

// Ten minutes lit with qth 1 must add about ten minutes to each counter; the five minutes after
// the stop must add nothing to the SLamp counter.
TEST_F(FadecModelTest, CountersCountWhileLampAndMagnetronAreOn) {
    power({.counterMinutes = {0, 0, 0}});
    lightUp();
    const auto sBefore = model->counterMinutes(HourCounter::SLamp);
    const auto mBefore = model->counterMinutes(HourCounter::Magnetron);
    exchangeFor({.order = 1, .power = 100, .qth = 1}, std::int64_t{10} * 60000);
    EXPECT_NEAR(model->counterMinutes(HourCounter::SLamp) - sBefore, 10, 1);
    EXPECT_NEAR(model->counterMinutes(HourCounter::Magnetron) - mBefore, 10, 1);
    EXPECT_NEAR(model->counterMinutes(HourCounter::HLamp), 10, 1);
    exchange({.order = 2});
    exchangeFor({.order = 2}, std::int64_t{5} * 60000);
    EXPECT_NEAR(model->counterMinutes(HourCounter::SLamp) - sBefore, 10, 1);
}

// Request 1 with mode 4 freezes the power at 60, and the counter frame acknowledges it; later
// set-points of 110 are ignored until request 0 with mode 4 releases the freeze.
TEST_F(FadecModelTest, FreezeHoldsThePowerUntilReleased) {
    power();
    lightUp(60);
    exchange({.order = 1, .power = 60, .request = 1, .mode = 4});
    EXPECT_EQ(nextFields()[slot::kFrameMode], kCounterFrame);  // acknowledged
    s.advance(30);
    exchangeFor({.order = 1, .power = 110}, 1000);
    EXPECT_TRUE(model->frozen());
    EXPECT_EQ(model->powerLevel(), 60);
    exchange({.order = 1, .power = 110, .request = 0, .mode = 4});
    exchangeFor({.order = 1, .power = 110}, 1000);
    EXPECT_FALSE(model->frozen());
    EXPECT_EQ(model->powerLevel(), 110);
}

// --- Hardware tests and relays ---

TEST_F(FadecModelTest, HardwareTestRunsMotorAndFansInPhase0) {
    // Each mode runs for 8 s of simulated time with motor 100 ordered in phase 0, long enough to
    // spin up or down: mode 2 runs the motor only, 3 the fans only, 1 both, and 0 neither.
    struct Case {
        int mode;
        bool motor, fans;
    };
    power();
    for (const Case c :
         {Case{2, true, false}, Case{3, false, true}, Case{1, true, true}, Case{0, false, false}}) {
        exchangeFor({.motor = 100, .mode = c.mode}, 8000);
        const StatusFields f = exchange({.motor = 100, .mode = c.mode});
        EXPECT_EQ(f[slot::kTachoM] > 90, c.motor) << c.mode;
        EXPECT_EQ(f[slot::kTachoM] < 3, !c.motor) << c.mode;
        EXPECT_EQ(f[slot::kTachoV1] > 90, c.fans) << c.mode;
        EXPECT_EQ(f[slot::kTachoV2] < 3, !c.fans) << c.mode;
        EXPECT_EQ(f[slot::kFrameMode], c.mode) << c.mode;
    }
}

// The first exchange sends the relays and the second reads them: state 1 with qth alone, 2
// whenever the alarm is set, and 0 with both off.
TEST_F(FadecModelTest, RelaysFollowSlots6And8) {
    power();
    struct Case {
        int qth, alarm, state;
    };
    for (const Case c : {Case{1, 0, 1}, Case{1, 1, 2}, Case{0, 1, 2}, Case{0, 0, 0}}) {
        exchange({.qth = c.qth, .alarm = c.alarm});
        const StatusFields f = exchange({.qth = c.qth, .alarm = c.alarm});
        EXPECT_EQ(f[slot::kQthRelay], c.qth);
        EXPECT_EQ(f[slot::kAlarmRelay], c.alarm);
        EXPECT_EQ(f[slot::kQthIrState], c.state);
    }
}

// --- Faults ---

TEST_F(FadecModelTest, SilentSendsNothingUntilResumed) {
    // A silent model sends no bytes for 2 s; once resumed, one whole frame arrives within a frame
    // interval plus 100 ms.
    power();
    ASSERT_TRUE(frame());
    model->setSilent(true);
    EXPECT_EQ(bytesFor(2000), "");
    model->setSilent(false);
    EXPECT_EQ(bytesFor(FadecModel::kFrameIntervalMs + 100).size(), 160u);
}

TEST_F(FadecModelTest, FieldFaultsChangeOnlyTheirFields) {
    power();
    const std::string clean = *frame();
    // Garbling field 12 puts non-numeric text at characters 60 to 64, forcing field 10 writes all
    // five characters at 50, and forcing field 3 writes its value right-aligned at 15.
    model->setUnsynchronised(true);
    model->garble(12);
    model->force(10, 70000);
    model->force(3, -12);
    model->setErrorCode(7);
    const std::string faulty = *frame();
    ASSERT_EQ(faulty.size(), 160u);
    EXPECT_EQ(field(faulty, slot::kSynchro), 0);
    EXPECT_EQ(faulty.substr(60, 5), "?#x!*");
    EXPECT_FALSE(field(faulty, 12));
    EXPECT_EQ(faulty.substr(50, 5), "70000");
    EXPECT_EQ(faulty.substr(15, 5), "  -12");
    EXPECT_EQ(field(faulty, slot::kErrorCode), 7);
    // Characters 130 to 134 hold the version, which none of these faults touch.
    EXPECT_EQ(faulty.substr(130, 5), clean.substr(130, 5));  // the version

    model->release(10);
    model->ungarble(12);
    model->setUnsynchronised(false);
    const std::string healed = *frame();
    EXPECT_TRUE(field(healed, 12));
    EXPECT_NEAR(*field(healed, 10), 22, 1);
    EXPECT_EQ(field(healed, slot::kSynchro), kSynchroReady);
    // Releasing field 10 leaves field 3 forced; only clearFaults removes every fault, the error
    // code included.
    EXPECT_EQ(healed.substr(15, 5), "  -12");  // still forced
    model->clearFaults();
    EXPECT_EQ(field(*frame(), slot::kErrorCode), 0);
}

// Forced values override the parameter table as well as status fields.
TEST_F(FadecModelTest, ForcedFieldWinsInEveryFrameKind) {
    power();
    model->force(30, 123);
    model->force(5, 9);
    exchange({.bank = 2});
    const StatusFields params = nextFields();
    EXPECT_EQ(params[0], kParameterFrame);
    EXPECT_EQ(params[30], 123);
    EXPECT_EQ(params[5], 9);
}

TEST_F(FadecModelTest, SplitFramesArriveInTwoPiecesWithAPause) {
    power();
    ASSERT_TRUE(frame());
    // From here on, each frame sends its first 100 characters, pauses 50 ms, then sends the rest.
    model->splitFrames(100, 50);
    std::vector<std::pair<std::int64_t, std::size_t>> arrivals;  // (ms, bytes so far)
    SerialSettings settings = pc->settings();
    settings.rThreshold = 1;
    settings.inputLen = 0;
    pc->setSettings(settings);
    std::size_t total = 0;
    pc->setEventHandler([&](int) {
        total += pc->read().size();
        arrivals.emplace_back(s.now(), total);
    });
    s.advance(300);
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.back().second, 160u);
    std::int64_t longestGap = 0;
    std::size_t bytesBeforeGap = 0;
    // The longest gap between byte events must follow the 100th byte and last 50 to 52 ms.
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const std::int64_t gap = arrivals[i].first - arrivals[i - 1].first;
        if (gap > longestGap) {
            longestGap = gap;
            bytesBeforeGap = arrivals[i - 1].second;
        }
    }
    EXPECT_EQ(bytesBeforeGap, 100u);
    EXPECT_GE(longestGap, 50);
    EXPECT_LE(longestGap, 52);
}

// The dropped or inserted characters change only the next frame's length (160 − 3, or 160 + 2);
// the frame after it is whole, so the bytes collected in 400 ms total that length plus 160.
TEST_F(FadecModelTest, LostAndExtraCharactersHitOnlyTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(FadecModel&)> fault;
        std::size_t length;
    };
    const Case cases[] = {
        {"lost", [](FadecModel& m) { m.dropCharacters(3, 10); }, 157},
        {"extra", [](FadecModel& m) { m.insertCharacters("xy", 0); }, 162},
    };
    for (const Case& c : cases) {
        power();
        s.advance(250);
        pc->read();
        c.fault(*model);
        const std::string two = bytesFor(400);
        EXPECT_EQ(two.size(), c.length + 160) << c.what;
        EXPECT_EQ(model->lastStatusFrame().size(), 160u) << c.what;
        model.reset();
        s.advance(200);
        pc->read();
    }
}

// --- The receiving side ---

TEST_F(FadecModelTest, CommandFramesAreFoundInWhateverPiecesTheyCome) {
    // Five bytes of noise come first, then the frame in two pieces 10 ms apart; the noise is
    // discarded and the frame still counts and starts the engine.
    power();
    const StatusFields f = nextFields();
    CommandSlots c = answerTo(f, {.order = 1});
    // CR and LF placed inside the slots must be read as data, not as the end of the frame.
    c[20] = '\r';  // CR LF inside the slots is data
    c[21] = '\n';
    const std::string bytes = formatCommandFrame(c);
    pc->write("\x13junk" + bytes.substr(0, 10));  // noise first, then a fragment
    s.advance(10);
    pc->write(bytes.substr(10));
    s.advance(40);
    EXPECT_EQ(model->commandFramesReceived(), 1u);
    EXPECT_EQ(model->lastCommandFrame(), c);
    EXPECT_EQ(model->bytesDiscarded(), 5u);
    EXPECT_EQ(model->phase(), 1);
}

// A 20-byte fragment followed by a gap of kReceiveGapMs is thrown away, so all 20 bytes count as
// discarded and only the whole frame sent afterwards is received.
TEST_F(FadecModelTest, AFragmentFollowedByAPauseIsDropped) {
    power();
    const StatusFields f = nextFields();
    const std::string bytes = formatCommandFrame(answerTo(f, {.order = 1}));
    pc->write(bytes.substr(0, 20));
    s.advance(20 + FadecModel::kReceiveGapMs);
    pc->write(bytes);
    s.advance(40);
    EXPECT_EQ(model->commandFramesReceived(), 1u);
    EXPECT_EQ(model->bytesDiscarded(), 20u);
}

// Frames nobody could hear (the PC end not open when they went out, or
// closed since) are lost, not left unanswered.
TEST(FadecModelListening, OnlyFramesThePcCouldHearCountAsUnanswered) {
    // The model asks listening() on the port before counting frames; here it simply follows
    // `open`.
    struct SwitchedPort : FadecPort {
        void write(std::string_view) override {}
        void setReceiver(std::function<void(std::string_view)>) override {}
        bool listening() const override { return open; }
        bool open = false;
    };
    VirtualScheduler s;
    SwitchedPort port;
    FadecModel model(s, port, FadecConfig{});
    // Frames sent while the PC end is closed are not counted as unanswered.
    s.advance(3 * FadecModel::kFrameIntervalMs);  // before the PC opened its end
    EXPECT_EQ(model.framesUnanswered(), 0u);
    port.open = true;
    s.advance(FadecModel::kFrameIntervalMs);  // the first frame it could hear
    // Three intervals pass after opening, yet only two frames count as unanswered.
    s.advance(2 * FadecModel::kFrameIntervalMs);
    EXPECT_EQ(model.framesUnanswered(), 2u);
    port.open = false;  // the PC quit with a frame on its way
    // The frame in flight when the PC end closes is not counted, so the total stays at 2.
    s.advance(2 * FadecModel::kFrameIntervalMs);
    EXPECT_EQ(model.framesUnanswered(), 2u);
}

}  // namespace
}  // namespace lec::sim

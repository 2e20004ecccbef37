/*
 * Checks the fault command language and its effect on a FadecModel. parse reads a line into a
 * Parsed variant holding a Command, a refusal reason string, or Empty for a blank line.
 * parseOption reads the colon-separated start-up form, and apply hands a parsed Command to a
 * model. The FaultApplyTest fixture then watches the status frames that follow to see each fault
 * appear and go away.
 */
#include "simulator/fault_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "core/frame_codec.h"
#include "platform/virtual/virtual_scheduler.h"

namespace lec::sim::fault_commands {
namespace {

// The engine count given to parse and parseOption; the "engine must be 1..6" refusals follow from
// it.
constexpr int kEngines = 6;

// Fields a line does not set stay 0 or empty. Arguments map to slots as follows: garble and force
// FIELD go to field; force VALUE, error CODE, split FIRST and drop COUNT go to value; split PAUSE
// and drop or insert AT go to extra; garble and insert TEXT go to text.
Command cmd(int engine, Fault fault, bool on, int field = 0, int value = 0, int extra = 0,
            std::string text = {}) {
    return Command{engine, fault, on, field, value, extra, std::move(text)};
}

TEST(FaultCommandsTest, LinesThatAreCommands) {
    struct Case {
        const char* line;
        Command expected;
    };
    // Leading blanks, tabs and a trailing CR LF are accepted, and "off" lines keep only the field,
    // so "3 garble 12 ab off" equals "3 garble 12 off"; clear, unplug and plug carry on = false.
    const Case cases[] = {
        {"2 silent on", cmd(2, Fault::Silent, true)},
        {"  2\tsilent   off \r\n", cmd(2, Fault::Silent, false)},
        {"6 unsync on", cmd(6, Fault::Unsync, true)},
        {"3 garble 12 on", cmd(3, Fault::Garble, true, 12)},
        {"3 garble 31 ab%& on", cmd(3, Fault::Garble, true, 31, 0, 0, "ab%&")},
        {"3 garble 12 off", cmd(3, Fault::Garble, false, 12)},
        {"3 garble 12 ab off", cmd(3, Fault::Garble, false, 12)},
        {"1 force 27 300 on", cmd(1, Fault::Force, true, 27, 300)},
        {"1 force 0 -4 on", cmd(1, Fault::Force, true, 0, -4)},
        {"1 force 27 off", cmd(1, Fault::Force, false, 27)},
        {"1 force 27 300 off", cmd(1, Fault::Force, false, 27)},
        {"4 error 17 on", cmd(4, Fault::Error, true, 0, 17)},
        {"4 error off", cmd(4, Fault::Error, false)},
        {"4 error 17 off", cmd(4, Fault::Error, false)},
        {"5 split 20 40 on", cmd(5, Fault::Split, true, 0, 20, 40)},
        {"5 split 20 0 on", cmd(5, Fault::Split, true, 0, 20, 0)},
        {"5 split off", cmd(5, Fault::Split, false)},
        {"6 drop 3 on", cmd(6, Fault::Drop, true, 0, 3)},
        {"6 drop 3 150 on", cmd(6, Fault::Drop, true, 0, 3, 150)},
        {"6 drop off", cmd(6, Fault::Drop, false)},
        {"6 insert XY on", cmd(6, Fault::Insert, true, 0, 0, 0, "XY")},
        {"6 insert 12 80 on", cmd(6, Fault::Insert, true, 0, 0, 80, "12")},
        {"6 insert off", cmd(6, Fault::Insert, false)},
        {"1 clear", cmd(1, Fault::Clear, false)},
        {"3 unplug", cmd(3, Fault::Unplug, false)},
        {"3 plug", cmd(3, Fault::Plug, false)},
    };
    for (const auto& c : cases) {
        // When parse refuses a line, the assertion message shows its reason.
        const Parsed parsed = parse(c.line, kEngines);
        ASSERT_TRUE(std::holds_alternative<Command>(parsed))
            << c.line << ": "
            << (std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed)
                                                            : std::string("empty"));
        EXPECT_EQ(std::get<Command>(parsed), c.expected) << c.line;
    }
}

TEST(FaultCommandsTest, LinesRefusedWithTheirReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Reasons are compared word for word: a malformed number like "1x" and the eleven-digit force
    // value both get "is not a whole number", while the wrong argument count gets that fault's
    // usage line.
    const Case cases[] = {
        {"7 silent on", "engine must be 1..6"},
        {"0 silent on", "engine must be 1..6"},
        {"x silent on", "engine must be 1..6"},
        {"2", "a fault must follow the engine"},
        {"2 smoke on", "unknown fault 'smoke'"},
        {"2 silent", "usage: ENGINE silent on|off"},
        {"2 silent yes", "usage: ENGINE silent on|off"},
        {"2 silent 1 on", "usage: ENGINE silent on|off"},
        {"2 clear on", "usage: ENGINE clear"},
        {"3 unplug now", "usage: ENGINE unplug"},
        {"3 garble on", "usage: ENGINE garble FIELD [TEXT] on|off"},
        {"3 garble 32 on", "garble: field must be 0..31"},
        {"3 garble -1 on", "garble: field must be 0..31"},
        {"3 garble 1x on", "garble: '1x' is not a whole number"},
        {"1 force 27 on", "usage: ENGINE force FIELD VALUE on|off"},
        {"1 force 27 99999999999 on", "force: '99999999999' is not a whole number"},
        {"1 force off", "usage: ENGINE force FIELD VALUE on|off"},
        {"4 error -1 on", "error: code must not be negative"},
        {"4 error on", "usage: ENGINE error CODE on|off"},
        {"5 split 20 on", "usage: ENGINE split FIRST PAUSE-MS on|off"},
        {"5 split 0 40 on", "split: count must be 1 or more"},
        {"5 split 20 -1 on", "split: pause must not be negative"},
        {"6 drop 0 on", "drop: count must be 1 or more"},
        {"6 drop 3 -2 on", "drop: position must not be negative"},
        {"6 insert on", "usage: ENGINE insert TEXT [AT] on|off"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.line, kEngines);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.line;
        EXPECT_EQ(std::get<std::string>(parsed), c.reason) << c.line;
    }
    // A blank or whitespace-only line gives Empty, not a refusal.
    EXPECT_TRUE(std::holds_alternative<Empty>(parse("", kEngines)));
    EXPECT_TRUE(std::holds_alternative<Empty>(parse(" \t\r\n", kEngines)));
}

TEST(FaultCommandsTest, OptionsAreLinesSwitchedOnAtStart) {
    // Options have the form ENGINE:FAULT[:ARGS] with no on/off and come back switched on (clear as
    // on = false); an explicit on or off, unplug, plug, an empty option, a bad engine or a missing
    // value are refused.
    EXPECT_EQ(std::get<Command>(parseOption("2:silent", kEngines)), cmd(2, Fault::Silent, true));
    EXPECT_EQ(std::get<Command>(parseOption("1:force:27:300", kEngines)),
              cmd(1, Fault::Force, true, 27, 300));
    EXPECT_EQ(std::get<Command>(parseOption("5:split:20:40", kEngines)),
              cmd(5, Fault::Split, true, 0, 20, 40));
    EXPECT_EQ(std::get<Command>(parseOption("3:clear", kEngines)), cmd(3, Fault::Clear, false));
    for (const char* refused :
         {"2:silent:on", "2:silent:off", "3:unplug", "3:plug", "", "9:silent", "2:force:27"}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parseOption(refused, kEngines))) << refused;
    }
}

std::string field(const std::string& frame, int k) {
    // Field k of a frame, kStatusFieldWidth characters wide, returned as text so garbled or padded
    // content can be compared exactly.
    return frame.substr(static_cast<std::size_t>(k) * kStatusFieldWidth, kStatusFieldWidth);
}

// Each fault, switched on, changes the frames the board sends; switched off
// (or once sent, for the one-frame faults) the frames are whole again.
class FaultApplyTest : public ::testing::Test {
protected:
    // A port that ignores writes and never delivers anything, so the model runs with no PC
    // answering.
    struct NullPort : FadecPort {
        void write(std::string_view) override {}
        void setReceiver(std::function<void(std::string_view)>) override {}
    };

    void run(const char* line) {
        const Parsed parsed = parse(line, kEngines);
        ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << line;
        apply(std::get<Command>(parsed), model);
    }
    // Waits up to 1000 ms for one more frame; if none comes (a silent model), this returns the
    // previous frame unchanged.
    std::string nextFrame() {
        const auto before = model.statusFramesSent();
        s.runUntil([&] { return model.statusFramesSent() > before; }, 1000);
        return model.lastStatusFrame();
    }
    VirtualScheduler s;
    NullPort port;
    // Declared after the scheduler and the port, so both exist when the model is built.
    FadecModel model{s, port};
};

// For each case: the frame before is whole, the next two frames show the fault, and the frame
// after it is switched off (or cleared) is whole again and the same length.
TEST_F(FaultApplyTest, EachFaultShowsInTheFramesUntilSwitchedOff) {
    struct Case {
        const char* on;
        const char* off;
        std::function<bool(const std::string&)> faulty;
    };
    const Case cases[] = {
        {"1 garble 12 on", "1 garble 12 off",
         [](const std::string& f) { return field(f, 12) == "?#x!*"; }},
        {"1 garble 3 AB on", "1 garble 3 off",
         [](const std::string& f) { return field(f, 3) == "   AB"; }},
        {"1 force 27 300 on", "1 force 27 off",
         [](const std::string& f) { return field(f, 27) == "  300"; }},
        {"1 error 17 on", "1 error off",
         [](const std::string& f) { return field(f, 9) == "   17"; }},
        {"1 unsync on", "1 unsync off",
         [](const std::string& f) { return field(f, 30) == "    0"; }},
        {"1 force 27 300 on", "1 clear",
         [](const std::string& f) { return field(f, 27) == "  300"; }},
    };
    // The first frame is taken and discarded, so each case starts just after a frame boundary.
    nextFrame();
    for (const auto& c : cases) {
        const std::string whole = nextFrame();
        EXPECT_FALSE(c.faulty(whole)) << c.on << ": before";
        run(c.on);
        EXPECT_TRUE(c.faulty(nextFrame())) << c.on;
        EXPECT_TRUE(c.faulty(nextFrame())) << c.on << ": second frame";
        run(c.off);
        const std::string after = nextFrame();
        EXPECT_FALSE(c.faulty(after)) << c.off;
        EXPECT_EQ(after.size(), whole.size()) << c.off;
    }
}

// While silent, no frame is counted in 1 s; drop and insert each change only the next frame: 3
// characters shorter, or "XYZ" at characters 10 to 12.
TEST_F(FaultApplyTest, SilenceStopsTheFramesAndDropAndInsertTouchOneFrame) {
    nextFrame();
    run("1 silent on");
    const auto sent = model.statusFramesSent();
    s.advance(1000);
    EXPECT_EQ(model.statusFramesSent(), sent);
    run("1 silent off");
    EXPECT_EQ(nextFrame().size(), std::size_t{kStatusFrameLength});

    run("1 drop 3 on");
    EXPECT_EQ(nextFrame().size(), std::size_t{kStatusFrameLength} - 3);
    EXPECT_EQ(nextFrame().size(), std::size_t{kStatusFrameLength});
    run("1 insert XYZ 10 on");
    const std::string longer = nextFrame();
    EXPECT_EQ(longer.substr(10, 3), "XYZ");
    EXPECT_EQ(nextFrame().size(), std::size_t{kStatusFrameLength});

    // Armed and disarmed before the next frame: nothing happens.
    run("1 drop 3 on");
    run("1 drop off");
    run("1 insert XYZ on");
    run("1 insert off");
    EXPECT_EQ(nextFrame().size(), std::size_t{kStatusFrameLength});
}

}  // namespace
}  // namespace lec::sim::fault_commands

#include <gtest/gtest.h>

#include <string>

#include "core/protocol.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

// One character too many or too few on the line shifts the port's cut of
// every later frame: the link must find the frames again by itself, without
// an operator reopening the port, and a lit engine stays lit meanwhile.
TEST(LineResync, AFrameLongerOrShorterThan160CharactersLosesTheLinkForAMomentOnly) {
    struct Case {
        const char* why;
        int drop;
        std::string extra;
        int at;
    };
    const Case cases[] = {
        {"three extra characters inside", 0, "x#1", 106},
        {"one extra character in front", 0, "7", 0},
        {"two characters lost", 2, "", 40},
        {"one character lost at the end", 1, "", 159},
        {"one character lost in field 25", 1, "", 125},
        {"a whole field's worth lost", 5, "", 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EngineFixture f({1, 2});
        f.startLit(1);
        f.run(1000);
        if (c.drop > 0) {
            f.fadec(1).dropCharacters(c.drop, c.at);
        } else {
            f.fadec(1).insertCharacters(c.extra, c.at);
        }
        // A short frame is dropped in the pause behind it: no frame is ever
        // read across its end, so none reads without 123 (a frame lengthened
        // is cut before its end and read once so).
        int readWithout123 = 0;
        f.runUntil([&] { return readWithout123 += f.le(1).LeSynchro != kSynchroReady, false; },
                   2000);
        EXPECT_EQ(readWithout123 > 0, c.drop == 0);
        const auto unanswered = f.fadec(1).framesUnanswered();
        const auto unansweredOther = f.fadec(2).framesUnanswered();
        const auto answers = f.fadec(1).commandFramesReceived();
        // Each frame answered once, 30 ms after it is in (not a frame late).
        int late = 0;
        f.fadec(1).setCommandWatch([&](const sim::FadecModel::CommandTaken& t) {
            late += t.answer && t.sinceFrameMs == 132 ? 0 : 1;
        });
        f.run(20000);
        EXPECT_EQ(late, 0);
        EXPECT_EQ(f.fadec(1).framesUnanswered(), unanswered);
        EXPECT_GE(f.fadec(1).commandFramesReceived() - answers, 95u);
        EXPECT_EQ(f.le(1).LeSynchro, kSynchroReady);
        EXPECT_EQ(f.fadec(1).phase(), kPhaseLit);
        EXPECT_EQ(f.fadec(2).framesUnanswered(), unansweredOther) << "the other line is left alone";
    }
}

// A frame that stops in its middle for longer than the pause watch waits
// (the FADEC held up, a USB adapter late) is still read whole: the watch
// expects a frame that has begun to take its time on the line.
TEST(LineResync, AFrameHeldUpInItsMiddleIsReadWhole) {
    for (const int gapMs : {20, 49, 60}) {
        SCOPED_TRACE(gapMs);
        EngineFixture f({1});
        f.startLit(1);
        f.run(1000);
        f.fadec(1).splitFrames(84, gapMs);
        const auto unanswered = f.fadec(1).framesUnanswered();
        f.run(5000);
        EXPECT_EQ(f.fadec(1).framesUnanswered(), unanswered);
        EXPECT_EQ(f.le(1).LeSynchro, kSynchroReady);
    }
}

// The watch for the pause wakes only when a line gives it a reason: while six
// FADECs send their frames whole, it never ticks.
TEST(LineResync, ThePauseWatchSleepsWhileTheFramesComeWhole) {
    EngineFixture f;
    const auto ticks = [&] { return f.rig.scheduler.ticksOf("PortAlign"); };
    const auto before = ticks();
    f.run(5000);
    EXPECT_EQ(ticks(), before);
    f.fadec(3).dropCharacters(1, 80);
    f.run(1000);
    EXPECT_GT(ticks(), before) << "a short frame wakes it";
}

}  // namespace
}  // namespace lec::test

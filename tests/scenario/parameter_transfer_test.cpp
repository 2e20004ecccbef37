#include <gtest/gtest.h>

#include <string>

#include "operation/parameter_read.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

const char* const kConfirmation = "OKTransfert.Label1";

// The parameter window opened on LE n, selected on the main window.
void openParameterWindow(EngineFixture& f, int n) {
    f.rig.click("Log.Label26(" + std::to_string(n - 1) + ")");
    f.rig.click("Log.mnuFadecParameters");
    f.run(300);  // the buttons follow the selection on the next tick
    ASSERT_EQ(f.control("FadecParameters.Label64").caption, "Selected LE : " + std::to_string(n));
}

std::string windowValue(EngineFixture& f, int row) {
    return f.control("FadecParameters.Label59(" + std::to_string(32 + row) + ")").caption;
}

// "Read Settings" or "Write Settings" of the parameter window (on LE-3) and
// the read of LE-2's start from its button, in either order: whichever is
// asked second waits for the first to end, and each reaches its own engine.
TEST(ParameterTransfers, AWindowTransferAndAStartsReadWaitForEachOther) {
    struct Case {
        const char* button;
        bool windowFirst;
    };
    const Case cases[] = {
        {"ReadConfig", true},
        {"ReadConfig", false},
        {"WriteConfig", true},
        {"WriteConfig", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.windowFirst ? " before" : " after") + " the start");
        EngineFixture f({2, 3});
        // Row 28 of each FADEC's table tells whose table it is.
        f.fadec(2).force(28, 66);
        f.fadec(3).force(28, 77);
        f.control(f.button(2)).visible = true;
        openParameterWindow(f, 3);
        const bool read = std::string(c.button) == "ReadConfig";
        const std::string windowButton = std::string("FadecParameters.") + c.button;
        if (c.windowFirst) {
            f.rig.click(windowButton);
            f.rig.click(f.button(2));
        } else {
            f.rig.click(f.button(2));
            f.rig.click(windowButton);
        }

        // What the window showed while LE-3's table was being confirmed.
        std::string shownForLe3;
        f.runUntil(
            [&] {
                if (f.rig.form("OKTransfert").visible &&
                    f.control(kConfirmation).caption ==
                        "Reading the settings on LE3 went well ! ") {
                    shownForLe3 = windowValue(f, 28);
                }
                return false;
            },
            8000);

        EXPECT_EQ(f.le(2).LeCommand, 1) << "LE-2 started";
        EXPECT_EQ(f.readRequestsTo(2), 1);
        EXPECT_EQ(f.fadec(2).parameterWrites(), 0u);
        if (read) {
            EXPECT_EQ(f.readRequestsTo(3), 1);
            EXPECT_EQ(shownForLe3, "77");
        } else {
            EXPECT_EQ(f.readRequestsTo(3), 0);
            EXPECT_EQ(f.fadec(3).parameterWrites(), 1u);
        }
        EXPECT_EQ(f.rig.dialogs.history().size(), 0u) << "no transfer went unanswered";
    }
}

// A request rides with the engine it was asked for, even when another engine
// is selected before its frame goes out.
TEST(ParameterTransfers, ARequestNotYetSentIsNotCarriedToTheEngineSelectedAfterIt) {
    {
        SCOPED_TRACE("a start's read");
        EngineFixture f({2, 3});
        f.clickStart(2);
        ASSERT_EQ(f.channels().TransferState, 2);
        f.rig.click("Log.Label26(2)");
        EXPECT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == 1; }, 5000)) << "LE-2 started";
        EXPECT_EQ(f.readRequestsTo(2), 1);
        EXPECT_EQ(f.readRequestsTo(3), 0);
    }
    {
        // Selecting LE-4 empties the window: its zeros must reach no FADEC.
        // Pressed twice, so that a second write waits behind the first.
        SCOPED_TRACE("the window's writes");
        EngineFixture f({3, 4});
        openParameterWindow(f, 3);
        f.rig.click("FadecParameters.ParamDefault");
        f.rig.click("FadecParameters.WriteConfig");
        f.rig.click("FadecParameters.WriteConfig");
        ASSERT_EQ(f.channels().TransferState, 1);
        f.rig.click("Log.Label26(3)");
        EXPECT_EQ(f.channels().SelectedLe, 4);
        f.run(3000);
        EXPECT_EQ(f.fadec(3).parameterWrites(), 0u);
        EXPECT_EQ(f.fadec(4).parameterWrites(), 0u);
        EXPECT_EQ(f.channels().TransferState, 0);
        EXPECT_FALSE(f.rig.form("OKTransfert").visible);
    }
}

// A window's transfer that does not end is given up like a start's read: the
// user is told, and the transfers waiting behind it go on.
TEST(ParameterTransfers, AWindowTransferWithoutAnEndIsGivenUpAndFreesTheLine) {
    struct Case {
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {"ReadConfig", "LE1  No answer to the settings read"},
        {"WriteConfig", "LE1  No answer to the settings write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EngineFixture f({1, 2});
        f.control(f.button(2)).visible = true;
        openParameterWindow(f, 1);
        f.fadec(1).setSilent(true);
        f.run(300);  // the answer to its last frame has gone out
        f.rig.click(std::string("FadecParameters.") + c.button);
        f.rig.click(f.button(2));
        f.run(ParameterRead::kLimitMs - 100);
        EXPECT_EQ(f.readRequestsTo(2), 0) << "LE-2's read waits its turn";
        f.run(200);
        ASSERT_NE(f.newestBox(), nullptr);
        EXPECT_EQ(f.newestBox()->title, " Warning!");
        EXPECT_EQ(f.newestBox()->text, c.message);
        EXPECT_EQ(f.records(c.message), 1);
        f.rig.answer(BoxButton::Ok);
        ASSERT_TRUE(f.runUntil([&] { return f.le(2).LeCommand == 1; }, 5000)) << "LE-2 started";
        f.fadec(1).setSilent(false);
        f.run(1000);
        EXPECT_EQ(f.readRequestsTo(1) + static_cast<int>(f.fadec(1).parameterWrites()), 0)
            << "nothing left behind for LE-1";
    }
}

}  // namespace
}  // namespace lec::test

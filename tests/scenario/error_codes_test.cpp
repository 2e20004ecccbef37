/*
 * Checks how FADEC error codes reach the user. EcrireCodeErreur(code, zero-based engine index)
 * adds a line to the Log.List4 list and a record to Histo.txt, and does so at most once per code
 * and engine until that engine's flags are reset. The fixture starts the program at a fixed clock
 * with all six simulated FADECs reporting phase 5, so every code is written for a running engine;
 * le1Reports moves LE-1 to another phase. The last two tests check the code table window opened
 * from the menu and the fixed text table, which the program copies into its error texts only when
 * it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "records/error_codes.h"
#include "simulator/demo_cabinet.h"
#include "support/rig.h"

namespace lec::test {
namespace {

using Lines = std::vector<std::string>;

// A started program whose six engines are all running: their FADECs report
// phase 5 from 09:30:00 on.
class ErrorCodesTest : public ::testing::Test {
protected:
    ErrorCodesTest() {
        for (int n = 1; n <= kLeCount; ++n) {
            // Each FADEC is set to report phase 5 before the ports connect, so the first frames
            // the program reads already show every engine running.
            cabinet_.fadec(n).force(1, 5);
        }
        EXPECT_TRUE(rig_.connect({1, 2, 3, 4, 5, 6}));
        // The Histo.txt timestamps the tests expect rely on this wait ending within the same
        // simulated second.
        EXPECT_TRUE(rig_.runUntil(
            [&] {
                for (int i = 0; i < kLeCount; ++i) {
                    if (channels().le[at(i)].LePhase != 5) {
                        return false;
                    }
                }
                return true;
            },
            1000));
    }
    // LE-1's FADEC reports `phase`.
    void le1Reports(int phase) {
        cabinet_.fadec(1).force(1, phase);
        // Waits until the program has taken in the new phase, so a following EcrireCodeErreur is
        // judged against it.
        ASSERT_TRUE(rig_.runUntil([&] { return channels().le[0].LePhase == phase; }, 1000));
    }
    Channels& channels() { return rig_.program->channels(); }
    ErrorCodes& codes() { return rig_.program->errorCodes(); }
    const Lines& errorList() { return rig_.control("Log.List4").items; }
    // A missing Histo.txt reads as no lines, so a test that logs nothing can still check for an
    // empty log.
    Lines histo() { return textfile::readLines(rig_.path("Histo.txt")).value_or(Lines{}); }

    // The ports can be connected 3.1 s after the start: the FADECs' phase 5
    // has come in before 09:30:01.
    Rig rig_{Rig::Options{.start = {2026, 12, 11, 9, 29, 57}}};
    // Declared after rig_ because it is built from rig_'s scheduler and serial lines, and members
    // are constructed in declaration order.
    sim::DemoCabinet cabinet_{rig_.scheduler, rig_.serial};
};

TEST_F(ErrorCodesTest, ErrorsReadAsTheUserExpectsInTheListAndTheLog) {
    // Engine index 0 shows as LE1 and index 1 as LE2. In the list, code 18 gets the " ------> "
    // lead instead of " Error ". In the log, every code appears as three digits.
    codes().EcrireCodeErreur(4, 0);
    codes().EcrireCodeErreur(18, 0);
    codes().EcrireCodeErreur(7, 1);
    codes().EcrireCodeErreur(3, 1);
    // A record written straight to the activity log reaches Histo.txt but not the error list,
    // which keeps its four lines.
    rig_.program->activityLog().WriteHisto(0, "LE2  Off LE ");

    EXPECT_EQ(errorList(),
              (Lines{" Error LE1  V1 - Fan speed too fast", " ------> LE1  Stop activated",
                     " Error LE2  Temp. Magnetron > 50 °C FADEC internal",
                     " Error LE2  V1 - Fan speed too slow"}));
    const std::string when = "  09:30:00    11.12.2026    ";
    EXPECT_EQ(
        histo(),
        (Lines{when + "004    LE1  V1 - Fan speed too fast", when + "018    LE1  Stop activated",
               when + "007    LE2  Temp. Magnetron > 50 °C FADEC internal",
               when + "003    LE2  V1 - Fan speed too slow", when + "000    LE2  Off LE "}));
    // Only the dump's first line is compared: the list's colours, its item count and its position.
    EXPECT_EQ(rig_.dump("Log.List4").substr(0, rig_.dump("Log.List4").find('\n')),
              "Log.List4 listbox visible=1 enabled=1 fore=&H000000FF& back=&H00000000& items=4 "
              "left=5640 top=8640 width=4600 height=1800");
}

TEST_F(ErrorCodesTest, AnErrorIsReportedOncePerStartOfItsEngine) {
    // The same code for LE3, repeated as if reported on every frame, still yields one list line
    // and one log record.
    for (int frame = 0; frame < 100; ++frame) {
        codes().EcrireCodeErreur(11, 2);
    }
    EXPECT_EQ(errorList(), (Lines{" Error LE3  Startup failed - LE cooling down "}));
    EXPECT_EQ(histo().size(), 1u);
    EXPECT_EQ(codes().ErrorReported(2, 11), 1);

    // Clearing the list brings nothing back.
    codes().eraseList();
    codes().EcrireCodeErreur(11, 2);
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(codes().ErrorReported(2, 11), 1);

    // Another engine's start leaves LE3's flags; its own start clears them.
    codes().EcrireCodeErreur(11, 3);
    codes().resetReported(3);
    codes().EcrireCodeErreur(11, 2);
    EXPECT_EQ(errorList().size(), 1u);
    codes().resetReported(2);
    codes().EcrireCodeErreur(11, 2);
    EXPECT_EQ(errorList().size(), 2u);

    // Clears the flags of all six engines. The log then holds four records: LE3, LE4, LE3 again
    // and this LE4.
    codes().resetAllReported();
    for (int le = 0; le < kLeCount; ++le) {
        EXPECT_EQ(codes().ErrorReported(le, 11), 0) << le;
    }
    codes().EcrireCodeErreur(11, 3);
    EXPECT_EQ(errorList().back(), " Error LE4  Startup failed - LE cooling down ");
    EXPECT_EQ(histo().size(), 4u);
}

TEST_F(ErrorCodesTest, StoppedEnginesAndUnknownCodesChangeNothing) {
    le1Reports(0);
    codes().EcrireCodeErreur(4, 0);
    // Codes 21 and 255 are beyond the error texts. Neither one reaches the list or the log, even
    // though LE2 (index 1) is running.
    codes().EcrireCodeErreur(21, 1);
    codes().EcrireCodeErreur(255, 1);
    EXPECT_TRUE(errorList().empty());
    EXPECT_TRUE(histo().empty());
    EXPECT_EQ(codes().ErrorReported(0, 4), 0);  // not flagged: it counts once the engine runs

    // Phase 1 is enough for a report to count: the same code now appears.
    le1Reports(1);
    codes().EcrireCodeErreur(4, 0);
    EXPECT_EQ(errorList(), (Lines{" Error LE1  V1 - Fan speed too fast"}));
}

TEST_F(ErrorCodesTest, TheCodeTableListsCodes0To19WithTheFirstSelected) {
    // The menu opens MessagesError as a non-modal window.
    rig_.click("Log.mnuCodeError");
    auto& window = rig_.form("MessagesError");
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.modal);
    EXPECT_EQ(window.caption, " FADEC Error Codes");
    const auto& list = rig_.control("MessagesError.List1");
    // Codes 0 to 19 are listed, each as a tab, a two-digit number, a tab and its text. Text 20 is
    // not listed.
    ASSERT_EQ(list.listCount(), 20);
    EXPECT_EQ(list.items[0], "\t00\tArret LE");
    EXPECT_EQ(list.items[9], "\t09\tMotor M - speed > 4,000 RPM ");
    EXPECT_EQ(list.items[19], "\t19\tLFC level too low");
    EXPECT_EQ(list.listIndex, 0);
    EXPECT_EQ(list.tabStops, (std::vector<int>{10, 35, 110}));
    EXPECT_EQ(list.back, Colour{0x00FFFFC0u});

    // Opened again after closing, it is filled afresh, not twice.
    rig_.close("MessagesError");
    // Reopening after the close refills the list instead of appending another 20 items.
    rig_.click("Log.mnuCodeError");
    EXPECT_EQ(list.listCount(), 20);
}

// The constant table is checked directly first. FadecErrorText returns empty text until the
// program's start fills it, and also for codes 21 and 65.
TEST(ErrorTexts, TheTableHoldsTheTextsExactly) {
    EXPECT_EQ(kFadecErrorTexts[0], "Arret LE");
    EXPECT_EQ(kFadecErrorTexts[9], "Motor M - speed > 4,000 RPM ");
    EXPECT_EQ(kFadecErrorTexts[13], "SBV - Setup Battery Voltage < 1.0 V ");
    EXPECT_EQ(kFadecErrorTexts[18], "Stop activated");
    EXPECT_EQ(kFadecErrorTexts[20], " ");

    // With startProgram off, errorCodes can be read before the start-up has filled it.
    Rig rig(Rig::Options{.startProgram = false});
    EXPECT_EQ(rig.program->errorCodes().FadecErrorText(4), "");  // filled by the start-up
    rig.program->start();
    rig.run(100);
    EXPECT_EQ(rig.program->errorCodes().FadecErrorText(4), "V1 - Fan speed too fast");
    EXPECT_EQ(rig.program->errorCodes().FadecErrorText(21), "");
    EXPECT_EQ(rig.program->errorCodes().FadecErrorText(65), "");
}

}  // namespace
}  // namespace lec::test

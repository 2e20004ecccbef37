/*
 * Checks the start debugger window against one LE whose FADEC reports fixed readings. Each test
 * forces the FADEC's step field, runs simulated time so status frames and debugger ticks see every
 * step, and compares the window's list with the expected lines. The rest of the file covers the
 * window's captions, emptying the list, printing it, and a print that fails. Lines are only listed
 * after the start order has gone through, so `start()` comes before the steps that should be
 * traced.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "maintenance/start_debugger.h"
#include "scenario/engine_fixture.h"

namespace lec::test {
namespace {

using Lines = std::vector<std::string>;

// Long enough for a status frame (every 200 ms) and a tick of the debugger
// (every 330 ms) to follow each step.
constexpr int kStepHoldMs = 700;

// Pads the step to three digits, so step 7 gives " LE-1   Step= 007    ", which is 21 characters
// and fits the 32-byte buffer.
std::string prefix(int s) {
    char text[32];
    std::snprintf(text, sizeof text, " LE-1   Step= %03d    ", s);
    return text;
}

// LE-1's FADEC on its port, the debugger open. The FADEC's table carries the
// ignition timings z1 = 5, z2 = 3, z3 = 2; the test walks the programme step
// it reports, with fixed readings.
class StartDebuggerTest : public ::testing::Test {
protected:
    // The readings are forced before the debugger opens, with the step field (5) at 0, the rest
    // state that `walk` later moves away from.
    StartDebuggerTest() : f({1}) {
        auto& fadec = f.fadec(1);
        for (const auto& [field, value] : {std::pair{18, 5},
                                           {19, 3},
                                           {20, 2},
                                           {5, 0},
                                           {10, 45},
                                           {12, 50},
                                           {13, 15},
                                           {27, 84},
                                           {28, 50},
                                           {29, 51}}) {
            fadec.force(field, value);
        }
        // Opens the "EspionStart" window that every test reads through `list()` and `window()`.
        f.rig.click("Log.mnuEspion");
    }

    // Waits up to 5000 ms for LE-1's command to become 1, which shows that the start order was
    // taken.
    void start() {
        f.clickStart(1);
        ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeCommand == 1; }, 5000));
        f.run(500);  // the order is in the frames both ways
    }
    // Each step is held for 700 ms, at least three status frames and two debugger ticks. A step
    // listed twice in a row is simply held for another 700 ms.
    void walk(const std::vector<int>& steps) {
        for (int s : steps) {
            f.fadec(1).force(5, s);
            f.run(kStepHoldMs);
        }
    }
    // Both ends are included, so `range(151, 226)` holds 76 steps; if first is greater than last
    // the result is empty.
    static std::vector<int> range(int first, int last) {
        std::vector<int> steps;
        for (int s = first; s <= last; ++s) {
            steps.push_back(s);
        }
        return steps;
    }
    // Returns a reference to the live items, so it always shows the list as it is at the moment of
    // the call.
    const Lines& list() { return f.control("EspionStart.List1").items; }
    forms::Form& window() { return f.rig.form("EspionStart"); }

    EngineFixture f;
};

// The caption follows the selected engine and the chosen language only on the debugger's next
// tick, so each click is followed by one `kTickMs` of running.
TEST_F(StartDebuggerTest, OpensInEnglishWithAnEmptyListAndFollowsTheSelectedEngine) {
    EXPECT_TRUE(window().visible);
    EXPECT_EQ(window().caption, "  Debugger startup (Start LE)");
    EXPECT_EQ(f.control("EspionStart.OptionAnglais").checked, 1);
    EXPECT_EQ(f.control("EspionStart.OptionFrancais").checked, 0);
    EXPECT_EQ(f.control("EspionStart.ViderLaListe").caption, "Empty list");
    EXPECT_EQ(f.control("EspionStart.PrintList1").caption, "Print List");
    EXPECT_FALSE(f.control("EspionStart.PrintList1").enabled);
    EXPECT_TRUE(list().empty());

    f.rig.click("Log.Label26(0)");
    f.run(StartDebugger::kTickMs);
    EXPECT_EQ(window().caption, "  Debugger startup (Start LE)-1)");
    f.rig.click("EspionStart.OptionFrancais");
    f.run(StartDebugger::kTickMs);
    EXPECT_EQ(window().caption, "  Debugger de démarrage (Start LE-1)");
}

// The worked example, with the FADEC walking every step from the start order
// to phase 5; each step is held over several frames and gives one line.
TEST_F(StartDebuggerTest, AStartWithZ1_5Z2_3Z3_2ListsEveryStepOnceInEnglishAndFrench) {
    // `texts` is indexed by step minus one. `loading` follows step 2's line and `phase5` follows
    // step 26's line.
    struct Language {
        const char* option;
        Lines texts;  // the first line of steps 1 to 26, after the prefix
        Lines loading;
        Lines phase5;
    };
    const std::string ad0 = " > AD0-   LPC= 050    LFC= 015    MAT= 045";
    const Language languages[] = {
        {"EspionStart.OptionAnglais",
         {" Start LE-1",
          " Phase 1 activated",
          " Starting M ",
          "",
          "",
          " Speed Test M =  2520 rpm",
          " Starting V1 & V2 ",
          "",
          "",
          "",
          " Test the speed of V1 & V2 ",
          " Measurement temp. Magnetron if <55 ° C (cooling if enabled -> goto 7)",
          " Result V1 speed tests for V1= 1500 rpm  V2= 1530 rpm",
          " Phase 2 enabled    z1=5    jumping 19",
          " Activation magnetron (generator) = ON",
          ad0,
          ad0,
          ad0,
          " Phase 3 enabled    z2=3    jumping 23",
          " Maintains activation Magnetron",
          ad0,
          ad0,
          " Phase 4 enabled    z3=2    jumping 26",
          " Identification if there is light at the bulb (LPC)",
          " Test if no light = Off Magnetron",
          " Phase 5 enabled"},
         {" Loading the value z1=5", " Loading the value z2=3", " Loading the value z3=2",
          " Pointer speed measurement M to '0'", " Initialization speed M 84/255"},
         {" Infinite loop (until asked to stop)", " Reading sensors AD0-LPC, LFC, Batt, VCC",
          " Reading sensors AD1-VIS, IR, HR, Reserve", " Monitoring Temp. Magnetron",
          " Monitoring Temp. Holder"}},
        {"EspionStart.OptionFrancais",
         {" Start LE-1",
          " Phase 1 activée",
          " Démarrage de M ",
          "",
          "",
          " Test de vitesse de M =  2520 tr/min",
          " Démarrage V1 & V2 ",
          "",
          "",
          "",
          " Test de la vitesse de V1 & V2 ",
          " Mesure temp. Magnétron si < 55°C (si refroidissement activé --> goto 7)",
          " Résultat tests de vitesse de V1= 1500 tr/min  V2= 1530 tr/min",
          " Phase 2 activée    z1=5    saut à 19",
          " Activation Magnétron (Générateur) = ON",
          ad0,
          ad0,
          ad0,
          " Phase 3 activée    z2=3    saut à 23",
          " Maintient activation Magnétron",
          ad0,
          ad0,
          " Phase 4 activée    z3=2    saut à 26",
          " Identification si lumière existe sur le Bulb (LPC)",
          " Test si pas de lumière = Arrêt Magnétron",
          " Phase 5 activée"},
         {" Chargement de la valeur z1=5", " Chargement de la valeur z2=3",
          " Chargement de la valeur z3=2", " Pointeur de mesure de vitesse M à '0'",
          " Initialisation vitesse M à 84/255"},
         {" Boucle infinie (jusqu'à demande d'arrêt LE)",
          " Lecture des capteurs AD0-LPC, LFC, Batt, VCC",
          " Lecture des capteurs AD1-VIS, IR, RH, Réserve", " Surveillance Temp. Magnétron",
          " Surveillance Temp. Plateau"}},
    };
    // Only the first language gives the start order. The second one reuses the running start and
    // walks steps 1 to 26 again into an emptied list.
    bool first = true;
    for (const auto& language : languages) {
        SCOPED_TRACE(language.option);
        f.rig.click(language.option);
        if (first) {
            start();
            first = false;
        } else {
            walk({0});  // back at rest, so that emptying leaves no step to trace
            f.rig.click("EspionStart.ViderLaListe");
        }
        walk(range(1, 26));

        // Every step gets one prefixed line, and an empty text leaves the prefix alone, as for
        // step 4. Step 2 then brings five loading lines, step 26 brings five phase-5 lines, and a
        // final " " closes the list.
        Lines expected;
        for (int s = 1; s <= 26; ++s) {
            expected.push_back(prefix(s) + language.texts.at(static_cast<std::size_t>(s - 1)));
            const Lines& more = s == 2 ? language.loading : s == 26 ? language.phase5 : Lines{};
            for (const auto& line : more) {
                expected.push_back(prefix(s) + line);
            }
        }
        expected.emplace_back(" ");
        EXPECT_EQ(list(), expected);
    }
}

// Steps 1 to 3 pass before the order, and step 3 is still held when the order arrives, yet none of
// them is listed. Step 4, whose text is empty, then gives a line holding only the prefix.
TEST_F(StartDebuggerTest, StepsPassedWithoutAStartOrderGiveNoLine) {
    f.rig.click("Log.Label26(0)");
    walk({1, 2, 3});
    EXPECT_TRUE(list().empty());
    start();
    EXPECT_TRUE(list().empty()) << "step 3 was handled before the order";
    walk({4});
    EXPECT_EQ(list(), Lines{prefix(4)});
}

// Only a change of step gives a line, so 12, 12, 12, 7, 12 gives three lines, and the last is the
// same as the first.
TEST_F(StartDebuggerTest, ARepeatedStepGivesOneLineAReturnToItGivesAnother) {
    start();
    walk({12, 12, 12, 7, 12});
    EXPECT_EQ(list().size(), 3u);
    EXPECT_EQ(list()[1], prefix(7) + " Starting V1 & V2 ");
    EXPECT_EQ(list()[2], list()[0]);
}

// Steps 1 and 2 tell the first start after an emptied list from the second
// and the later ones.
TEST_F(StartDebuggerTest, EmptyingTheListStartsStepsOneAndTwoAfresh) {
    start();
    // Records the list's length before walking and returns only the lines added by these steps.
    const auto firstLines = [&](const std::vector<int>& steps) {
        const std::size_t from = list().size();
        walk(steps);
        return Lines(list().begin() + static_cast<std::ptrdiff_t>(from), list().end());
    };
    // Steps 1 and 2 have three texts each. The first pass gives the start texts, the second gives
    // the counter and holder texts, and later passes give the bare prefix.
    EXPECT_EQ(firstLines({1, 2}).size(), 7u) << "start, phase 1 and the five loading lines";
    EXPECT_EQ(firstLines({3, 1, 2}),
              (Lines{prefix(3) + " Starting M ", prefix(1) + " Initialize counters wear in b2",
                     prefix(2) + " Initialization time measurement. Holder in b2"}));
    EXPECT_EQ(firstLines({3, 1, 2}), (Lines{prefix(3) + " Starting M ", prefix(1), prefix(2)}));

    // Emptying the list at rest resets steps 1 and 2, so the next 1, 2 gives the seven lines of a
    // first start again.
    walk({0});
    f.rig.click("EspionStart.ViderLaListe");
    EXPECT_TRUE(list().empty());
    EXPECT_FALSE(f.control("EspionStart.PrintList1").enabled);
    walk({1, 2});
    ASSERT_EQ(list().size(), 7u);
    EXPECT_EQ(list()[0], prefix(1) + " Start LE-1");
    EXPECT_EQ(list()[1], prefix(2) + " Phase 1 activated");
}

// Step 150 alone gives one line and printing stays disabled; steps 151 to 226 bring the list to 77
// lines.
TEST_F(StartDebuggerTest, PrintsFrom2LinesA77LineListOnTwoPages) {
    start();
    walk({150});
    EXPECT_FALSE(f.control("EspionStart.PrintList1").enabled) << "one line";
    walk(range(151, 226));
    ASSERT_EQ(list().size(), 77u);
    EXPECT_TRUE(f.control("EspionStart.PrintList1").enabled);

    f.rig.click("EspionStart.PrintList1");
    ASSERT_EQ(f.rig.printer.documents().size(), 1u);
    // Each page repeats the 7-line header, and every list line is indented by the 10-space margin.
    // Page one takes 76 list lines and page two the 77th.
    const auto& pages = f.rig.printer.documents()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const std::string margin(10, ' ');
    const Lines header = {
        " ", " ", " ", margin + "Print Debugger - Stamp", margin + std::string(40, '-'), " ", " "};
    EXPECT_EQ(Lines(pages[0].begin(), pages[0].begin() + 7), header);
    EXPECT_EQ(pages[0].size(), 7u + 76u);
    EXPECT_EQ(pages[0][7], margin + list()[0]);
    Lines second = header;
    second.push_back(margin + list()[76]);
    EXPECT_EQ(pages[1], second);
    EXPECT_TRUE(f.rig.dialogs.history().empty());
}

// The printer's failure reason is appended to the warning text, and nothing reaches the printer's
// documents.
TEST_F(StartDebuggerTest, APrintThatCannotBeMadeIsSaidOnceWithItsReason) {
    start();
    walk({150, 151});
    f.rig.printer.failWith("No printer is installed, and the PDF file X cannot be written");
    f.rig.click("EspionStart.PrintList1");
    EXPECT_TRUE(f.rig.printer.documents().empty());
    ASSERT_EQ(f.rig.dialogs.history().size(), 1u);
    const Box& box = f.rig.dialogs.history().back();
    EXPECT_EQ(box.title, " Warning!");
    EXPECT_EQ(box.text,
              "The list was not printed: No printer is installed, and the PDF file X cannot be "
              "written");
}

// The FADEC model walking its own programme with its built-in timings (z1 =
// 50, z2 = 20, z3 = 15): every step that has a text is held long enough to be
// traced, in order, up to the phase-5 lines.
TEST(StartDebuggerWalk, TheModelsOwnStartIsTracedUpToPhase5) {
    // The fixture lights the engine itself, and 1000 ms is enough for its programme to reach the
    // phase-5 lines.
    EngineFixture f({1});
    f.rig.click("Log.mnuEspion");
    f.startLit(1);
    f.run(1000);
    const Lines& items = f.control("EspionStart.List1").items;
    const Lines texts = {
        " Start LE-1",
        " Phase 1 activated",
        " Loading the value z1=50",
        " Loading the value z2=20",
        " Loading the value z3=15",
        " Starting M ",
        " Speed Test M = ",
        " Starting V1 & V2 ",
        " Test the speed of V1 & V2 ",
        " Measurement temp. Magnetron if <55 ° C (cooling if enabled -> goto 7)",
        " Result V1 speed tests for V1= ",
        " Phase 2 enabled    z1=50    jumping 64",
        " Activation magnetron (generator) = ON",
        " Phase 3 enabled    z2=20    jumping 85",
        " Maintains activation Magnetron",
        " Phase 4 enabled    z3=15    jumping 101",
        " Identification if there is light at the bulb (LPC)",
        " Test if no light = Off Magnetron",
        " While many start-up> Max Start Number = Shutdown THE",
        " Measurement temp. Magnetron if <55 ° C (if> back to item 7)",
        " Phase 5 enabled",
        " Infinite loop (until asked to stop)",
    };
    // `at` is kept from one text to the next, so each text must be found at or after the line
    // where the previous one matched.
    std::size_t at = 0;
    for (const auto& text : texts) {
        while (at < items.size() && items[at].find(text) == std::string::npos) {
            ++at;
        }
        ASSERT_LT(at, items.size()) << "missing, or out of order: " << text;
    }
    EXPECT_EQ(items.back(), " ");
    // Phase 5's line is followed by its five further lines and the closing " ", so it sits seventh
    // from the end.
    EXPECT_EQ(items[items.size() - 7], prefix(101) + " Phase 5 enabled");
}

}  // namespace
}  // namespace lec::test

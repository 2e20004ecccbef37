/*
 * Checks the start debugger text. stepLines turns one recorded Step of an engine's start into the
 * lines shown for it, in English or French, and returns the trace state to carry into the next
 * step. title and printPages build the window title and the printed pages. example builds a Step
 * for LE-1 with fixed z values and readings, and prefix builds the text that opens every step
 * line, so each expectation is the prefix plus the step's own text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/start_debugger_text.h"

namespace lec::start_debugger {
namespace {

using Lines = std::vector<std::string>;

// LE-1 started with z1 = 5, z2 = 3, z3 = 2: phase 3 at step 19, phase 4 at
// 23, phase 5 at 26.
Step example(int s, int traceState = 2) {
    // traceState defaults to 2; in that state step 2 adds no loading lines.
    Step step;
    step.le = 1;
    step.step = s;
    step.traceState = traceState;
    step.z1 = 5;
    step.z2 = 3;
    step.z3 = 2;
    step.tachoM = 84;
    step.tachoV1 = 50;
    step.tachoV2 = 51;
    step.lpc = 50;
    step.lfc = 15;
    step.mat = 45;
    step.shownZ1 = "5";
    step.shownZ2 = "3";
    step.shownZ3 = "2";
    return step;
}

std::string prefix(int s) {
    char text[32];
    // The step number is padded to three digits, so step 7 reads "Step= 007".
    std::snprintf(text, sizeof text, " LE-1   Step= %03d    ", s);
    return text;
}

// The first line of every step, in both languages: the table's rows in
// order, later rows winning, and the readings past step 16.
TEST(StartDebuggerText, EachStepsFirstLineInBothLanguages) {
    struct Case {
        int step;
        int traceState;
        const char* english;
        const char* french;
    };
    // Worked values from the example: step 6 shows 2520 rpm, which is 30 times tachoM 84, and step
    // 13 shows 1500 and 1530 rpm from tachoV1 50 and tachoV2 51. The phase steps are 14, 19 (14 +
    // z1), 23 and 26, and each one is "jumping" to the next phase step. The readings appear with
    // three digits, so 50 becomes 050.
    const Case cases[] = {
        {1, 0, " Start LE-1", " Start LE-1"},
        {2, 0, " Phase 1 activated", " Phase 1 activée"},
        {1, 1, " Initialize counters wear in b2", " Initialisation compteurs usures en b2"},
        {2, 1, " Initialization time measurement. Holder in b2",
         " Initialisation mesure Temp. Holder en b2"},
        {1, 2, "", ""},
        {2, 2, "", ""},
        {3, 2, " Starting M ", " Démarrage de M "},
        {4, 2, "", ""},
        {6, 2, " Speed Test M =  2520 rpm", " Test de vitesse de M =  2520 tr/min"},
        {7, 2, " Starting V1 & V2 ", " Démarrage V1 & V2 "},
        {10, 2, "", ""},
        {11, 2, " Test the speed of V1 & V2 ", " Test de la vitesse de V1 & V2 "},
        {12, 2, " Measurement temp. Magnetron if <55 ° C (cooling if enabled -> goto 7)",
         " Mesure temp. Magnétron si < 55°C (si refroidissement activé --> goto 7)"},
        {13, 2, " Result V1 speed tests for V1= 1500 rpm  V2= 1530 rpm",
         " Résultat tests de vitesse de V1= 1500 tr/min  V2= 1530 tr/min"},
        {14, 2, " Phase 2 enabled    z1=5    jumping 19", " Phase 2 activée    z1=5    saut à 19"},
        {15, 2, " Activation magnetron (generator) = ON",
         " Activation Magnétron (Générateur) = ON"},
        {17, 2, " > AD0-   LPC= 050    LFC= 015    MAT= 045",
         " > AD0-   LPC= 050    LFC= 015    MAT= 045"},
        {19, 2, " Phase 3 enabled    z2=3    jumping 23", " Phase 3 activée    z2=3    saut à 23"},
        {20, 2, " Maintains activation Magnetron", " Maintient activation Magnétron"},
        {23, 2, " Phase 4 enabled    z3=2    jumping 26", " Phase 4 activée    z3=2    saut à 26"},
        {24, 2, " Identification if there is light at the bulb (LPC)",
         " Identification si lumière existe sur le Bulb (LPC)"},
        {25, 2, " Test if no light = Off Magnetron", " Test si pas de lumière = Arrêt Magnétron"},
        // z1 + z2 + 18 is the phase-5 step here: the later row wins.
        {26, 2, " Phase 5 enabled", " Phase 5 activée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " state " + std::to_string(c.traceState));
        EXPECT_EQ(stepLines(example(c.step, c.traceState), Language::English).lines.at(0),
                  prefix(c.step) + c.english);
        EXPECT_EQ(stepLines(example(c.step, c.traceState), Language::French).lines.at(0),
                  prefix(c.step) + c.french);
    }
}

TEST(StartDebuggerText, TheLastTwoRowsPastPhase3AndTheReadingsOfOtherSteps) {
    Step late = example(27);
    late.z3 = 20;  // phase 5 at 44: step 27 is z1 + z2 + 19
    EXPECT_EQ(stepLines(late, Language::English).lines.at(0),
              prefix(27) + " Measurement temp. Magnetron if <55 ° C (if> back to item 7)");
    EXPECT_EQ(stepLines(late, Language::French).lines.at(0),
              prefix(27) + " Mesure temp. Magnétron si < 55°C (si > retourne au point 7)");
    // At step 26, which is z1 + z2 + 18, the shutdown row now shows, because phase 5 has moved to
    // 44 and no longer overrides it.
    Step shutdown = late;
    shutdown.step = 26;
    EXPECT_EQ(stepLines(shutdown, Language::English).lines.at(0),
              prefix(26) + " While many start-up> Max Start Number = Shutdown THE");
    EXPECT_EQ(stepLines(shutdown, Language::French).lines.at(0),
              prefix(26) + " Si nombre de démarrage > Max Start Number = Arrêt système LE");

    // At step 21 only the readings line is shown: LPC 0 pads to 000 and MAT -5 to -005.
    Step negative = example(21);
    negative.mat = -5;  // a reading below zero keeps its sign
    negative.lpc = 0;
    EXPECT_EQ(stepLines(negative, Language::English).lines,
              Lines{prefix(21) + " > AD0-   LPC= 000    LFC= 015    MAT= -005"});
}

// With z1 = 0, phase 3 falls on step 14 and its jump target becomes 18 = 14 + z2 + 1, matching 23
// = 19 + z2 + 1 in the example.
TEST(StartDebuggerText, WithZ1Zero_Step14IsThePhase3Step) {
    Step s = example(14);
    s.z1 = 0;
    EXPECT_EQ(stepLines(s, Language::English).lines,
              Lines{prefix(14) + " Phase 3 enabled    z2=3    jumping 18"});
}

// Step 2 moves traceState from 0 to 1 and from 1 to 2, while step 1 and state 2 leave it as it is.
// Only at state 0 does step 2 add the five loading lines, which show the z values and tachoM as
// 84/255.
TEST(StartDebuggerText, StepTwoMovesTheTraceStateAndItsFirstTimeListsTheLoading) {
    const StepLines first = stepLines(example(2, 0), Language::English);
    EXPECT_EQ(first.traceState, 1);
    EXPECT_EQ(first.lines, (Lines{
                               prefix(2) + " Phase 1 activated",
                               prefix(2) + " Loading the value z1=5",
                               prefix(2) + " Loading the value z2=3",
                               prefix(2) + " Loading the value z3=2",
                               prefix(2) + " Pointer speed measurement M to '0'",
                               prefix(2) + " Initialization speed M 84/255",
                           }));
    const StepLines french = stepLines(example(2, 0), Language::French);
    EXPECT_EQ(Lines(french.lines.begin() + 1, french.lines.end()),
              (Lines{
                  prefix(2) + " Chargement de la valeur z1=5",
                  prefix(2) + " Chargement de la valeur z2=3",
                  prefix(2) + " Chargement de la valeur z3=2",
                  prefix(2) + " Pointeur de mesure de vitesse M à '0'",
                  prefix(2) + " Initialisation vitesse M à 84/255",
              }));

    const StepLines second = stepLines(example(2, 1), Language::English);
    EXPECT_EQ(second.traceState, 2);
    EXPECT_EQ(second.lines.size(), 1u) << "no loading lines after the first start";
    EXPECT_EQ(stepLines(example(1, 1), Language::English).traceState, 1);
    EXPECT_EQ(stepLines(example(2, 2), Language::English).traceState, 2);
}

// The phase-5 step follows its own line with five monitoring lines and ends with a lone blank line
// that carries no step prefix.
TEST(StartDebuggerText, ThePhase5StepAddsTheMonitoringLinesAndABlankLine) {
    EXPECT_EQ(stepLines(example(26), Language::English).lines,
              (Lines{
                  prefix(26) + " Phase 5 enabled",
                  prefix(26) + " Infinite loop (until asked to stop)",
                  prefix(26) + " Reading sensors AD0-LPC, LFC, Batt, VCC",
                  prefix(26) + " Reading sensors AD1-VIS, IR, HR, Reserve",
                  prefix(26) + " Monitoring Temp. Magnetron",
                  prefix(26) + " Monitoring Temp. Holder",
                  " ",
              }));
    EXPECT_EQ(stepLines(example(26), Language::French).lines,
              (Lines{
                  prefix(26) + " Phase 5 activée",
                  prefix(26) + " Boucle infinie (jusqu'à demande d'arrêt LE)",
                  prefix(26) + " Lecture des capteurs AD0-LPC, LFC, Batt, VCC",
                  prefix(26) + " Lecture des capteurs AD1-VIS, IR, RH, Réserve",
                  prefix(26) + " Surveillance Temp. Magnétron",
                  prefix(26) + " Surveillance Temp. Plateau",
                  " ",
              }));
}

TEST(StartDebuggerText, Titles) {
    // The engine number is put into each language's own title text.
    EXPECT_EQ(title(3, Language::English), "  Debugger startup (Start LE)-3)");
    EXPECT_EQ(title(3, Language::French), "  Debugger de démarrage (Start LE-3)");
}

TEST(StartDebuggerText, PagesOf76LinesEachUnderTheHeader) {
    const std::string margin(10, ' ');
    // The header is three blank lines, then the title and a 40-dash rule behind a ten-blank
    // margin, then two blank lines. Each list line gets the same margin.
    const Lines english = {
        " ", " ", " ", margin + "Print Debugger - Stamp", margin + std::string(40, '-'), " ", " "};
    Lines list;
    for (int i = 1; i <= 77; ++i) {
        list.push_back("line " + std::to_string(i));
    }
    // 77 lines fill one page of 76 and put the last line on a second page under its own header.
    const auto pages = printPages(list, Language::English);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Lines(pages[0].begin(), pages[0].begin() + 7), english);
    ASSERT_EQ(pages[0].size(), 7u + 76u);
    EXPECT_EQ(pages[0][7], margin + "line 1");
    EXPECT_EQ(pages[0].back(), margin + "line 76");
    Lines second = english;
    second.push_back(margin + "line 77");
    EXPECT_EQ(pages[1], second);

    list.pop_back();
    EXPECT_EQ(printPages(list, Language::English).size(), 1u) << "no page of a header alone";
    // Even an empty list gives one page with the header; in French its title is at index 3.
    EXPECT_EQ(printPages({}, Language::French).at(0).at(3), margin + "Impression Debugger - Stamp");
}

}  // namespace
}  // namespace lec::start_debugger

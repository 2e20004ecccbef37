/*
 * Turns one reported start step into the lines of the trace list, and turns that list into printed
 * pages. A table of rows gives each step's text, and a step's position can move with the Z
 * timings. Every matching row is tried in order, and the last match supplies the text. TraceState
 * is read from the step and handed back changed, so that steps 1 and 2 show different texts on
 * later passes. Extra lines follow at the first step 2 and at the step where phase 5 starts.
 */
#include "maintenance/start_debugger_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lec::start_debugger {

namespace {

// Where a row's step lies: a fixed number plus the timings it counts.
struct At {
    // For example, {14, z1} with z1 = 10 stands at step 24.
    int base;
    bool z1 = false;
    bool z2 = false;
    bool z3 = false;
};

// What follows a row's fixed text.
enum class Tail {
    None,
    LeNumber,    // the engine's number
    Motor,       // the motor's speed
    Fans,        // both fans' speeds
    JumpPhase3,  // z1, then the step of phase 3
    JumpPhase4,  // z2, then the step of phase 4
    JumpPhase5,  // z3, then the step of phase 5
};

// Both are -1, a value no TraceState takes, since stepLines only sets 0, 1 or 2.
constexpr int kAnyState = -1;
constexpr int kUnchanged = -1;

// A row applies when its computed step equals the reported one and its traceState is kAnyState or
// equal to the step's.
struct Row {
    At at;
    int traceState;  // the TraceState the row needs, or kAnyState
    std::string_view english;
    std::string_view french;
    Tail tail = Tail::None;
    int newTraceState = kUnchanged;
};

// The step table, in the order the rows are tried.
constexpr std::array<Row, 20> kRows{{
    {{1}, 0, " Start LE-", " Start LE-", Tail::LeNumber},
    {{2}, 0, " Phase 1 activated", " Phase 1 activée", Tail::None, 1},
    {{1}, 1, " Initialize counters wear in b2", " Initialisation compteurs usures en b2"},
    {{2},
     1,
     " Initialization time measurement. Holder in b2",
     " Initialisation mesure Temp. Holder en b2",
     Tail::None,
     2},
    {{3}, kAnyState, " Starting M ", " Démarrage de M "},
    {{6}, kAnyState, " Speed Test M = ", " Test de vitesse de M = ", Tail::Motor},
    {{7}, kAnyState, " Starting V1 & V2 ", " Démarrage V1 & V2 "},
    {{11}, kAnyState, " Test the speed of V1 & V2 ", " Test de la vitesse de V1 & V2 "},
    {{12},
     kAnyState,
     " Measurement temp. Magnetron if <55 ° C (cooling if enabled -> goto 7)",
     " Mesure temp. Magnétron si < 55°C (si refroidissement activé --> goto 7)"},
    {{13},
     kAnyState,
     " Result V1 speed tests for V1=",
     " Résultat tests de vitesse de V1=",
     Tail::Fans},
    {{14}, kAnyState, " Phase 2 enabled    z1=", " Phase 2 activée    z1=", Tail::JumpPhase3},
    {{15},
     kAnyState,
     " Activation magnetron (generator) = ON",
     " Activation Magnétron (Générateur) = ON"},
    {{14, true}, kAnyState, " Phase 3 enabled    z2=", " Phase 3 activée    z2=", Tail::JumpPhase4},
    {{15, true, true},
     kAnyState,
     " Phase 4 enabled    z3=",
     " Phase 4 activée    z3=",
     Tail::JumpPhase5},
    {{15, true}, kAnyState, " Maintains activation Magnetron", " Maintient activation Magnétron"},
    {{16, true, true},
     kAnyState,
     " Identification if there is light at the bulb (LPC)",
     " Identification si lumière existe sur le Bulb (LPC)"},
    {{17, true, true},
     kAnyState,
     " Test if no light = Off Magnetron",
     " Test si pas de lumière = Arrêt Magnétron"},
    {{18, true, true},
     kAnyState,
     " While many start-up> Max Start Number = Shutdown THE",
     " Si nombre de démarrage > Max Start Number = Arrêt système LE"},
    {{19, true, true},
     kAnyState,
     " Measurement temp. Magnetron if <55 ° C (if> back to item 7)",
     " Mesure temp. Magnétron si < 55°C (si > retourne au point 7)"},
    {{16, true, true, true}, kAnyState, " Phase 5 enabled", " Phase 5 activée"},
}};

// The steps from which on a step without a text shows the readings.
constexpr int kFirstReadingStep = 16;
// For example, a tacho count of 100 shows as " 3000 rpm".
constexpr int kRpmPerCount = 30;
constexpr std::size_t kPrintMargin = 10;

struct Texts {
    std::string_view rev;
    std::string_view jump;
    std::array<std::string_view, 3> loading;
    std::string_view pointer;
    std::string_view motorInit;
    std::array<std::string_view, 5> phase5;
    std::string_view printTitle;
};

constexpr Texts kEnglish{
    " rpm",
    "    jumping ",
    {" Loading the value z1=", " Loading the value z2=", " Loading the value z3="},
    " Pointer speed measurement M to '0'",
    " Initialization speed M 84/255",
    {" Infinite loop (until asked to stop)", " Reading sensors AD0-LPC, LFC, Batt, VCC",
     " Reading sensors AD1-VIS, IR, HR, Reserve", " Monitoring Temp. Magnetron",
     " Monitoring Temp. Holder"},
    "Print Debugger - Stamp",
};

constexpr Texts kFrench{
    " tr/min",
    "    saut à ",
    {" Chargement de la valeur z1=", " Chargement de la valeur z2=",
     " Chargement de la valeur z3="},
    " Pointeur de mesure de vitesse M à '0'",
    " Initialisation vitesse M à 84/255",
    {" Boucle infinie (jusqu'à demande d'arrêt LE)",
     " Lecture des capteurs AD0-LPC, LFC, Batt, VCC",
     " Lecture des capteurs AD1-VIS, IR, RH, Réserve", " Surveillance Temp. Magnétron",
     " Surveillance Temp. Plateau"},
    "Impression Debugger - Stamp",
};

const Texts& textsFor(Language language) {
    return language == Language::French ? kFrench : kEnglish;
}

// A row at base 14 with z1 = 0 lands on step 14, the same step as the plain row at 14. Because it
// comes later in kRows, its "Phase 3" text replaces "Phase 2".
int stepOf(const At& at, const Step& s) {
    return at.base + (at.z1 ? s.z1 : 0) + (at.z2 ? s.z2 : 0) + (at.z3 ? s.z3 : 0);
}

// Three digits with leading zeros, the sign before them.
std::string threeDigits(int value) {
    char text[16];
    // For example, 7 gives "007" and -5 gives "-005"; a value of four or more digits is printed in
    // full.
    std::snprintf(text, sizeof text, "%s%03d", value < 0 ? "-" : "", std::abs(value));
    return text;
}

// A revolutions value keeps the blank of its sign place.
std::string speed(int counts, const Texts& t) {
    return " " + std::to_string(counts * kRpmPerCount) + std::string(t.rev);
}

// For example, z1 = 10 gives "10    jumping 24".
std::string jump(int z, int target, const Texts& t) {
    return std::to_string(z) + std::string(t.jump) + std::to_string(target);
}

std::string tail(Tail tail, const Step& s, const Texts& t) {
    switch (tail) {
        case Tail::None:
            return {};
        case Tail::LeNumber:
            return std::to_string(s.le);
        case Tail::Motor:
            return speed(s.tachoM, t);
        case Tail::Fans:
            return speed(s.tachoV1, t) + "  V2=" + speed(s.tachoV2, t);
        // Each jump target equals the step of the matching phase row in kRows: 14+z1, 15+z1+z2 and
        // 16+z1+z2+z3.
        case Tail::JumpPhase3:
            return jump(s.z1, s.z1 + 14, t);
        case Tail::JumpPhase4:
            return jump(s.z2, s.z1 + s.z2 + 15, t);
        case Tail::JumpPhase5:
            return jump(s.z3, s.z1 + s.z2 + s.z3 + 16, t);
    }
    // Reached only by a Tail value outside the enumerators.
    return {};
}

}  // namespace

StepLines stepLines(const Step& s, Language language) {
    const Texts& t = textsFor(language);
    StepLines out;
    // Unless a matching row changes it, the state is passed back as it came in.
    out.traceState = s.traceState;
    std::string text;
    // The loop does not stop at the first match. A later row overwrites text, but a newTraceState
    // set by an earlier match still holds.
    for (const Row& row : kRows) {
        if (stepOf(row.at, s) != s.step ||
            (row.traceState != kAnyState && row.traceState != s.traceState)) {
            continue;
        }
        text = std::string(language == Language::French ? row.french : row.english) +
               tail(row.tail, s, t);
        // At state 0, step 2 moves the state to 1, and the next pass through step 2 moves it to 2.
        // From state 2, steps 1 and 2 match no row and give only the prefix.
        if (row.newTraceState != kUnchanged) {
            out.traceState = row.newTraceState;
        }
    }

    const std::string prefix =
        " LE-" + std::to_string(s.le) + "   Step= " + threeDigits(s.step) + "    ";
    // The readings line appears only when no row matched. Below step 16, an unmatched step shows
    // only the prefix.
    if (s.step >= kFirstReadingStep && text.empty()) {
        out.lines.push_back(prefix + " > AD0-   LPC= " + threeDigits(s.lpc) +
                            "    LFC= " + threeDigits(s.lfc) + "    MAT= " + threeDigits(s.mat));
    } else {
        out.lines.push_back(prefix + text);
    }
    // The first step 2 after the list was emptied: what the FADEC loads.
    if (out.traceState == 1 && s.step == 2) {
        const std::string shown[] = {s.shownZ1, s.shownZ2, s.shownZ3};
        for (std::size_t k = 0; k < t.loading.size(); ++k) {
            out.lines.push_back(prefix + std::string(t.loading[k]) + shown[k]);
        }
        out.lines.push_back(prefix + std::string(t.pointer));
        out.lines.push_back(prefix + std::string(t.motorInit));
    }
    // The step where phase 5 starts gets five more lines and a blank line after them. With every Z
    // at 0, that step is 16.
    if (s.step == s.z1 + s.z2 + s.z3 + 16) {
        for (const auto& line : t.phase5) {
            out.lines.push_back(prefix + std::string(line));
        }
        out.lines.emplace_back(" ");
    }
    return out;
}

std::string title(int le, Language language) {
    const std::string n = std::to_string(le);
    return language == Language::French ? "  Debugger de démarrage (Start LE-" + n + ")"
                                        : "  Debugger startup (Start LE)-" + n + ")";
}

std::vector<std::vector<std::string>> printPages(const std::vector<std::string>& lines,
                                                 Language language) {
    const std::string margin(kPrintMargin, ' ');
    const std::vector<std::string> header = {
        " ",
        " ",
        " ",
        margin + std::string(textsFor(language).printTitle),
        margin + std::string(40, '-'),
        " ",
        " ",
    };
    // The first page exists even for an empty list, so an empty list still prints a page holding
    // only the header.
    std::vector<std::vector<std::string>> pages(1, header);
    int onPage = 0;
    for (const auto& line : lines) {
        // onPage counts only list lines, so every page carries the seven header lines plus at most
        // kLinesPerPage list lines. Line kLinesPerPage+1 starts the second page.
        if (onPage == kLinesPerPage) {
            pages.push_back(header);
            onPage = 0;
        }
        pages.back().push_back(margin + line);
        ++onPage;
    }
    return pages;
}

}  // namespace lec::start_debugger

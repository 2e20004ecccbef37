#pragma once

#include <string>
#include <vector>

// The texts of the start-up debugger: what each step of a FADEC's start-up
// programme does, in English or French, as lines of its list, and the list
// laid out for printing.
namespace lec::start_debugger {

enum class Language { English, French };

// What one new step of the selected engine gives the trace.
struct Step {
    int le = 1;  // the engine's number, 1..6
    int step = 0;
    int traceState = 0;  // TraceState before the step: 0, 1 or 2
    // The ignition timings kept at the start (rows 18, 19, 20 modulo 100).
    int z1 = 0;
    int z2 = 0;
    int z3 = 0;
    // The tachometer counts (30 rpm each) of the motor and the two fans.
    int tachoM = 0;
    int tachoV1 = 0;
    int tachoV2 = 0;
    int lpc = 0;
    int lfc = 0;
    int mat = 0;
    // Rows 18, 19, 20 as the FADEC Parameters window shows them.
    std::string shownZ1;
    std::string shownZ2;
    std::string shownZ3;
};

struct StepLines {
    std::vector<std::string> lines;
    int traceState = 0;  // TraceState after the step
};

// The lines a step adds while the start order is in force, and what becomes
// of TraceState. The step table's rows are tried in order, each against the
// TraceState the step found; the last row that matches gives the text.
StepLines stepLines(const Step& step, Language language);

// The window's title once an engine is selected.
std::string title(int le, Language language);

// The printed list: each page the header, then up to kLinesPerPage lines of
// the list behind a margin. No page is begun that would hold only the header.
inline constexpr int kLinesPerPage = 76;
std::vector<std::vector<std::string>> printPages(const std::vector<std::string>& lines,
                                                 Language language);

}  // namespace lec::start_debugger

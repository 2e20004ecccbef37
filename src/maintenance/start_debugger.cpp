/*
 * Follows the FADEC start programme of the engine selected on the main window and appends a line
 * to the trace list for each new step. The constructor builds the controls and wires them; each
 * load resets the window and starts Timer1, and each unload stops it. Every tick reads the
 * selected engine's reported step and, when it differs from LastStep, hands that engine's readings
 * and the Z texts shown in the parameter window to the step-text rules, which return the lines and
 * the next TraceState. Printing splits the list into pages through the same rules.
 */
#include "maintenance/start_debugger.h"

#include "core/fadec_param_table.h"
#include "core/le_table.h"
#include "core/save_report.h"
#include "core/slots.h"
#include "maintenance/fadec_param_window.h"

namespace lec {

namespace sd = start_debugger;

StartDebugger::StartDebugger(Context& context, FadecParamWindow& paramWindow)
    : window_(context.forms.create("EspionStart")),
      log_(context.log),
      table_(context.table),
      platform_(context.platform),
      channels_(context.channels),
      paramWindow_(paramWindow),
      stepWatch_(window_.addTimer(
          context.platform.scheduler.createTimer("Timer1", kTickMs, [this] { tick(); }))) {
    build();
    window_.at("ViderLaListe").onClick = [this] { emptyList(); };
    window_.at("PrintList1").onClick = [this] { print(); };
    // Runs on every showing, so each opening starts again from English, an empty list and a trace
    // at rest.
    window_.onLoad = [this] {
        reset();
        stepWatch_.start();
    };
    window_.onUnload = [this] { stepWatch_.stop(); };
    // When the log form has no such entry, no menu opens this window.
    if (forms::Control* menu = log_.find("mnuEspion")) {
        menu->onClick = [this] { open(); };
    }
}

void StartDebugger::open() {
    window_.show();
}

void StartDebugger::reset() {
    window_.at("OptionAnglais").checked = 1;
    window_.at("OptionFrancais").checked = 0;
    window_.at("ViderLaListe").caption = "Empty list";
    window_.at("PrintList1").caption = "Print List";
    window_.caption = "  Debugger startup (Start LE)";
    window_.at("List1").clear();
    TraceActive = 0;
    LastStep = 0;
    TraceState = 0;
    enablePrint();
}

sd::Language StartDebugger::language() const {
    return window_.at("OptionFrancais").checked == 1 ? sd::Language::French : sd::Language::English;
}

// A negative result from markedEngine means no engine is marked.
bool StartDebugger::anyEngineMarked() const {
    return table_.markedEngine() >= 0;
}

// TraceActive only ever goes from 0 to 1 here; only reset and emptyList set it back to 0. While an
// engine is marked, the caption is rewritten every tick, so a language change shows within one
// tick.
void StartDebugger::tick() {
    const int n = channels_.SelectedLe;
    const bool known = n >= 1 && n <= kLeCount;
    if (known && anyEngineMarked()) {
        window_.caption = sd::title(n, language());
        TraceActive = 1;
    }
    if (TraceActive == 1 && known) {
        // LastStep is a single value shared by every engine, so selecting another engine whose
        // step differs also writes a line at once.
        const Byte step = channels_.le[at(n - 1)].LeStep;
        if (step != LastStep) {
            traceStep(n - 1);
            // Also when no order was in force: a step passed without one
            // gives no line, now or later.
            LastStep = step;
        }
    }
    enablePrint();
}

// Lines are written only while the engine's record holds the start order; any other order leaves
// the list untouched.
void StartDebugger::traceStep(int le) {
    const auto& record = channels_.LeRecord[at(le)];
    if (record[slot::kStartStop] != kOrderStart) {
        return;
    }
    const auto& c = channels_.le[at(le)];
    sd::Step step;
    step.le = le + 1;
    step.step = c.LeStep;
    step.traceState = TraceState;
    step.z1 = c.LeZ1;
    step.z2 = c.LeZ2;
    step.z3 = c.LeZ3;
    step.tachoM = c.LeTachoM;
    step.tachoV1 = c.LeTachoV1;
    step.tachoV2 = c.LeTachoV2;
    step.lpc = c.LeLpc;
    step.lfc = c.LeLfc;
    step.mat = record[slot::kMatTemp];
    // The Z values printed in the loading lines are the parameter window's texts, while the step
    // positions use the Z values the FADEC reports (c.LeZ1 and the others).
    step.shownZ1 = paramWindow_.valueText(fadec_param::kRowZ1);
    step.shownZ2 = paramWindow_.valueText(fadec_param::kRowZ2);
    step.shownZ3 = paramWindow_.valueText(fadec_param::kRowZ3);

    const sd::StepLines lines = sd::stepLines(step, language());
    auto& list = window_.at("List1");
    for (const auto& line : lines.lines) {
        list.addItem(line);
    }
    // Carried into the next step, so the texts for steps 1 and 2 depend on how often step 2 has
    // been passed since the last reset.
    TraceState = static_cast<Byte>(lines.traceState);
}

void StartDebugger::emptyList() {
    window_.at("List1").clear();
    TraceActive = 0;
    LastStep = 0;
    TraceState = 0;
    // Not left enabled on an empty list until the next tick.
    enablePrint();
}

// Print stays disabled until the list holds at least two lines.
void StartDebugger::enablePrint() {
    window_.at("PrintList1").enabled = window_.at("List1").listCount() >= 2;
}

// Page by page, one document; a document that could not be made is said so
// once, with its reason, and nothing of it counts as printed.
void StartDebugger::print() {
    // A new page is started only between pages, so the first page never begins with an empty
    // sheet.
    Printer& printer = platform_.printer;
    bool first = true;
    for (const auto& page : sd::printPages(window_.at("List1").items, language())) {
        if (!first) {
            printer.newPage();
        }
        first = false;
        for (const auto& line : page) {
            printer.printLine(line);
        }
    }
    if (!printer.endDoc()) {
        reportPrintFailure(platform_);
    }
}

}  // namespace lec

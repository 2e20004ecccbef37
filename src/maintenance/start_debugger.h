#pragma once

#include "core/channels.h"
#include "core/context.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "maintenance/start_debugger_text.h"
#include "platform/platform.h"

namespace lec {

class FadecParamWindow;

// The start-up debugger `EspionStart` ("Debugger Stamp"): follows the
// programme step the selected engine's FADEC reports and writes one line a
// new step while the start order is in force, in English or French; the
// list can be emptied and printed. It exists from its menu entry until it is
// closed; Timer1 ticks meanwhile.
class StartDebugger {
public:
    static constexpr int kTickMs = 330;

    StartDebugger(Context& context, FadecParamWindow& paramWindow);
    StartDebugger(const StartDebugger&) = delete;
    StartDebugger& operator=(const StartDebugger&) = delete;

    forms::Form& form() { return window_; }

    // The menu entry "Debugger Stamp": opens the window, without blocking.
    void open();
    // Closed as by its close box.
    void close() { window_.unload(); }

    // 1 once an engine is marked selected on the main window.
    Byte TraceActive = 0;
    // The step handled last.
    Byte LastStep = 0;
    // 0, 1 or 2: which texts steps 1 and 2 get.
    Byte TraceState = 0;

private:
    // The controls as designed (start_debugger_layout.cpp).
    void build();
    // The window as it opens: English, the list empty, the trace at rest.
    void reset();
    void tick();
    void traceStep(int le);
    void emptyList();
    void enablePrint();
    void print();
    start_debugger::Language language() const;
    bool anyEngineMarked() const;

    forms::Form& window_;
    forms::Form& log_;
    LeTable& table_;
    Platform& platform_;
    Channels& channels_;
    FadecParamWindow& paramWindow_;
    Timer& stepWatch_;  // Timer1: follows the selected engine's step every 330 ms
};

}  // namespace lec

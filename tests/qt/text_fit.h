#pragma once

#include <string>
#include <vector>

#include <QFont>

#include "forms/form.h"

class QWidget;

namespace lec {

class FormViews;

// A text that does not fit its control as Qt draws it: where, what, and by how
// many pixels it runs over (across, or down for a text that must stay on one
// line or that wraps).
struct Misfit {
    std::string control;  // "Log.Label27(2)"
    std::string text;
    std::string way;  // "wide", "high"
    int excess = 0;
};

// The pixels by which the text of `control` overruns its widget `w` drawn in
// `font` (the widget's own when null): 0 when it fits, or when the control
// shows no text of its own.
std::vector<Misfit> textMisfits(const forms::Control& control, QWidget* w,
                                const QFont* font = nullptr);

// Every control of `form` that is shown (itself and its containers visible)
// and has a widget.
std::vector<const forms::Control*> shownControls(const forms::Form& form, const FormViews& views);

}  // namespace lec

#pragma once

#include "core/context.h"
#include "forms/form.h"

namespace lec {

// The SHT alarm window `SHTPC`: one input of one watched engine (the sample holder temperature or a
// channel AD1-0..3) against a reference level, supervised every 100 ms from its loading, shown or
// not.
class ShtAlarmWindow {
public:
    explicit ShtAlarmWindow(Context& context);

    // Loads the window without showing it, once a run: its settings files, its
    // supervision. Later calls do nothing.
    void load();
    bool loaded() const { return form_.loaded; }
    // Its menu entry: loads it and shows it (the other alarm windows are
    // hidden by the caller).
    void open();
    void hide() { form_.hide(); }
    // The Alarms menu switched this window's reporting (the flag in Channels
    // is already set): its blinking line follows.
    void reportingChanged();

    forms::Form& form() { return form_; }

private:
    Context& context_;
    forms::Form& form_;
};

}  // namespace lec

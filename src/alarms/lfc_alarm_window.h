#pragma once

#include "core/context.h"
#include "forms/form.h"

namespace lec {

// The LFC alarm window `ControlLfcAlarm`: the LFC reading of every watched lit engine against a Min
// and a Max, evaluated every 200 ms from its loading into LfcOutOfRange, shown or not.
class LfcAlarmWindow {
public:
    explicit LfcAlarmWindow(Context& context);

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

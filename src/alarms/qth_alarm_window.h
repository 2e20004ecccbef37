#pragma once

#include "core/context.h"
#include "forms/form.h"

namespace lec {

// The QTH alarm window `Halogen` ("  QTH Alarm Control"): the light of the QTH lamps of one watched
// engine on up to four channels AD1-0..3 against a threshold, supervised every 100 ms from its
// loading, shown or not.
class QthAlarmWindow {
public:
    explicit QthAlarmWindow(Context& context);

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

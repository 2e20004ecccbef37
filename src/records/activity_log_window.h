#pragma once

#include <optional>

#include "core/activity_log.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/platform.h"
#include "records/question_window.h"

namespace lec {

// Histo: the window that shows, tidies, prints and empties the activity log.
// Opened by the main window's "Activity Logging"; Timer1 loads the file 100 ms
// after the window opens or after "Upload File".
class ActivityLogWindow {
public:
    explicit ActivityLogWindow(Context& context);

    forms::Form& form() { return window_; }
    // Lines read by the last loading, blank ones included.
    int HistoEntryCount() const { return histoEntryCount_; }

    // What Timer1 does: read Histo.txt into the list, tidy it, write it back.
    void load();
    // Closed as by its "Quit".
    void close() { window_.unload(); }

private:
    void build();
    // Asks through the question window; the question goes with the window.
    void ask(const char* question, bool modal, void (ActivityLogWindow::*yes)());
    void askDeleteFile();
    void askPrint();
    void deleteFile();
    void print();

    Context& context_;
    forms::Form& window_;
    Platform& platform_;
    ActivityLog& activityLog_;
    QuestionWindow& question_;
    forms::Control& list_;
    Timer& loadDelay_;  // Timer1: loads Histo.txt 100 ms after opening or "Upload File"
    int histoEntryCount_ = 0;
    // The question this window asked last, by its Dialogs id.
    std::optional<int> asked_;
};

}  // namespace lec

/*
 * Builds the activity-log window and wires its File menu to loading, clearing, deleting and
 * printing the log. The constructor makes the form, its list box and the 100 ms load timer, then
 * hooks the main window's menu entry so that it shows this window. Opening the window or choosing
 * "Upload File" starts the timer; its handler load() fills the list from the file and stops the
 * timer, so each start gives exactly one load. Delete and print go through ask(), which keeps the
 * question's id so that unloading the window withdraws a question still open.
 */
#include "records/activity_log_window.h"

#include <iterator>

#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "forms/window_frame.h"
#include "platform/text_file.h"
#include "records/histo_list.h"

namespace lec {

namespace {

using forms::Kind;

// The window's outer size; the list is then sized from the client area left inside it.
constexpr int kWidth = 13470;
constexpr int kHeight = 9675;

}  // namespace

ActivityLogWindow::ActivityLogWindow(Context& context)
    : context_(context),
      window_(context.forms.create("Histo")),
      platform_(context.platform),
      activityLog_(context.activityLog),
      question_(context.question),
      list_(window_.add(Kind::ListBox, "List1")),
      loadDelay_(window_.addTimer(context.platform.scheduler.createTimer("Timer1", 100))) {
    // build() uses list_ and loadDelay_, which the member initialisers above have already made.
    build();
    context.quitTimers.add(loadDelay_);
    // load() stops the timer itself, so each start() yields one load 100 ms later.
    loadDelay_.setHandler([this] { load(); });
    // The main window's entry only shows the form; the load follows from onLoad starting the
    // timer.
    context.log.at("mnuhisto").onClick = [this] { window_.show(); };
}

void ActivityLogWindow::build() {
    window_.caption = "  Activity Logging          [File:  Histo.txt]";
    window_.setSize(kWidth, kHeight);
    window_.border = forms::BorderStyle::FixedSingle;
    window_.controlBox = false;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;

    // A fixed-pitch font, so that the columns of the records line up.
    list_.font.name = "Courier New";
    list_.font.size = 9.75;

    auto& file = window_.add(Kind::Menu, "mnuFichier");
    file.caption = "File";
    struct Entry {
        const char* name;
        const char* caption;
    };
    // Entries of the File menu in display order; those with caption "-" are the separators named
    // mnuSep.
    constexpr Entry kEntries[] = {
        {"mnuChargeFichier", "Upload File"},
        {"mnuSep1", "-"},
        {"mnuEffListe", "Delete List View"},
        {"mnuEffLeFichier", "Delete File Hdd"},
        {"mnuSep2", "-"},
        {"mnuPrinter", "Print List"},
        {"mnuSep3", "-"},
        {"mnuQuitterHisto", "Quit"},
    };
    for (const auto& [name, caption] : kEntries) {
        auto& entry = window_.add(Kind::Menu, name);
        entry.caption = caption;
        // Parented to File, so each entry sits in its drop-down rather than on the menu bar.
        entry.parentMenu = &file;
    }

    // The list fills the window under its menu bar.
    list_.setGeometry(0, 0, forms::clientWidth(window_, kTwipsPerPixel),
                      forms::clientHeight(window_, kTwipsPerPixel));

    // Reloading goes through the same 100 ms delay rather than calling load() directly.
    window_.at("mnuChargeFichier").onClick = [this] { loadDelay_.start(); };
    // Clears only the view: the file and histoEntryCount_ keep their state.
    window_.at("mnuEffListe").onClick = [this] { list_.clear(); };
    window_.at("mnuEffLeFichier").onClick = [this] { askDeleteFile(); };
    window_.at("mnuPrinter").onClick = [this] { askPrint(); };
    window_.at("mnuQuitterHisto").onClick = [this] { window_.unload(); };

    window_.onLoad = [this] { loadDelay_.start(); };
    window_.onUnload = [this] {
        // Stops a pending load from filling the list after the window has closed.
        loadDelay_.stop();
        list_.clear();
        // A question about the list is not left to act on a window that has
        // gone.
        if (asked_) {
            question_.withdraw(*asked_);
            asked_.reset();
        }
    };
}

void ActivityLogWindow::load() {
    // Count and list are reset first, so a read that yields nothing leaves only the headings.
    histoEntryCount_ = 0;
    list_.clear();
    list_.items = histo::headings();

    histo::Loaded loaded = histo::loadAndRewrite(activityLog_.path());
    histoEntryCount_ = loaded.count;
    // The records are shown even when writing the tidied file back failed; only the failure is
    // reported.
    if (!loaded.rewritten) {
        reportSaveFailure(context_, ActivityLog::kFileName);
    }
    // The record strings are moved, not copied, into the list after the headings.
    list_.items.insert(list_.items.end(), std::make_move_iterator(loaded.records.begin()),
                       std::make_move_iterator(loaded.records.end()));

    // An empty file removes the headings too, so the list shows nothing at all.
    if (histoEntryCount_ == 0) {
        list_.clear();
        platform_.dialogs.message(" Warning", "The file is empty ... ", BoxIcon::Information);
    }
    if (loaded.limitReached) {
        platform_.dialogs.message(" Warning!", "The boundaries of the list are reached!");
    }
    loadDelay_.stop();
}

void ActivityLogWindow::ask(const char* question, bool modal, void (ActivityLogWindow::*yes)()) {
    // The callback keeps `this` and the member to run; a yes answer calls, for example,
    // deleteFile().
    question_.ask(" Warning", question, modal, [this, yes](bool answer) {
        if (answer) {
            (this->*yes)();
        }
    });
    // The id of the box just opened, which onUnload passes to withdraw().
    asked_ = question_.openBox();
}

void ActivityLogWindow::askDeleteFile() {
    ask("Are you sure you want to delete the entire file", /*modal=*/true,
        &ActivityLogWindow::deleteFile);
}

void ActivityLogWindow::deleteFile() {
    // Writing an empty string empties the file rather than removing it; the list and count are
    // cleared even when writing failed.
    if (!textfile::writeAll(activityLog_.path(), "")) {
        reportSaveFailure(context_, ActivityLog::kFileName);
    }
    list_.clear();
    histoEntryCount_ = 0;
}

void ActivityLogWindow::askPrint() {
    // Unlike deleting, printing is asked without a modal box.
    ask("Are you sure you want to print the list", /*modal=*/false, &ActivityLogWindow::print);
}

// Each page is a print job of its own, as the list always went out. A job
// that could not be made is said once, with its reason, and the pages after
// it are not sent.
void ActivityLogWindow::print() {
    Printer& printer = platform_.printer;
    for (const auto& job : histo::printJobs(list_.items)) {
        for (const auto& line : job) {
            printer.printLine(line);
        }
        // endDoc() closes each page's job; the first that fails is reported and ends the printing.
        if (!printer.endDoc()) {
            reportPrintFailure(platform_);
            return;
        }
    }
}

}  // namespace lec

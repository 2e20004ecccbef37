/*
 * Drives the data logger's settings window. It shows and edits the logger's choices, keeps them in
 * NS.ini and TypeFile.ini, and starts logging. Opening the window starts openingDelay_, whose
 * handler either mirrors a running logger's choices or restores them from the files, passing
 * restored values through the same handlers a click uses. Clicks write straight into
 * logger_.choices(), and a separator click also rewrites NS.ini. The file dialog's callback sets
 * the path and offers to overwrite existing files. The Activation button checks steps 1 to 3,
 * starts the logger, rewrites TypeFile.ini and starts closeDelay_, which unloads the window.
 */
#include "records/datalogger_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/activity_log.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "platform/text_file.h"
#include "records/datalogger.h"
#include "records/datalogger_files.h"
#include "records/datalogger_lines.h"

namespace lec {

namespace files = datalogger_files;
namespace dl = datalogger;

namespace {

constexpr const char* kDataFolder = "Datalogger";

// Every member of the option array is written. Exactly one is checked when k is in 0..count-1, and
// none otherwise.
void selectOption(forms::Form& form, const char* name, int count, int k) {
    for (int i = 0; i < count; ++i) {
        form.at(name, i).checked = i == k ? 1 : 0;
    }
}

// Only the last path component, which is the form the names in List1 take.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

DataLoggerWindow::DataLoggerWindow(Context& context, DataLogger& logger)
    : context_(context),
      logger_(logger),
      form_(context.forms.create("Datalogger")),
      openingDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kOpeningMs))),
      closeDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer2", kCloseMs))),
      dialog_(context.forms, context.platform) {
    build();
    wireControls();
    context.quitTimers.add(openingDelay_);
    context.quitTimers.add(closeDelay_);
}

DataLoggerWindow::~DataLoggerWindow() = default;

void DataLoggerWindow::wireControls() {
    openingDelay_.setHandler([this] {
        // Stopping first makes each timer fire once per start.
        openingDelay_.stop();
        restoreChoices();
    });
    closeDelay_.setHandler([this] {
        closeDelay_.stop();
        form_.unload();
    });
    form_.onLoad = [this] {
        form_.at("FrameExists").visible = false;
        openingDelay_.start();
    };
    form_.onUnload = [this] {
        // Stopping both timers on unload keeps a pending restore or unload from running after the
        // form is gone.
        openingDelay_.stop();
        closeDelay_.stop();
    };

    for (int k = 0; k < dl::kFileTypeCount; ++k) {
        form_.at("Option1", k).onClick = [this, k] { fileType(k); };
    }
    for (int k = 0; k < 2; ++k) {
        form_.at("Option2", k).onClick = [this, k] { separator(k); };
    }
    for (int k = 0; k < files::kSensorFlags; ++k) {
        form_.at("Check1", k).onClick = [this, k] { sensor(k); };
    }
    for (int k = 0; k < dl::kIntervalCount; ++k) {
        form_.at("CmdInterval", k).onClick = [this, k] { interval(k); };
    }
    form_.at("Command1").onClick = [this] { createFile(); };
    // Append only hides the prompt; the existing files keep their records and logging adds to
    // them.
    form_.at("CmdAppend").onClick = [this] { form_.at("FrameExists").visible = false; };
    form_.at("CmdOverwrite").onClick = [this] { overwrite(); };
    form_.at("Activation").onClick = [this] { pressStart(); };

    context_.log.at(DataLogger::kCreateMenu).onClick = [this] { form_.show(); };
}

std::string DataLoggerWindow::folder() const {
    return textfile::join(context_.platform.appFolder, kDataFolder);
}

std::string DataLoggerWindow::appFile(std::string_view name) const {
    return textfile::join(context_.platform.appFolder, std::string(name));
}

// 50 ms after the window opens: while logging runs, the choices it writes
// with (changed since "Press to START" or not); otherwise the choices as the
// two files keep them. A file that is missing or holds something else where a
// number belongs gives the defaults for those items, and the activity log
// says so.
void DataLoggerWindow::restoreChoices() {
    form_.at("FrameExists").visible = false;
    for (int k = 0; k < files::kSensorFlags; ++k) {
        form_.at("Check1", k).enabled = true;
    }
    // While logging runs, the files are not read, so the logger's live choices are not replaced by
    // the saved ones.
    if (logger_.running()) {
        showChoices();
        return;
    }
    restoreNumbers();
    restoreTypeFile();
}

// The window as the logger's choices stand; nothing in the logger changes.
void DataLoggerWindow::showChoices() {
    const DataLogChoices& choices = logger_.choices();
    selectOption(form_, "Option1", dl::kFileTypeCount, choices.LogFileType);
    selectOption(form_, "Option2", 2, choices.LogSeparator);
    for (int k = 0; k < files::kSensorFlags; ++k) {
        form_.at("Check1", k).checked = choices.LogSensorSelected[at(k)];
    }
    showPath();
    if (choices.intervalChosen()) {
        showInterval(choices.LogIntervalIndex);
    }
}

void DataLoggerWindow::restoreNumbers() {
    const auto lines = textfile::readLines(appFile(files::kNumbersFile));
    // A missing file reads as no lines, so every item takes its default.
    files::Numbers numbers = files::readNumbers(lines.value_or(files::Lines{}));
    if (!lines || !numbers.complete) {
        context_.activityLog.WriteHisto(
            0, std::string(files::kNumbersFile) + " could not be read whole: defaults taken");
    }
    logger_.choices().LogSpareValue = numbers.spare;
    logger_.choices().LogSeparator = numbers.separator;
    selectOption(form_, "Option2", 2, numbers.separator);
}

void DataLoggerWindow::restoreTypeFile() {
    const auto lines = textfile::readLines(appFile(files::kTypeFile));
    const files::Choices saved = files::readChoices(lines.value_or(files::Lines{}));
    if (!lines || !saved.complete) {
        context_.activityLog.WriteHisto(
            0, std::string(files::kTypeFile) + " could not be read whole: defaults taken");
    }
    DataLogChoices& choices = logger_.choices();
    selectOption(form_, "Option1", dl::kFileTypeCount, saved.fileType);
    // readChoices keeps fileType in 0..3, so it always names an existing option.
    fileType(saved.fileType);
    for (int k = 0; k < files::kSensorFlags; ++k) {
        // The box is set before sensor(k) runs, because sensor reads the flag back from the box.
        form_.at("Check1", k).checked = saved.sensors[at(k)];
        sensor(k);
    }
    choices.LogFilePath = saved.filePath;
    showPath();
    for (int k = 0; k < dl::kIntervalCount; ++k) {
        // All flags are copied as stored; the loop below then applies those that are 1.
        choices.LogIntervalFlags[at(k)] = static_cast<Byte>(saved.intervals[at(k)]);
    }
    // As if its button had been pressed; with several, the last one counts.
    for (int k = 0; k < dl::kIntervalCount; ++k) {
        if (saved.intervals[at(k)] == 1) {
            interval(k);
        }
    }
}

void DataLoggerWindow::fileType(int k) {
    logger_.choices().LogFileType = k;
}

// The click writes NS.ini; restoring the option from it does not.
void DataLoggerWindow::separator(int k) {
    DataLogChoices& choices = logger_.choices();
    choices.LogSeparator = k;
    // complete plays no part in writing; the spare value is carried over unchanged.
    const files::Numbers numbers{choices.LogSpareValue, k, true};
    if (!textfile::writeLines(appFile(files::kNumbersFile), files::numbersLines(numbers))) {
        reportSaveFailure(context_, files::kNumbersFile);
    }
}

void DataLoggerWindow::sensor(int k) {
    // Any checked value other than 1 counts as off.
    logger_.choices().LogSensorSelected[at(k)] = form_.at("Check1", k).checked == 1 ? 1 : 0;
}

void DataLoggerWindow::interval(int k) {
    logger_.chooseInterval(k);
    showInterval(k);
}

void DataLoggerWindow::showInterval(int k) {
    for (int i = 0; i < dl::kIntervalCount; ++i) {
        form_.at("CmdInterval", i).back = i == k ? kGreen : colours::kButtonFace;
    }
    // For example, index 6 shows "  [1 hour] "; k must lie in 0..10 to index kIntervals.
    form_.at("LabelInterval").caption = std::string(dl::kIntervals[k].text) + " ";
}

void DataLoggerWindow::showPath() {
    form_.at("LabelPath").caption = logger_.choices().LogFilePath;
}

// The files of the data folder with the current type's extension, by name.
std::vector<std::string> DataLoggerWindow::listFiles() const {
    namespace fs = std::filesystem;
    const std::string_view ext = dl::extension(logger_.choices().LogFileType);
    std::vector<std::string> names;
    std::error_code ec;
    // Errors end the listing quietly. A missing folder gives an empty list, and an error while
    // advancing stops with the names found so far.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // An entry whose type cannot be read reports false and is skipped.
        if (!it->is_regular_file(typeEc)) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (dl::endsWithIgnoringCase(name, ext)) {
            names.push_back(std::move(name));
        }
    }
    // std::sort compares bytes, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

void DataLoggerWindow::createFile() {
    const std::vector<std::string> names = listFiles();
    auto& list = form_.at("List1");
    // The window's own list is refilled too, because fileChosen searches it for existing names.
    list.clear();
    for (const auto& n : names) {
        list.addItem(n);
    }
    dialog_.open(folder(), dl::extension(logger_.choices().LogFileType), names,
                 [this](const std::optional<std::string>& chosen) { fileChosen(chosen); });
}

// "Cancel" leaves the file chosen before as it was.
void DataLoggerWindow::fileChosen(const std::optional<std::string>& chosen) {
    if (!chosen) {
        return;
    }
    // The type's extension is appended unless the name already ends with it in any case.
    logger_.setFilePath(dl::withExtension(*chosen, dl::extension(logger_.choices().LogFileType)));
    showPath();
    const std::vector<std::string> existing = existingFiles();
    if (existing.empty()) {
        return;
    }
    auto& list = form_.at("List1");
    for (const auto& path : existing) {
        // The first existing file whose name is in the list is selected; if none is listed, the
        // selection stays as it was.
        const auto found = std::find(list.items.begin(), list.items.end(), fileName(path));
        if (found != list.items.end()) {
            list.listIndex = static_cast<int>(found - list.items.begin());
            break;
        }
    }
    // The overwrite-or-append prompt appears only when at least one of the files exists.
    form_.at("FrameExists").visible = true;
}

// The chosen file and the engine files the logger writes beside it, those
// that are there.
std::vector<std::string> DataLoggerWindow::existingFiles() const {
    const DataLogChoices& choices = logger_.choices();
    std::vector<std::string> paths = {choices.LogFilePath};
    paths.insert(paths.end(), choices.LogFilePerLe.begin(), choices.LogFilePerLe.end());
    std::vector<std::string> existing;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(existing),
                 [](const std::string& p) { return !p.empty() && textfile::exists(p); });
    return existing;
}

// The engine files are what the logger appends to: emptying the chosen name
// alone would leave the old records under the new ones.
void DataLoggerWindow::overwrite() {
    for (const auto& path : existingFiles()) {
        // Writing nothing empties the file. A failure is reported and the loop goes on to the
        // remaining files.
        if (!textfile::writeAll(path, "")) {
            reportSaveFailure(context_, fileName(path));
        }
    }
    logger_.filesEmptied();
    form_.at("FrameExists").visible = false;
    form_.at("List1").clear();
}

void DataLoggerWindow::pressStart() {
    auto& button = form_.at("Activation");
    button.caption = "Data logging is ready to run";
    const DataLogChoices& choices = logger_.choices();
    // Steps 1 to 3 are a file path, a chosen interval and a sensor choice, all judged from the
    // logger's choices.
    if (choices.LogFilePath.empty() || !choices.intervalChosen() || !choices.sensorChosen()) {
        button.back = kOrange;
        // The button stays orange while the warning shows; the message's callback turns it green
        // again with the start caption.
        context_.platform.dialogs.message(" Warning!", "Please Complete Step 1 to 3  ",
                                          BoxIcon::Critical, [this] {
                                              auto& b = form_.at("Activation");
                                              b.back = kGreen;
                                              b.caption = kStartCaption;
                                          });
        return;
    }
    logger_.start();
    button.caption = kStartCaption;
    button.back = kGreen;
    files::Choices saved;
    saved.fileType = choices.LogFileType;
    for (int k = 0; k < files::kSensorFlags; ++k) {
        saved.sensors[at(k)] = choices.LogSensorSelected[at(k)];
    }
    saved.filePath = choices.LogFilePath;
    for (int k = 0; k < dl::kIntervalCount; ++k) {
        saved.intervals[at(k)] = choices.LogIntervalFlags[at(k)];
    }
    // Logging runs whether or not the choices could be kept for the next run.
    if (!textfile::writeLines(appFile(files::kTypeFile), files::choicesLines(saved))) {
        reportSaveFailure(context_, files::kTypeFile);
    }
    // The window unloads only when closeDelay_ fires, not at once.
    closeDelay_.start();
}

void DataLoggerWindow::close() {
    if (dialog_.form().loaded) {
        // The dialog's close box runs its cancel path, so its callback receives nullopt before the
        // main window is unloaded.
        dialog_.form().closeBox();  // "Cancel"
    }
    form_.unload();
}

}  // namespace lec

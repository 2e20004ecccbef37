#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "forms/form.h"
#include "records/datalogger_file_dialog.h"

namespace lec {

class DataLogger;

// The window "Datalogger" that prepares the data logger in four steps: file
// type, separator and data file; sensors; interval; "Press to START". 50 ms
// after it opens it shows the choices of the logging under way, or when none
// runs restores them from NS.ini and TypeFile.ini; it writes NS.ini at each
// separator click and TypeFile.ini at the start, and closes itself a second
// after the start. Closing it does not stop logging.
// The menu entry "Create Datalogger" opens it.
class DataLoggerWindow {
public:
    static constexpr int kOpeningMs = 50;
    static constexpr int kCloseMs = 1000;
    static constexpr Colour kGreen = Colour::rgb(128, 255, 128);
    static constexpr Colour kOrange = Colour::rgb(255, 159, 0);
    static constexpr const char* kStartCaption = "Press to START";

    DataLoggerWindow(Context& context, DataLogger& logger);
    ~DataLoggerWindow();
    DataLoggerWindow(const DataLoggerWindow&) = delete;
    DataLoggerWindow& operator=(const DataLoggerWindow&) = delete;

    forms::Form& form() { return form_; }

    // Closed as by its close box, with the file dialog it opened cancelled.
    // Logging goes on.
    void close();

private:
    // The controls as designed (datalogger_window_layout.cpp), then what each
    // one does.
    void build();
    void wireControls();

    void restoreChoices();
    void showChoices();
    void restoreNumbers();
    void restoreTypeFile();
    void fileType(int k);
    void separator(int k);
    void sensor(int k);
    void interval(int k);
    void showInterval(int k);
    void showPath();

    void createFile();
    void fileChosen(const std::optional<std::string>& chosen);
    std::vector<std::string> existingFiles() const;
    void overwrite();

    void pressStart();

    std::string folder() const;
    std::string appFile(std::string_view name) const;
    std::vector<std::string> listFiles() const;

    Context& context_;
    DataLogger& logger_;
    forms::Form& form_;
    Timer& openingDelay_;  // Timer1: shows or restores the choices 50 ms after opening
    Timer& closeDelay_;    // Timer2: closes the window a second after the start
    DataLoggerFileDialog dialog_;
};

}  // namespace lec

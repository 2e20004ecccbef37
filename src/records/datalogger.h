#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "core/context.h"
#include "core/main_window.h"
#include "forms/form.h"
#include "records/datalogger_files.h"
#include "records/datalogger_lines.h"

namespace lec {

class TrendCharts;

// What the data logger writes and where, held for the whole run: the window
// restores them from NS.ini and TypeFile.ini and edits them; a writing pass
// takes them as they stand.
struct DataLogChoices {
    int LogFileType = 0;
    int LogSeparator = 1;
    std::array<Byte, datalogger_files::kSensorFlags> LogSensorSelected{};
    int LogIntervalIndex = 0;
    std::array<Byte, datalogger_files::kIntervals> LogIntervalFlags{};
    std::string LogFilePath;  // empty: no file chosen
    std::array<std::string, kLeCount> LogFilePerLe;
    std::string LogSpareValue = "0";

    // An interval button was pressed (or restored from TypeFile.ini).
    bool intervalChosen() const;
    // One of the eight sensors the window shows is selected.
    bool sensorChosen() const;
    datalogger::SensorSet sensors() const;
};

// The data logger on the main window: the one-minute writing pass `Timer42`
// that appends a header block and one record per lit activated engine to the
// engine's own file, the indicator `Picture3` (red at each pass, back 400 ms
// later, when the charts get their mark), and the menu entries "Create
// Datalogger" (checked while logging runs) and "OFF Datalogger". The window
// that prepares it is DataLoggerWindow.
class DataLogger {
public:
    static constexpr int kPassMs = 60000;
    static constexpr int kMarkMs = 400;
    static constexpr Colour kIndicatorRed = Colour::rgb(255, 0, 0);
    static constexpr const char* kIndicator = "Picture3";
    static constexpr const char* kCreateMenu = "mnuCreateDataLogger";
    static constexpr const char* kOffMenu = "mnuOffDataLogger";

    DataLogger(Context& context, TrendCharts& charts);

    // The indicator on the main window, hidden until the first pass.
    static void addIndicator(MainWindow& main);

    // Told 400 ms after each pass, for every engine (index) then in phase 5:
    // the trend chart draws its record mark.

    DataLogChoices& choices() { return choices_; }
    const DataLogChoices& choices() const { return choices_; }
    int LogCountdown() const { return LogCountdown_; }
    std::uint64_t LogPassCount() const { return LogPassCount_; }
    bool running() const { return passTimer_.running(); }

    // Interval button k: the chosen interval and its flags. A new interval
    // counts its minutes less one from now; the one already chosen keeps the
    // countdown under way (looking at the window postpones nothing).
    void chooseInterval(int k);
    // A new data file was chosen: its engine files, and a header block at the
    // top of each before its next record.
    void setFilePath(const std::string& path);
    // The engine files were emptied: each gets its header block again.
    void filesEmptied();
    // "Press to START" with a file, an interval and a sensor: the engine
    // files from the chosen file, Timer42 running, the menu marks. Logging
    // that was not running waits a whole interval for its first pass.
    void start();
    // "OFF Datalogger".
    void stop();

    // One tick of Timer42, as it runs every minute.
    void pass();

private:
    // The chosen interval's minutes less one.
    void restartCountdown();
    void writeEngine(int le, const std::string& date, const std::string& time,
                     const std::array<int, kLeCount>& setPoints);
    bool append(int le, const std::string& path, const std::string& line);
    void showIndicator(Colour back);
    void mark();

    Context& context_;
    forms::Form& log_;
    Channels& channels_;
    TrendCharts& charts_;
    Timer& passTimer_;  // Timer42: the one-minute writing pass
    Timer& markTimer_;

    DataLogChoices choices_;
    int LogCountdown_ = 0;
    std::uint64_t LogPassCount_ = 0;
    // The file and the columns of the header block each engine's file last
    // got: when either changes, the next pass starts a new block.
    std::array<std::string, kLeCount> headerWrittenFor_;
    // The data files that could not be written, reported once a run each.
    std::set<std::string> reported_;
};

}  // namespace lec

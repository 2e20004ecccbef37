/*
 * Runs the data logger. The pass timer ticks every minute and counts the chosen interval down; at
 * zero it writes a header block where needed and one record per activated, lit engine to that
 * engine's file, turns the indicator red and starts the mark timer. The mark timer stops itself,
 * repaints the indicator pale blue and tells the charts to mark each lit engine. DataLogChoices
 * holds the window's selections, fed through chooseInterval, setFilePath and start.
 * headerWrittenFor_ with each channel's LogHeaderWritten decides when a new header block goes out;
 * reported_ keeps write failures to one log line per file.
 */
#include "records/datalogger.h"

#include <algorithm>
#include <string_view>

#include "core/activity_log.h"
#include "core/power_setpoints.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "platform/text_file.h"
#include "records/trend_charts.h"

namespace lec {

namespace {

// The indicator: a small picture holding the word "Datalogger", beside the
// QTH button.
constexpr int kIndicatorLeft = 6240;
constexpr int kIndicatorTop = 120;
// Pixel sizes; the geometry converts them with kTwipsPerPixel.
constexpr int kIndicatorWidthPx = 81;
constexpr int kIndicatorHeightPx = 25;
constexpr const char* kIndicatorText = "Datalogger";

std::string trimmed(std::string_view s) {
    // Only spaces are trimmed: " 3:05 " gives "3:05", and a string of spaces gives "".
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

void paint(Surface& surface, Colour back) {
    surface.clear(back);
    // Each paint clears first, so the word is redrawn on the new back colour.
    surface.text(8, 5, kIndicatorText, colours::kBlack);
}

}  // namespace

bool DataLogChoices::intervalChosen() const {
    // Only a flag equal to 1 counts as chosen.
    return std::any_of(LogIntervalFlags.begin(), LogIntervalFlags.end(),
                       [](Byte f) { return f == 1; });
}

bool DataLogChoices::sensorChosen() const {
    const auto s = sensors();
    return std::any_of(s.begin(), s.end(), [](bool on) { return on; });
}

datalogger::SensorSet DataLogChoices::sensors() const {
    datalogger::SensorSet set{};
    for (int k = 0; k < datalogger::kSensors; ++k) {
        set[at(k)] = LogSensorSelected[at(k)] == 1;
    }
    return set;
}

DataLogger::DataLogger(Context& context, TrendCharts& charts)
    : context_(context),
      log_(context.log),
      channels_(context.channels),
      charts_(charts),
      passTimer_(log_.addTimer(context.platform.scheduler.createTimer("Timer42", kPassMs))),
      markTimer_(log_.addTimer(context.platform.scheduler.createTimer("TimerLogMark", kMarkMs))) {
    passTimer_.setHandler([this] { pass(); });
    markTimer_.setHandler([this] {
        // Stopped before mark(), so the mark timer fires once per start.
        markTimer_.stop();
        mark();
    });
    context.quitTimers.add(passTimer_);
    context.quitTimers.add(markTimer_);
    // Logging starts off: only the OFF entry is checked.
    log_.at(kOffMenu).checked = 1;
    log_.at(kOffMenu).onClick = [this] { stop(); };
}

void DataLogger::addIndicator(MainWindow& main) {
    auto& picture =
        main.addPicture(kIndicator, -1, kIndicatorWidthPx, kIndicatorHeightPx, colours::kPaleBlue);
    picture.setGeometry(kIndicatorLeft, kIndicatorTop, kIndicatorWidthPx * kTwipsPerPixel,
                        kIndicatorHeightPx * kTwipsPerPixel);
    picture.border = true;
    picture.visible = false;
    paint(*picture.surface, colours::kPaleBlue);
}

void DataLogger::chooseInterval(int k) {
    // Pressing the interval already chosen changes nothing, so the countdown under way goes on.
    const bool changed = !choices_.intervalChosen() || choices_.LogIntervalIndex != k;
    choices_.LogIntervalIndex = k;
    for (int i = 0; i < datalogger::kIntervalCount; ++i) {
        choices_.LogIntervalFlags[at(i)] = i == k ? 1 : 0;
    }
    if (changed) {
        restartCountdown();
    }
}

void DataLogger::restartCountdown() {
    // Minutes less one because pass() writes on the tick that finds 0: a 5-minute interval counts
    // 4, 3, 2, 1 and writes on the fifth tick.
    LogCountdown_ = datalogger::kIntervals[choices_.LogIntervalIndex].minutes - 1;
}

void DataLogger::setFilePath(const std::string& path) {
    choices_.LogFilePath = path;
    // The engine files are derived again from the path and the file type's extension on every
    // call.
    choices_.LogFilePerLe =
        datalogger::enginePaths(path, datalogger::extension(choices_.LogFileType));
}

void DataLogger::filesEmptied() {
    for (int le = 0; le < kLeCount; ++le) {
        channels_.le[at(le)].LogHeaderWritten = 0;
    }
}

// The engine files always follow the file the window shows and TypeFile.ini
// keeps, whatever was chosen earlier in the run.
void DataLogger::start() {
    // Re-deriving applies a file type changed since the path was chosen.
    setFilePath(choices_.LogFilePath);
    // Only a stopped logger restarts its countdown; a second START does not postpone the next
    // pass.
    if (!passTimer_.running()) {
        restartCountdown();
    }
    passTimer_.start();  // already running: its minute goes on
    log_.at(kCreateMenu).checked = 1;
    log_.at(kOffMenu).checked = 0;
}

void DataLogger::stop() {
    passTimer_.stop();
    log_.at(kOffMenu).checked = 1;
    log_.at(kCreateMenu).checked = 0;
    log_.at(kIndicator).visible = false;
}

void DataLogger::pass() {
    if (LogCountdown_ != 0) {
        --LogCountdown_;
        return;
    }
    std::array<int, kLeCount> setPoints{};
    // Set points are read only when the kLos sensor is selected; otherwise they stay zero.
    if (choices_.LogSensorSelected[at(datalogger::kLos)] == 1) {
        setPoints = power_setpoints::readKeeping(channels_, context_.platform.appFolder);
    }
    const std::string date = trimmed(context_.platform.clock.shortDate());
    const std::string time = trimmed(context_.platform.clock.shortTime());
    const auto& activated = context_.settings.settings().LeActivated;
    for (int le = 0; le < kLeCount; ++le) {
        // Engines not activated get neither header nor record this pass.
        if (activated[at(le)] == 1) {
            writeEngine(le, date, time, setPoints);
        }
    }
    // Counted after writing, so the very first pass writes only header blocks: writeEngine needs
    // LogPassCount_ above 0 for a record.
    ++LogPassCount_;
    showIndicator(kIndicatorRed);
    // The indicator turns back 400 ms after this pass, when the mark timer fires.
    markTimer_.start();
    restartCountdown();
}

// A file that cannot be written is skipped for this pass; its header block
// is tried again at the next one.
void DataLogger::writeEngine(int le, const std::string& date, const std::string& time,
                             const std::array<int, kLeCount>& setPoints) {
    LeChannel& channel = channels_.le[at(le)];
    const std::string& path = choices_.LogFilePerLe[at(le)];
    if (path.empty()) {
        return;
    }
    const char separator = datalogger::separator(choices_.LogSeparator);
    const auto sensors = choices_.sensors();
    const auto header = datalogger::headerBlock(sensors, separator);
    // The path and the header's second line together: a new file, new columns or a new separator
    // all start a new block.
    const std::string headerFor = path + '\n' + header[1];
    if (channel.LogHeaderWritten == 0 || headerWrittenFor_[at(le)] != headerFor) {
        for (const auto& line : header) {
            if (!append(le, path, line)) {
                // LogHeaderWritten stays 0 on failure, so the whole block is tried again at the
                // next pass.
                return;
            }
        }
        channel.LogHeaderWritten = 1;
        headerWrittenFor_[at(le)] = headerFor;
    }
    // Records only for lit engines, and not on the first pass.
    if (channel.LePhase == kPhaseLit && LogPassCount_ > 0) {
        const auto values = datalogger::sensorValues(
            channel, setPoints[at(le)], datalogger::physicalUnits(choices_.LogFileType));
        append(le, path,
               datalogger::recordLine(LogPassCount_, date, time, values, sensors, separator));
    }
}

bool DataLogger::append(int le, const std::string& path, const std::string& line) {
    if (textfile::appendLine(path, line)) {
        return true;
    }
    // insert() is false for a path already reported, so each file is logged once a run.
    if (reported_.insert(path).second) {
        context_.activityLog.WriteHisto(
            0, leText(le) + "  Datalogger file " + path + " could not be written");
    }
    return false;
}

void DataLogger::showIndicator(Colour back) {
    auto& picture = log_.at(kIndicator);
    // Both the control's back colour and its drawn surface change, so the two agree.
    picture.back = back;
    picture.visible = true;
    paint(*picture.surface, back);
}

void DataLogger::mark() {
    auto& picture = log_.at(kIndicator);
    // Only the colour is restored; the indicator stays visible until stop().
    picture.back = colours::kPaleBlue;
    paint(*picture.surface, colours::kPaleBlue);
    for (int le = 0; le < kLeCount; ++le) {
        if (channels_.le[at(le)].LePhase == kPhaseLit) {
            charts_.markLogging(le);
        }
    }
}

}  // namespace lec

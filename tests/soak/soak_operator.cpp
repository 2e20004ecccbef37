// The operator (see soak_operator.h).
#include "soak/soak_operator.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/main_window.h"
#include "core/protocol.h"
#include "platform/text_file.h"

namespace lec::soak {

namespace fs = std::filesystem;

void Operator::setUp() {
    // The data logger: CSV, a record a minute, LPC, LFC and MAT.
    rig_.click("Log.mnuCreateDataLogger");
    rig_.run(100);
    rig_.click("Datalogger.Option1(1)");
    rig_.click("Datalogger.Option2(1)");
    for (int k : {0, 1, 7}) {
        rig_.check("Datalogger.Check1(" + std::to_string(k) + ")", true);
    }
    rig_.click("Datalogger.CmdInterval(0)");
    rig_.click("Datalogger.Command1");
    rig_.set("InterCMD1.Text1", "soak");
    rig_.click("InterCMD1.CmdWrite");
    rig_.click("Datalogger.Activation");

    // The charts save each full screen.
    rig_.rightClick(shownChart());
    rig_.click("Log.mnuAutoSaveScreen");
    chartTimeBase(3);

    for (const char* entry : {"Log.mnuAlarmHalogen", "Log.mnuAlarmPlateau", "Log.mnuAlarmLFC"}) {
        rig_.click(entry);
    }
    armStopAlarm();
}

void Operator::planned() {
    if (w_.restartWanted && now() >= w_.restartAtMs && !w_.expected) {
        w_.restartWanted = false;
        startAll();
    }
    if (fastChartsUntil_ >= 0 && now() >= fastChartsUntil_) {
        fastChartsUntil_ = -1;
        chartTimeBase(3);
    }
}

void Operator::act() {
    ++w_.report.operatorActions;
    const int n = uniform(1, kLeCount);
    switch (uniform(0, 12)) {
        case 0:
            stopOne(n);
            return;
        case 9:
            startThenStop(n);
            return;
        case 10:
            startAllThenStopAll();
            return;
        case 11:
            damageSetPoints();
            return;
        case 12:
            cyclicTest(n);
            return;
        case 8:
            setPoint(n);
            return;
        case 1:
            startOne(n);
            return;
        case 2:
            stopAll();
            w_.restartLater(2);
            return;
        case 3:
            startAll();
            return;
        case 4:
            portWindowOk();
            return;
        case 5:
            settingsChange();
            return;
        case 6:
            parameterReadWrite(n);
            return;
        default:
            // The charts on the fast time base for an hour or three.
            chartTimeBase(0);
            fastChartsUntil_ = now() + uniform(1, 3) * kHour;
            return;
    }
}

void Operator::stopOne(int n) {
    const std::string i = std::to_string(n - 1);
    event("operator: Stop LE" + std::to_string(n));
    cause(n, "Stop clicked");
    w_.forbidStart(n, "Stop clicked on LE" + std::to_string(n));
    const bool stopAlarmDue = w_.stopAlarmArmedMs >= 0 &&
                              now() - w_.stopAlarmArmedMs > 21 * kSecond &&
                              engine(n).phaseShown == kPhaseLit;
    rig_.click("Log.Label26(" + i + ")");
    rig_.click("Log.Label28(" + i + ")");
    if (stopAlarmDue) {
        w_.expected = Expected{AlarmKind::Stop, now(), now() + 2 * kSecond};
        ++w_.report.alarmsExpected;
    } else {
        w_.restartLater(2);
    }
}

// A new light power for one lit engine, through the LE Power slider and
// "Single LE"; kept where the LFC stays inside its window.
void Operator::setPoint(int n) {
    const std::string i = std::to_string(n - 1);
    rig_.click("Log.Label26(" + i + ")");
    if (!reachable("Log.VScroll1") || !reachable("Log.PWIndividuel")) {
        return;
    }
    const int power = uniform(40, 110);
    event("operator: LE" + std::to_string(n) + " light power " + std::to_string(power * 10));
    rig_.set("Log.VScroll1", std::to_string(power));
    rig_.click("Log.PWIndividuel");
}

void Operator::startOne(int n) {
    if (engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n));
    clickStart(n);
    if (w_.box.answerAtMs >= 0 || !reachable("BoiteStartTest.CmdNormal")) {
        return;  // an answer is planned, or a cyclic test runs
    }
    if (w_.box.choice == 0 && chance(50)) {
        // The first answer of the run takes its time; the operator may think
        // better of the start meanwhile.
        const std::int64_t wait = uniform(5, 600) * kSecond;
        w_.box.answerAtMs = now() + wait;
        event("operator: the test box waits " + std::to_string(wait / kSecond) + " s");
        if (chance(60)) {
            later(uniform(1000, static_cast<int>(wait) - 1), [this, n] { stopOne(n); });
        }
        return;
    }
    answerTestBox(false);
}

// A Start cell clicked: the engine is a member of every cyclic test from now
// on, and its start is the user's when the box's answer lets it go ahead.
void Operator::clickStart(int n) {
    const std::string i = std::to_string(n - 1);
    rig_.click("Log.Label26(" + i + ")");
    rig_.click("Log.Label27(" + i + ")");
    w_.box.members[at(n - 1)] = true;
    // Refused after a "STOP" answer, the click still tells what the user
    // wants of the next answer.
    if (w_.box.choice == 1) {
        w_.allowStart(n);
    } else {
        w_.box.waiting.push_back(n);
    }
    if (w_.box.causedHalfEnd > now()) {
        cause(n, "cyclic test OFF half");
    }
}

// "normal", or "cyclic-test" on short or long halves.
void Operator::answerTestBox(bool cyclic) {
    w_.box.answerAtMs = -1;
    if (!reachable("BoiteStartTest.CmdNormal")) {
        return;
    }
    if (!cyclic) {
        event("operator: test box normal");
        rig_.click("BoiteStartTest.CmdNormal");
    } else {
        const bool shortHalves = chance(80);
        event(std::string("operator: test box cyclic-test, ") +
              (shortHalves ? "10 min." : "20 min."));
        rig_.click(shortHalves ? "BoiteStartTest.Option2" : "BoiteStartTest.Option1");
        rig_.click("BoiteStartTest.CmdCyclic");
        w_.box.halfMinutes = shortHalves ? 5 : 10;
        w_.box.cyclicFromMs = now();
        w_.box.causedHalfEnd = -1;
        w_.box.stopAtMs = now() + uniform(15, 240) * kMinute;
    }
    w_.box.choice = 1;
    for (const int n : w_.box.waiting) {
        w_.allowStart(n);
    }
    w_.box.waiting.clear();
}

void Operator::pressTestBoxStop() {
    w_.box.stopAtMs = -1;
    w_.box.cyclicFromMs = -1;
    if (!reachable("BoiteStartTest.CmdStop")) {
        return;
    }
    event("operator: test box STOP");
    cause(0, "test box STOP");
    rig_.click("BoiteStartTest.CmdStop");
    w_.box.choice = 2;
    w_.forbidStart(0, "the test box's STOP");
    w_.restartLater(2);
}

bool Operator::cyclicRunning() {
    return w_.box.cyclicFromMs >= 0 && rig_.form("BoiteStartTest").visible &&
           !rig_.control("BoiteStartTest.CmdCyclic").enabled;
}

// The test box's planned answers, and the stops its cyclic test gives at the
// end of each ON half (counted from the press, one minute tick at a time).
void Operator::testBoxStep() {
    if (w_.box.answerAtMs >= 0 && now() >= w_.box.answerAtMs) {
        answerTestBox(chance(50));
    }
    if (w_.box.stopAtMs >= 0 && now() >= w_.box.stopAtMs) {
        pressTestBoxStop();
    }
    if (!cyclicRunning()) {
        return;
    }
    const std::int64_t half = w_.box.halfMinutes * kMinute;
    const std::int64_t halves = (now() - w_.box.cyclicFromMs) / half + 1;
    const std::int64_t end = w_.box.cyclicFromMs + halves * half;
    if (halves % 2 == 1 && end - now() <= 3 * kSecond && w_.box.causedHalfEnd != end) {
        w_.box.causedHalfEnd = end;
        for (int n = 1; n <= kLeCount; ++n) {
            if (w_.box.members[at(n - 1)]) {
                cause(n, "cyclic test OFF half");
            }
        }
    }
}

// A cyclic test begun from an engine that is off.
void Operator::cyclicTest(int n) {
    if (cyclicRunning() || w_.box.answerAtMs >= 0 || engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n) + " for a cyclic test");
    clickStart(n);
    answerTestBox(true);
}

// A start stopped while it waits for its parameter read.
void Operator::startThenStop(int n) {
    if (w_.box.choice != 1 || w_.box.answerAtMs >= 0 || engine(n).phaseShown != kPhaseOff) {
        return;
    }
    event("operator: Start LE" + std::to_string(n) + ", then Stop at once");
    clickStart(n);
    if (reachable("BoiteStartTest.CmdNormal")) {
        answerTestBox(false);
    }
    rig_.run(uniform(50, 2600));
    answerBoxes();
    stopOne(n);
}

// STOP All while START All's pass reads the engines' parameters.
void Operator::startAllThenStopAll() {
    startAll();
    rig_.run(uniform(300, 8000));
    answerBoxes();
    stopAll();
    w_.restartLater(2);
}

// ConsignePW.ini as a hand or a full disk leaves it: gone, cut short or with
// a line that is no number; mended later, or not.
void Operator::damageSetPoints() {
    const std::string path = rig_.path("ConsignePW.ini");
    std::vector<std::string> lines(kLeCount, "80");
    switch (uniform(0, 2)) {
        case 0: {
            event("operator: ConsignePW.ini removed");
            std::error_code ec;
            fs::remove(path, ec);
            break;
        }
        case 1:
            lines.resize(static_cast<std::size_t>(uniform(0, kLeCount - 1)));
            event("operator: ConsignePW.ini cut to " + std::to_string(lines.size()) + " lines");
            textfile::writeLines(path, lines);
            break;
        default: {
            static constexpr const char* kGarbage[] = {"", "abc", "7O", "1e9", " - "};
            const int line = uniform(0, kLeCount - 1);
            lines[at(line)] = kGarbage[uniform(0, 4)];
            event("operator: ConsignePW.ini line " + std::to_string(line + 1) + " reads \"" +
                  lines[at(line)] + "\"");
            textfile::writeLines(path, lines);
            break;
        }
    }
    if (chance(70)) {
        later(uniform(5, 120) * kMinute, [this, path] {
            event("operator: ConsignePW.ini mended");
            textfile::writeLines(path, std::vector<std::string>(kLeCount, "60"));
        });
    }
}

void Operator::startAll() {
    event("operator: START All");
    answerBoxes();
    rig_.rightClick(shownCell("Label27"));
    rig_.answer(BoxButton::Yes);
    w_.allowStart(0);
    later(3 * kMinute, [this] { qthOnIfOff(); });
    later(3 * kMinute, [this] { armStopAlarm(); });
}

void Operator::stopAll() {
    event("operator: STOP All");
    cause(0, "STOP All");
    answerBoxes();
    rig_.rightClick(shownCell("Label28"));
    rig_.answer(BoxButton::Yes);
    w_.forbidStart(0, "STOP All");
}

void Operator::portWindowOk() {
    event("operator: port window OK");
    rig_.click("Log.ActiveDesactiveRS232");
    rig_.click("ConfigurationRS232.Command1");
    w_.settledFrom = now() + kSettleMs;
}

void Operator::settingsChange() {
    const std::string name = "Soak lab " + std::to_string(uniform(1, 99));
    event("operator: customer name " + name);
    rig_.click("Log.mnuParameterVB");
    rig_.set("ParamLogicielVB.Text2", name);
    rig_.close("ParamLogicielVB");
}

void Operator::parameterReadWrite(int n) {
    if (engine(n).phaseShown != kPhaseOff || cabinet_.fadec(n).phase() != kPhaseOff) {
        return;
    }
    const std::string i = std::to_string(n - 1);
    event("operator: LE" + std::to_string(n) + " parameters read and written back");
    rig_.click("Log.Label26(" + i + ")");
    if (!reachable("Log.mnuFadecParameters")) {
        return;
    }
    rig_.click("Log.mnuFadecParameters");
    rig_.run(300);
    for (const char* button : {"FadecParameters.ReadConfig", "FadecParameters.WriteConfig"}) {
        if (reachable(button)) {
            rig_.click(button);
            rig_.run(5 * kSecond);
            answerBoxes();
        }
    }
    if (reachable("FadecParameters.CDMQuitter")) {
        rig_.click("FadecParameters.CDMQuitter");
    }
}

// The Start or Stop cell (`array`) the LE table shows: the selected
// engine's; LE-1's, selected first, when none is.
std::string Operator::shownCell(const char* array) {
    for (int i = 0; i < kLeCount; ++i) {
        const std::string address = std::string("Log.") + array + "(" + std::to_string(i) + ")";
        if (reachable(address)) {
            return address;
        }
    }
    rig_.click("Log.Label26(0)");
    return std::string("Log.") + array + "(0)";
}

// The chart the main window shows (the selected engine's); one time base
// and one Auto-Save serve all six.
std::string Operator::shownChart() {
    for (const char* chart : kChartPictures) {
        if (reachable(std::string("Log.") + chart)) {
            return std::string("Log.") + chart;
        }
    }
    rig_.click("Log.Label26(0)");
    return std::string("Log.") + kChartPictures[0];
}

// What the operator can click now (a shown window, a control shown and
// enabled in shown containers).
bool Operator::reachable(const std::string& address) {
    const forms::Control& c = rig_.control(address);
    bool can = c.form().visible;
    for (const forms::Control* k = &c; k != nullptr && can; k = k->container) {
        can = k->visible && k->enabled;
    }
    return can;
}

void Operator::qthOnIfOff() {
    if (rig_.program->channels().le[at(kWatchedLe - 1)].LeQthCommand == 0 && lit(kWatchedLe) &&
        reachable("Log.ComQTH")) {
        event("operator: QTH lamps on");
        rig_.click("Log.ComQTH");
    }
}

// Once it has reported, the stop alarm is off until it is switched off and
// on again.
void Operator::armStopAlarm() {
    if (w_.stopAlarmArmedMs >= 0) {
        return;
    }
    auto& entry = rig_.control("Log.mnuStopAlarm");
    event("operator: Stop Alarm armed");
    if (entry.checked != 0) {
        rig_.click("Log.mnuStopAlarm");
    }
    rig_.click("Log.mnuStopAlarm");
    w_.stopAlarmArmedMs = now();
}

void Operator::chartTimeBase(int entry) {
    event("operator: chart time base " + std::to_string(entry));
    rig_.rightClick(shownChart());
    rig_.click("Log.mnuTimeBase(" + std::to_string(entry) + ")");
}

// The pictures go to the archive every ten minutes, as a lab's would: a
// week of them is far more than a disk should hold for a test.
void Operator::archivePictures() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(rig_.path("Img"), ec)) {
        if (entry.path().extension() == ".bmp") {
            ++w_.report.pictures;
        }
        fs::remove(entry.path(), ec);
    }
}

}  // namespace lec::soak

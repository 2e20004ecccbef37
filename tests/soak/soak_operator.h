#pragma once

#include <string>

#include "soak/soak_world.h"

namespace lec::soak {

// An operator at work, through the program's windows only: starts and
// stops of one engine or all, the test box's answers and its cyclic tests,
// starts stopped while they wait, light powers, the port window, the
// software settings, parameter reads and writes, the charts' time base, a
// damaged set-point file, the QTH lamps and the stop alarm.
class Operator : Part {
public:
    explicit Operator(World& world) : Part(world) {}

    // The data logger, the charts' pictures and every alarm armed.
    void setUp();
    // One action at random.
    void act();
    // The test box's planned answers and STOP, and the causes its cyclic
    // test gives.
    void testBoxStep();
    // What else was planned for now: a START All after a stop (once no
    // alarm is awaited), the charts back on their time base.
    void planned();

    void startAll();
    void qthOnIfOff();
    void damageSetPoints();
    // The pictures go to the archive (counted in the report).
    void archivePictures();

private:
    void stopOne(int n);
    void startOne(int n);
    void clickStart(int n);
    void startThenStop(int n);
    void startAllThenStopAll();
    void cyclicTest(int n);
    void answerTestBox(bool cyclic);
    void pressTestBoxStop();
    bool cyclicRunning();
    void setPoint(int n);
    void stopAll();
    void portWindowOk();
    void settingsChange();
    void parameterReadWrite(int n);
    void armStopAlarm();
    void answerBoxes() { w_.answerBoxes(); }
    bool reachable(const std::string& address);
    std::string shownCell(const char* array);
    std::string shownChart();
    void chartTimeBase(int entry);

    std::int64_t fastChartsUntil_ = -1;
};

}  // namespace lec::soak

#include "platform/qt/program_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_scheduler.h"
#include "qt/qt_wait.h"

namespace lec {
namespace {

using test::runEventsUntil;

// Each way an event reaches the program tells the listener once its handler
// has run, so what the listener does (bring the windows up to date) sees the
// handler's effect.
TEST(ProgramEvents, EachEventTellsTheListenerAfterItsHandler) {
    std::vector<std::string> seen;
    std::string state = "start";
    const ProgramEventListener listener([&] { seen.push_back(state); });

    QtScheduler scheduler;
    auto timer = scheduler.createTimer("Timer1", 5, [&] { state = "ticked"; });
    timer->start();
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
    timer->stop();
    EXPECT_EQ(seen, std::vector<std::string>{"ticked"});

    seen.clear();
    scheduler.post([&] { state = "posted"; });
    test::runPendingEvents();
    EXPECT_EQ(seen, std::vector<std::string>{"posted"});

    seen.clear();
    QtDialogs dialogs;
    dialogs.question("LE-1", "Start?", [&](bool yes) { state = yes ? "yes" : "no"; });
    QMessageBox* box = dialogs.messageBox(dialogs.openBoxes().front().id);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Yes") {
            button->click();
        }
    }
    EXPECT_EQ(seen, std::vector<std::string>{"yes"});
    test::runPendingEvents();
}

// The newest listener is told; when it goes, the one before it again.
TEST(ProgramEvents, TheNewestListenerIsTold) {
    int older = 0;
    int newer = 0;
    const ProgramEventListener first([&] { ++older; });
    {
        const ProgramEventListener second([&] { ++newer; });
        programEventHandled();
    }
    programEventHandled();
    EXPECT_EQ(older, 1);
    EXPECT_EQ(newer, 1);
}

}  // namespace
}  // namespace lec

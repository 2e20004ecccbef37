#include "app/qt/interrupt_watch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "qt/qt_wait.h"

namespace lec {
namespace {

using test::runEventsUntil;

// The signal reaches the callback on the event loop, not inside the handler;
// once the watch is gone the signal's earlier disposition is back.
TEST(InterruptWatch, SignalIsHandedToTheEventLoop) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    std::vector<int> seen;
    {
        InterruptWatch watch([&seen](int signal) { seen.push_back(signal); });
        ASSERT_TRUE(watch.active());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(seen.empty());  // nothing is done in the handler
        ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(seen, std::vector<int>{SIGTERM});
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(InterruptWatch, AnIgnoredSignalStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &before), 0);
    {
        InterruptWatch watch([](int) {});
        struct sigaction now {};
        ASSERT_EQ(::sigaction(SIGINT, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    ::sigaction(SIGINT, &before, nullptr);
}

}  // namespace
}  // namespace lec

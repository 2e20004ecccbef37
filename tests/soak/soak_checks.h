#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "soak/soak_world.h"

namespace lec::soak {

// The rules that hold across the program's pieces, checked as the run goes:
// every alarm report has a condition behind it (judged on the frames the
// boards sent) and is given once a latch, with its stop orders to every
// engine; every stop order has a cause; no start order follows a stop
// without a user's start since; a lit lamp's set-point stays in 30..130;
// each frame with 123 is answered, on time; the activity log holds what was
// written; the data logger writes one record a pass for each lit engine; the
// heap stays flat; and after Quit nothing runs or is sent.
class Checks : Part {
public:
    explicit Checks(World& world);
    ~Checks();

    // Watches the frames each board sends and takes, and each activity record.
    void watch();
    // Every frame with 123 on a settled line got its answer.
    void answers();
    // Which engines the LE table shows lit around each pass of the data logger.
    void samplePass();
    // The alarm awaited: reported in time, and its stop orders given.
    void expectations();
    void hourly();
    // The activity log, the data logger and the heap at the end, then Quit.
    void finish();

private:
    void watchFrames();
    void frameSent(int n, std::string_view frame);
    bool seen(int n, const std::function<bool(const Sent&)>& condition);
    std::optional<std::string> missingCondition(AlarmKind kind, std::string_view message);
    void commandTaken(int n, const sim::FadecModel::CommandTaken& c);
    void recordWritten(const std::string& record, bool written);
    void checkActivityLog();
    void checkDataLogger();
    void checkMemory();
    void checkQuit();

    std::unique_ptr<Timer> frameWatch_;
    std::map<std::string, int> reportsThisLatch_;  // alarm record -> times since the last start

    // The activity log: the records the program wrote, not yet found in the file.
    std::deque<std::string> pendingRecords_;
    std::uintmax_t histoChecked_ = 0;  // bytes of Histo.txt already compared

    // The data logger: passes with the lit engines on either side of them.
    std::uint64_t passesSeen_ = 0;
    struct Pass {
        std::uint64_t number;
        std::array<bool, kLeCount> litBefore;
        std::optional<std::array<bool, kLeCount>> litAfter;
        std::array<bool, kLeCount> unsure;
    };
    std::deque<Pass> passes_;
    std::array<bool, kLeCount> lastLit_{};
    std::array<std::uintmax_t, kLeCount> dataChecked_{};
    std::array<std::uint64_t, kLeCount> lastDataPass_{};
};

}  // namespace lec::soak

#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lec::soak {

// A long run of the whole program on the test rig: six engines of the demo
// cabinet, the data logger, the trend charts saving their pictures, all four
// alarms armed, faults of the FADECs and of their lines and an operator's
// actions at random moments. Every random choice comes from one generator
// seeded with `seed`, so a seed replays the same run.
struct SoakOptions {
    std::uint64_t seed = 1;
    double hours = 6;             // virtual time
    std::ostream* log = nullptr;  // one line for each event and each hour's checks
};

struct SoakReport {
    // Hash of everything the run did and saw: each event of the driver, each
    // command frame each FADEC took and each activity record.
    std::uint64_t traceHash = 0;
    // Each broken rule, with its time and what broke it.
    std::vector<std::string> failures;

    std::int64_t virtualMs = 0;
    double wallSeconds = 0;
    std::uint64_t faults = 0;
    std::uint64_t operatorActions = 0;
    std::uint64_t alarmsExpected = 0;
    std::uint64_t alarmRecords = 0;
    // Reports right after a frame lengthened on its cable (read with its
    // fields shifted), which no rule of the program can tell from a true one.
    std::uint64_t alarmsFromLengthenedFrames = 0;
    std::uint64_t stopOrders = 0;
    std::uint64_t answersChecked = 0;
    std::uint64_t earlyAnswers = 0;  // before the full 30 ms: the send timer was running
    std::uint64_t activityRecords = 0;
    std::uint64_t dataRecords = 0;
    std::uint64_t dataPassesChecked = 0;
    std::uint64_t pictures = 0;
    // Heap in use (bytes) at the end of each virtual hour.
    std::vector<std::size_t> heapByHour;

    std::string summary() const;
};

SoakReport runSoak(const SoakOptions& options);

}  // namespace lec::soak

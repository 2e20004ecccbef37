#pragma once

#include <cstdint>

// How the simulated board keeps its hour counters: it counts milliseconds,
// and reports minutes and four-hour blocks in its counter frames.
namespace lec::sim {

inline constexpr std::int64_t kMsPerMinute = 60000;
inline constexpr std::int64_t kMinutesPerBlock = 240;  // the counters count four-hour blocks

}  // namespace lec::sim

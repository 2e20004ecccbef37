// lec_soak [--seed N] [--hours H] [gtest options]: the soak of soak_driver.h.
// LEC_SOAK_SEED and LEC_SOAK_HOURS stand in for the options; without either
// the seed is taken from the clock. The seed is printed first, so that a
// failing run is replayed exactly with the same two options. --verbose prints
// each event and each hour's figures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

#include "soak/soak_driver.h"

namespace lec::soak {
namespace {

std::uint64_t g_seed = 0;
double g_hours = 6;
bool g_verbose = false;

TEST(Soak, Run) {
    std::cout << "soak seed " << g_seed << ", " << g_hours
              << " virtual hours (replay: lec_soak --seed " << g_seed << " --hours " << g_hours
              << ")" << std::endl;
    SoakOptions options{g_seed, g_hours, g_verbose ? &std::cout : nullptr};
    const SoakReport report = runSoak(options);
    std::cout << report.summary() << std::endl;
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }
}

TEST(Soak, TheSameSeedReplaysTheSameRun) {
    SoakOptions options{g_seed, g_hours};
    const SoakReport first = runSoak(options);
    const SoakReport second = runSoak(options);
    EXPECT_EQ(first.traceHash, second.traceHash) << "seed " << g_seed;
    EXPECT_EQ(first.failures, second.failures);
    EXPECT_GT(first.faults, 0u);
    options.seed = g_seed + 1;
    EXPECT_NE(runSoak(options).traceHash, first.traceHash) << "another seed, another run";
}

}  // namespace
}  // namespace lec::soak

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The run's application folder in memory when the machine has a place
    // for it: a week of pictures and records goes through it.
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) {
        ::setenv("TMPDIR", "/dev/shm", 0);
    }
    using lec::soak::g_hours;
    using lec::soak::g_seed;
    g_seed = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    if (const char* seed = std::getenv("LEC_SOAK_SEED")) {
        g_seed = std::strtoull(seed, nullptr, 10);
    }
    if (const char* hours = std::getenv("LEC_SOAK_HOURS")) {
        g_hours = std::strtod(hours, nullptr);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            g_seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--hours" && i + 1 < argc) {
            g_hours = std::strtod(argv[++i], nullptr);
        } else if (arg == "--verbose") {
            lec::soak::g_verbose = true;
        } else {
            std::cerr << "lec_soak: unknown option " << arg
                      << " (lec_soak [--seed N] [--hours H] [--verbose] [gtest options])\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}

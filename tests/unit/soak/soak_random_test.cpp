/*
 * Pins the soak generators: SplitMix64 and Random::fromState against fixed output sequences, the
 * first draws of next, uniform, chance and geometric from fixed seeds, and how those draws spread
 * over their ranges. A soak run replays from its seed only while these sequences hold.
 */
#include "soak/soak_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace lec::soak {
namespace {

// The generators against published outputs of the reference algorithms.
TEST(SoakRandom, GeneratorsGiveTheReferenceOutputs) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint64_t> outputs;
    };
    // Each case builds a fresh generator, so the expected values are the very first outputs after
    // seeding, in order.
    const Case splitMix[] = {
        {1234567,
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
          4593380528125082431ULL, 16408922859458223821ULL}},
        {0, {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL}},
    };
    for (const Case& c : splitMix) {
        SplitMix64 g(c.seed);
        for (const std::uint64_t expected : c.outputs) {
            // The seed in the message tells which case failed.
            EXPECT_EQ(g.next(), expected) << "SplitMix64 from " << c.seed;
        }
    }
    // xoshiro256** from the state 1, 2, 3, 4: the first output is
    // rotl(2 * 5, 7) * 9 = 11520, the second has s[1] = 0.
    Random x = Random::fromState({1, 2, 3, 4});
    for (const std::uint64_t expected : {11520ULL, 0ULL, 1509978240ULL, 1215971899390074240ULL,
                                         1216172134540287360ULL, 607988272756665600ULL}) {
        EXPECT_EQ(x.next(), expected);
    }
}

// A seed's draws, pinned: a soak's seed replays only while these hold.
TEST(SoakRandom, ASeedDrawsTheSameNumbersEverywhere) {
    struct Case {
        std::uint64_t seed;
        std::array<std::uint64_t, 4> outputs;
    };
    const Case cases[] = {
        {0,
         {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL,
          0x6aa594f1262d2d2cULL}},
        {1,
         {0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL,
          0x642e1c7bc266a3a7ULL}},
    };
    for (const Case& c : cases) {
        // Every case restarts from its own seed, so the four expected values are the first four
        // calls to next.
        Random r(c.seed);
        for (const std::uint64_t expected : c.outputs) {
            EXPECT_EQ(r.next(), expected) << "seed " << c.seed;
        }
    }

    // Each of dice, wide, coin and waits starts again from seed 1. Each list is therefore the
    // first draws of one seed through a different mapping, and a change in any one mapping shows
    // in its own list.
    Random dice(1);
    std::vector<int> rolls;
    for (int i = 0; i < 10; ++i) {
        rolls.push_back(dice.uniform(1, 6));
    }
    EXPECT_EQ(rolls, (std::vector<int>{5, 4, 4, 3, 5, 1, 1, 3, 6, 4}));

    Random wide(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) {
        // A span of 260 values, from -5 to 254, which is not a power of two.
        values.push_back(wide.uniform(-5, 254));
    }
    EXPECT_EQ(values, (std::vector<int>{177, 130, 144, 96, 176}));

    Random coin(1);
    std::vector<bool> heads;
    for (int i = 0; i < 10; ++i) {
        heads.push_back(coin.chance(35));
    }
    EXPECT_EQ(heads, (std::vector<bool>{false, false, false, false, false, true, true, false, false,
                                        false}));

    Random waits(1);
    std::vector<std::int64_t> trials;
    for (int i = 0; i < 5; ++i) {
        // geometric is checked elsewhere only as at least 1 and with a mean near its argument;
        // here its exact values are pinned.
        trials.push_back(waits.geometric(900));
    }
    EXPECT_EQ(trials, (std::vector<std::int64_t>{1598, 488, 1082, 464, 344}));
}

// Every value of a range comes, none outside it, each about as often; the
// edge cases of the mapping (one value, a span whose 2^32 mod s is large).
TEST(SoakRandom, DrawsCoverTheirRangeEvenly) {
    struct Case {
        int lo;
        int hi;
    };
    for (const Case c : {Case{1, 6}, Case{0, 2}, Case{-3, 3}, Case{7, 7}, Case{0, 99}}) {
        // Each range restarts from seed 42, so no case depends on the draws of an earlier one.
        Random r(42);
        const int span = c.hi - c.lo + 1;
        std::vector<int> counts(static_cast<std::size_t>(span));
        // 2000 draws per value, with a tolerance of 250 (12.5%). For 7..7 the span is 1, so all
        // 2000 draws must be 7.
        const int draws = 2000 * span;
        for (int i = 0; i < draws; ++i) {
            const int v = r.uniform(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            // The ASSERTs above keep v - lo within 0..span-1, so the index stays inside counts.
            ++counts[static_cast<std::size_t>(v - c.lo)];
        }
        for (const int count : counts) {
            EXPECT_NEAR(count, 2000, 250) << c.lo << ".." << c.hi;
        }
    }
    // A span far from a power of two: -2^30 .. 2^31 - 1 is 3 * 2^30 values,
    // and a quarter of the products are drawn again.
    Random r(7);
    const int hi = std::numeric_limits<int>::max();
    long long upperThird = 0;
    for (int i = 0; i < 30000; ++i) {
        const int v = r.uniform(-(1 << 30), hi);
        ASSERT_GE(v, -(1 << 30));
        ASSERT_LE(v, hi);
        // Values from 2^30 to 2^31-1 are 2^30 of the 3 * 2^30 in range, a third, so 30000 draws
        // should give about 10000, within 500.
        upperThird += v >= (1 << 30) ? 1 : 0;
    }
    EXPECT_NEAR(upperThird, 10000, 500);

    Random coin(3);
    int heads = 0;
    for (int i = 0; i < 100000; ++i) {
        heads += coin.chance(35) ? 1 : 0;
    }
    // 35% of 100000 draws is 35000, within 600.
    EXPECT_NEAR(heads, 35000, 600);
    Random never(3);
    Random always(3);
    // chance(0) and chance(100) are the two ends, checked 1000 times each with no exception
    // allowed.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(never.chance(0));
        ASSERT_TRUE(always.chance(100));
    }

    Random waits(5);
    long long total = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::int64_t t = waits.geometric(60);
        // A wait is at least one trial, never 0.
        ASSERT_GE(t, 1);
        total += t;
    }
    // The mean of 4000 draws must lie within 3 (5%) of the argument 60.
    EXPECT_NEAR(static_cast<double>(total) / 4000, 60, 3);
}

}  // namespace
}  // namespace lec::soak

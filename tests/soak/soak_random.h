#pragma once

// The soak's random numbers: the generator and every mapping onto a range
// are written out here, so that a seed draws the same numbers with any
// compiler and standard library (the standard's distributions leave their
// mapping to the library).

#include <array>
#include <cstdint>

namespace lec::soak {

// SplitMix64: a 64-bit counter stepped by the golden ratio and scrambled.
// It spreads a seed, however plain (0, 1, 2 ...), into a generator's state.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// xoshiro256** (256 bits of state, 64-bit outputs), its state the first four
// outputs of SplitMix64 from the seed.
class Random {
public:
    using State = std::array<std::uint64_t, 4>;

    explicit Random(std::uint64_t seed) {
        SplitMix64 spread(seed);
        for (std::uint64_t& word : s_) {
            word = spread.next();
        }
    }
    // A state given word for word (not all zero).
    static Random fromState(const State& state) { return Random(state); }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // A whole number in lo..hi (hi - lo below 2^32 - 1), each equally likely.
    // Lemire's multiply-shift: the high 32 bits x of an output times the
    // span s is a 64-bit product whose high half is the draw; the products
    // whose low half falls below 2^32 mod s would favour some draws, so for
    // those another output is taken.
    int uniform(int lo, int hi) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
        std::uint64_t product = high32() * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0U - span) % span;  // 2^32 mod span
            while (low < threshold) {
                product = high32() * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(static_cast<std::int64_t>(lo) +
                                static_cast<std::int64_t>(product >> 32));
    }

    // True with a chance of `percent` in a hundred: uniform(0, 99) < percent.
    bool chance(int percent) { return uniform(0, 99) < percent; }

    // The number of trials up to and including the first success of a
    // 1-in-`mean` chance (uniform(1, mean) == 1): 1, 2, 3 ... with `mean`
    // as their mean; the waiting time of an event that comes at random, in
    // whole steps.
    std::int64_t geometric(int mean) {
        std::int64_t trials = 1;
        while (uniform(1, mean) != 1) {
            ++trials;
        }
        return trials;
    }

private:
    explicit Random(const State& state) : s_(state) {}

    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t high32() { return next() >> 32; }

    State s_{};
};

}  // namespace lec::soak

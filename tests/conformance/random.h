// Seeded pseudo-random values for scenario inputs: the same sequence on every
// platform (the standard distributions are not specified bit for bit).
#pragma once

#include <cstdint>

namespace conformance {

// SplitMix64.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint32_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // Uniform enough in [0, bound) for test inputs; bound > 0.
    std::uint32_t below(std::uint32_t bound) { return next() % bound; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(next()); }
    // A coverage level, 0 to 31.
    std::uint8_t level() { return static_cast<std::uint8_t>(below(32)); }

private:
    std::uint64_t state_;
};

}  // namespace conformance

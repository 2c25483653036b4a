// Seeded pseudo-random values for scenario inputs: the same sequence on every
// platform (the standard distributions are not specified bit for bit).
#pragma once

#include <cstdint>
#include <string>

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
    // In [low, high]; low <= high.
    std::int32_t between(std::int32_t low, std::int32_t high) {
        const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + next() % (span + 1u));
    }
    // True once in `odds` draws on average.
    bool one_in(std::uint32_t odds) { return below(odds) == 0; }

private:
    std::uint64_t state_;
};

// A scenario's seed, from its name: renaming a scenario reseeds it, adding
// one leaves the others as they were.
inline std::uint64_t seed_of(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace conformance

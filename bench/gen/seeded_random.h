#pragma once
// The generators' source of randomness: SplitMix64, small and the same on every platform, so a seed names
// one account set everywhere.

#include <cstdint>

namespace bench {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from low to high, both included.
    long long between(long long low, long long high) {
        return low + static_cast<long long>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool oneIn(int count) { return next() % static_cast<std::uint64_t>(count) == 0; }

  private:
    std::uint64_t state_;
};

}  // namespace bench

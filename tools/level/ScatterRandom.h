#pragma once
#include <cstdint>

namespace lf::tools {

// The level tool's own random source (SplitMix64): the same seed places
// the same scenery on every machine and standard library, so regenerating
// an unchanged description gives the same file.
class ScatterRandom {
public:
    explicit ScatterRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [min, max).
    float Range(float min, float max) {
        const double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
        return static_cast<float>(min + (max - min) * unit);
    }

private:
    uint64_t state_;
};

}  // namespace lf::tools

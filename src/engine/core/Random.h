#pragma once
#include <cstdint>
#include <random>

namespace lf {

// The one random source of the process. Distributions are written here rather
// than taken from <random> so that a seed gives the same run on every library.
class Random {
public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    // Lower bound included, upper excluded; an empty range answers min.
    static int Range(int min, int maxExclusive);
    // Both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    static uint32_t NextUInt() { return static_cast<uint32_t>(Engine()()); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine(0x5eed);
        return engine;
    }
};

}  // namespace lf

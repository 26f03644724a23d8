/*
 * Maps raw 32-bit draws to int and float ranges.
 */
#include "engine/core/Random.h"

namespace lf {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // With a span of 3 the limit is 4294967295, so only that one draw is repeated.
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

// A float holds 24 bits exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace lf

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace lf {

// Which of the 32 layers collide with which. Symmetric; every pair collides
// until content or code says otherwise. Process-wide, like the layer names.
class LayerCollisionMatrix {
public:
    static bool Collides(int layerA, int layerB);
    static void SetCollides(int layerA, int layerB, bool collides);
    // The layers that `layer` collides with, as a mask.
    static uint32_t MaskOf(int layer);
    static void ResetToDefaults();
    // Bumped on every change, so worlds know to re-filter the pairs they hold.
    static uint64_t version() { return version_; }

private:
    static std::array<uint32_t, 32>& Rows();
    static inline uint64_t version_ = 0;
};

}  // namespace lf

/*
 * Keeps one 32-bit row per layer, in which bit n tells whether that layer collides with layer n.
 * Each write sets both mirrored bits, so either row gives the same answer, and raises version_.
 * Numbers outside 0..31 collide with nothing and cannot be set.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace lf {

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

std::array<uint32_t, 32>& LayerCollisionMatrix::Rows() {
    static std::array<uint32_t, 32> rows = [] {
        std::array<uint32_t, 32> r;
        r.fill(~0u);
        return r;
    }();
    return rows;
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return (Rows()[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void LayerCollisionMatrix::SetCollides(int layerA, int layerB, bool collides) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return;
    auto& rows = Rows();
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    auto& rowA = rows[static_cast<size_t>(layerA)];
    auto& rowB = rows[static_cast<size_t>(layerB)];
    // SetCollides(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5. For equal layers both
    // references name one row and the second write repeats the first.
    rowA = collides ? (rowA | bitB) : (rowA & ~bitB);
    rowB = collides ? (rowB | bitA) : (rowB & ~bitA);
    ++version_;
}

uint32_t LayerCollisionMatrix::MaskOf(int layer) {
    if (!IsLayer(layer)) return 0;
    return Rows()[static_cast<size_t>(layer)];
}

void LayerCollisionMatrix::ResetToDefaults() {
    Rows().fill(~0u);
    ++version_;
}

}  // namespace lf

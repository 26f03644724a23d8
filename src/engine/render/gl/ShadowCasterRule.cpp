/*
 * Picks shadow casters by flags, world box and screen size.
 */
#include "engine/render/gl/ShadowCasterRule.h"

#include <algorithm>

namespace lf {

bool ShadowCasterRule::IsFloor(const Bounds& world) {
    const Vec3 size = world.size();
    // A 1 by 0.04 slab passes, as 1 >= 0.8; the last test rejects a box of no size.
    return size.y <= kFloorThickness && std::max(size.x, size.z) >= kFloorFlatness * size.y &&
           std::max(size.x, size.z) > 0;
}

bool ShadowCasterRule::Casts(bool isCastShadows, bool isTransparent, const Bounds& world, float screenSize,
                             const RenderEnvironment& environment) {
    if (!isCastShadows || isTransparent) return false;
    if (!environment.isFloorsCasting && IsFloor(world)) return false;
    // Negated so that a NaN size still casts.
    return !(screenSize < environment.shadowCasterMinSize);
}

}  // namespace lf

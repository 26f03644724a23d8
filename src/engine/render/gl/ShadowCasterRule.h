#pragma once
#include "engine/render/Bounds.h"
#include "engine/render/gl/RenderEnvironment.h"

namespace lf {

// Which opaque items draw into the shadow map. Besides the renderer's own
// `isCastShadows`:
// - a floor (a flat, level item: ground planes, paths lying on the ground)
//   never casts: nothing lies beneath it to be shadowed, and drawing it costs
//   the map its largest area;
// - an item covering less of the screen than the environment's
//   `shadowCasterMinSize` (hands, feet, thin props far away) is left out:
//   its shadow would be a few pixels nobody misses.
// The environment can switch both off (every caster drawn, as a baseline).
class ShadowCasterRule {
public:
    static constexpr float kFloorThickness = 0.05f;  // world units
    static constexpr float kFloorFlatness = 20;      // at least this many times wider than thick

    static bool IsFloor(const Bounds& world);
    static bool Casts(bool isCastShadows, bool isTransparent, const Bounds& world, float screenSize,
                      const RenderEnvironment& environment);
};

}  // namespace lf

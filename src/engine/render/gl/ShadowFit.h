#pragma once
#include <array>

#include "engine/core/MathUtil.h"

namespace lf {

// Where the directional light's shadow map looks: an orthographic box along
// the light around the part of the camera's view that gets shadows. The box
// is a sphere's bounding box, so it does not change size as the camera
// turns, and its centre moves in whole texels, so shadow edges hold still.
class ShadowFit {
public:
    // `corners`: the shadowed part of the view (eight world points);
    // `lightDirection`: the way the light travels; `casterReach`: how far
    // behind the box a caster may stand and still throw a shadow into it.
    static Mat4 LightViewProjection(const std::array<Vec3, 8>& corners, const Vec3& lightDirection, int mapSize,
                                    float casterReach);
};

}  // namespace lf

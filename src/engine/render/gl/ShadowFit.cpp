/*
 * Builds the light's matrix in three steps: a sphere around the corners, its centre snapped in
 * light space, then a box along the light.
 */
#include "engine/render/gl/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace lf {

Mat4 ShadowFit::LightViewProjection(const std::array<Vec3, 8>& corners, const Vec3& lightDirection, int mapSize,
                                    float casterReach) {
    Vec3 centre(0);
    for (const Vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
    // Rounding up to sixteenths hides float noise that would change the texel size: 10.01 becomes
    // 10.0625.
    radius = std::max(std::ceil(radius * 16.0f) / 16.0f, 0.01f);

    const Vec3 dir = glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    // lookAt breaks down when up is parallel to the view direction.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 rotation = glm::lookAt(Vec3(0), dir, up);
    // Snap the centre to the texel grid in light space.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 lightCentre = Vec3(rotation * Vec4(centre, 1));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    // Back to world space; the rotation has no translation, so the grid stays fixed to the world's
    // origin.
    const Vec3 snapped = Vec3(glm::inverse(rotation) * Vec4(lightCentre, 1));

    const Vec3 eye = snapped - dir * (radius + casterReach);
    const Mat4 view = glm::lookAt(eye, snapped, up);
    // The near plane sits at the eye, so casters up to casterReach before the sphere are kept.
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + casterReach);
    return projection * view;
}

}  // namespace lf

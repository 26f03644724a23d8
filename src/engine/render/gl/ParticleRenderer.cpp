/*
 * Turns a particle system into triangles on the CPU each time it is drawn: first a quad per
 * visible particle, then, if enabled, a ribbon per trail. Draw picks the material, texture and
 * blend mode, has BuildQuads or BuildTrails fill the shared vertex list, and passes it to Submit.
 * That one list serves both steps, so it has to be cleared before each. The camera's position and
 * axes go into the vertices, so they hold for a single view only.
 */
#include "engine/render/gl/ParticleRenderer.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/MaterialParams.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"

namespace lf {

namespace {

// Adding 0.5 rounds to the nearest level instead of cutting off: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

ParticleRenderer::Vertex MakeVertex(const Vec3& p, Vec2 uv, const Vec4& c) {
    return {p, uv, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

// The axes are half extents, so the quad is twice as wide and high as their lengths. Without an
// index buffer the corners a and c are repeated, giving six vertices.
void PushQuad(std::vector<ParticleRenderer::Vertex>& out, const Vec3& centre, const Vec3& axisX, const Vec3& axisY,
              const Vec4& colour) {
    const auto a = MakeVertex(centre - axisX - axisY, {0, 0}, colour);
    const auto b = MakeVertex(centre + axisX - axisY, {1, 0}, colour);
    const auto c = MakeVertex(centre + axisX + axisY, {1, 1}, colour);
    const auto d = MakeVertex(centre - axisX + axisY, {0, 1}, colour);
    for (const auto& v : {a, b, c, a, c, d}) out.push_back(v);
}

Vec3 ToWorld(const ParticleSystem& system, const Vec3& p) {
    if (system.main.simulationSpace == TypeSimulationSpace::World) return p;
    return system.transform().TransformPoint(p);
}

Vec3 VelocityInWorld(const ParticleSystem& system, const Vec3& v) {
    if (system.main.simulationSpace == TypeSimulationSpace::World) return v;
    return system.transform().TransformDirection(v);
}

}  // namespace

// The uniform locations are read from program_, so it must be declared before them: members are
// initialised in declaration order, whatever the order here. Colours are normalised bytes, so 255
// arrives in the shader as 1.
ParticleRenderer::ParticleRenderer(const GlContextInfo& context, TextureCache& textures)
    : textures_(textures),
      program_(ShaderProgram::Build(context, "particles", "", ShaderSources::ParticleVertex(),
                                    ShaderSources::ParticleFragment())),
      stream_(sizeof(Vertex), {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                               {1, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                               {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour)}}),
      viewProjection_(program_.Location("uViewProjection")),
      texture_(program_.Location("uTexture")),
      additive_(program_.Location("uAdditive")) {}

ParticleRenderer::~ParticleRenderer() = default;

void ParticleRenderer::BuildQuads(const ParticleSystem& system, const ParticleSystemRenderer& renderer,
                                  const Vec3& cameraPosition, const Vec3& cameraRight, const Vec3& cameraUp,
                                  const Vec4& tint, bool isSorted, std::vector<Vertex>& out) {
    const auto& particles = system.particles();
    // Sorting moves indices only, so the particles stay in place and world and distance can still
    // be looked up by the same index.
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<Vec3> world(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) world[i] = system.WorldPosition(particles[i]);
    if (isSorted) {
        std::vector<float> distance(particles.size());
        for (size_t i = 0; i < particles.size(); ++i) distance[i] = glm::distance(world[i], cameraPosition);
        // Farthest first, because alpha blending needs what lies behind to be drawn already.
        // Additive light sums to the same result in any order, so the caller leaves the sort out
        // there.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance[a] > distance[b]; });
    }
    const bool isStretched = renderer.renderMode == TypeParticleRenderMode::Stretch;
    for (size_t i : order) {
        const Particle& p = particles[i];
        const float half = p.size * 0.5f;
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(half > 0)) continue;
        const Vec4 colour = p.color * tint;
        const Vec3 velocity = VelocityInWorld(system, p.velocity);
        // A particle almost at rest has no direction to stretch along, and normalising its
        // velocity would divide by nearly zero, so it gets a plain camera-facing quad.
        if (!isStretched || glm::length(velocity) < 1e-4f) {
            PushQuad(out, world[i], cameraRight * half, cameraUp * half, colour);
            continue;
        }
        // Long along the flight, as wide as the particle, turned to face the camera.
        const Vec3 along = glm::normalize(velocity);
        // The cross product is at right angles to both the flight and the view, which turns the
        // flat side to the camera. It vanishes when the camera looks straight along the flight,
        // hence the fallback.
        Vec3 across = glm::cross(along, cameraPosition - world[i]);
        across = glm::length(across) > 1e-5f ? glm::normalize(across) : cameraRight;
        // Never shorter than the particle is wide, so a small lengthScale can't squash it.
        const float length = std::max(half * renderer.lengthScale, half);
        // Shifting the centre back keeps the front edge half a size ahead of the particle and lets
        // the rest trail behind. With half 0.5 and lengthScale 3, length is 1.5 and the shift 1,
        // so the quad runs from 2.5 behind to 0.5 ahead.
        PushQuad(out, world[i] - along * (length - half), across * half, along * length, colour);
    }
}

void ParticleRenderer::BuildTrails(const ParticleSystem& system, const Vec3& cameraPosition, const Vec4& tint,
                                   std::vector<Vertex>& out) {
    const float widthScale = system.trails.widthMultiplier;
    for (const Particle& p : system.particles()) {
        if (p.trail.empty()) continue;
        // The recorded points and then the particle itself, unless it sits on
        // the last one; read in place, so a frame makes no list per particle.
        const Vec3 head = system.WorldPosition(p);
        const size_t recorded = p.trail.size();
        // A head on top of the last recorded point would add a segment of no length, with no
        // direction to build its sides from.
        const bool hasHead = glm::distance(ToWorld(system, p.trail.back().position), head) > 1e-4f;
        const size_t count = recorded + (hasHead ? 1 : 0);
        if (count < 2) continue;
        // Index 0 is the oldest end as drawn, and the index after the last recorded point stands
        // for the particle itself.
        const auto pointAt = [&](size_t k) { return k < recorded ? ToWorld(system, p.trail[k].position) : head; };
        const float halfWidth = p.size * 0.5f * widthScale;
        const Vec4 colour = p.color * tint;
        Vec3 b = pointAt(0);
        for (size_t k = 0; k + 1 < count; ++k) {
            const Vec3 a = b;
            b = pointAt(k + 1);
            Vec3 side = glm::cross(b - a, cameraPosition - a);
            // No side can be found when the points coincide or the segment points at the camera.
            // Skipping is fine for the next segment, because b has already moved on.
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side);
            // Thin and clear at the tail, full at the head.
            const float ta = static_cast<float>(k) / static_cast<float>(count - 1);
            // With four points the fractions along the trail are 0, 1/3, 2/3 and 1, so one
            // segment's end matches the next one's start in width and alpha.
            const float tb = static_cast<float>(k + 1) / static_cast<float>(count - 1);
            const Vec4 ca(Vec3(colour), colour.a * ta);
            const Vec4 cb(Vec3(colour), colour.a * tb);
            // At k = 0 the fraction is 0, so a0 and a1 coincide and the ribbon starts as a point.
            // In the texture, u runs from tail to head and v across the width.
            const auto a0 = MakeVertex(a - side * halfWidth * ta, {ta, 0}, ca);
            const auto a1 = MakeVertex(a + side * halfWidth * ta, {ta, 1}, ca);
            const auto b0 = MakeVertex(b - side * halfWidth * tb, {tb, 0}, cb);
            const auto b1 = MakeVertex(b + side * halfWidth * tb, {tb, 1}, cb);
            for (const auto& v : {a0, b0, b1, a0, b1, a1}) out.push_back(v);
        }
    }
}

// Expects program_ to be in use, as uniforms go to the current program. It chooses the blend
// function but neither enables blending nor restores the earlier function.
void ParticleRenderer::Submit(const std::vector<Vertex>& vertices, const GlTexture& texture, bool isAdditive) {
    if (vertices.empty()) return;
    ShaderProgram::Set(additive_, isAdditive ? 1.0f : 0.0f);
    if (isAdditive) {
        // This mode adds the colour without weighing it by alpha; the shader is told of it through
        // additive_.
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    texture.Bind(0);
    stream_.Upload(vertices.data(), vertices.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    trianglesDrawn_ += static_cast<int>(vertices.size() / 3);
}

int ParticleRenderer::Draw(const ParticleSystemRenderer& renderer, const Camera& camera, const Mat4& viewProjection) {
    const ParticleSystem* system = renderer.GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return 0;
    const Transform& eye = camera.transform();
    program_.Use();
    ShaderProgram::Set(viewProjection_, viewProjection);
    // Unit 0, the same one that Submit binds the texture to.
    ShaderProgram::Set(texture_, 0);
    int calls = 0;
    const auto material = renderer.sharedMaterial();
    const MaterialParams params = material ? MaterialParams::From(*material) : MaterialParams{};
    // Without a texture the particles fall back to a painted radial picture, while trails further
    // down fall back to plain white.
    const GlTexture& texture = params.mainTexture ? textures_.ForTexture(params.mainTexture) : textures_.Painted("radial", 64);
    // With no material at all the particles are drawn additively in white, tinted by their own
    // colour.
    const bool isAdditive = material ? params.isAdditive : true;
    vertices_.clear();
    BuildQuads(*system, renderer, eye.position(), eye.right(), eye.up(), params.color, !isAdditive, vertices_);
    Submit(vertices_, texture, isAdditive);
    // Submit leaves the list as it was, so an empty list here means that no draw call was made.
    calls += vertices_.empty() ? 0 : 1;
    particlesDrawn_ += system->particleCount();
    if (!system->trails.isEnabled) return calls;
    // Trails without a material of their own take the particles' material, its tint and texture
    // included.
    const auto trailMaterial = renderer.trailMaterial() ? renderer.trailMaterial() : material;
    const MaterialParams trail = trailMaterial ? MaterialParams::From(*trailMaterial) : MaterialParams{};
    vertices_.clear();
    BuildTrails(*system, eye.position(), trail.color, vertices_);
    const GlTexture& trailTexture = trail.mainTexture ? textures_.ForTexture(trail.mainTexture) : textures_.White();
    Submit(vertices_, trailTexture, trailMaterial ? trail.isAdditive : true);
    calls += vertices_.empty() ? 0 : 1;
    return calls;
}

}  // namespace lf

/*
 * Draws birth points and directions for particles, and checks the shape's fields. Sample picks a
 * sampler by shapeType, which works in the shape's own frame along +z; the result is then blended
 * with a random direction, rotated and offset, in that order. Random numbers come from the shared
 * lf::Random, so the number and order of draws affect every later draw.
 */
#include "engine/render/ParticleShapeModule.h"

#include <cmath>

#include "engine/core/Random.h"

namespace lf {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Height and angle drawn evenly cover the unit sphere evenly. The max guards the square root
// against a slightly negative argument from rounding.
Vec3 RandomUnit() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, kTwoPi);
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    return {s * std::cos(phi), s * std::sin(phi), z};
}
}  // namespace

void ParticleShapeModule::VisitFields(FieldVisitor& v) {
    v("isEnabled", isEnabled);
    v("shapeType", shapeType);
    if (shapeType != TypeParticleShape::Sphere && shapeType != TypeParticleShape::Cone &&
        shapeType != TypeParticleShape::Edge) {
        v.Reject("shapeType", "0 (sphere), 1 (cone) or 2 (edge)");
    }
    v("angle", angle);
    if (!(angle >= 0 && angle <= 90)) v.Reject("angle", "must lie in 0..90 degrees");
    v("radius", radius);
    if (!(radius >= 0)) v.Reject("radius", "must be 0 or above");
    v("length", length);
    if (!(length >= 0)) v.Reject("length", "must be 0 or above");
    v("isEmitFromVolume", isEmitFromVolume);
    v("randomDirectionAmount", randomDirectionAmount);
    if (!(randomDirectionAmount >= 0 && randomDirectionAmount <= 1)) {
        v.Reject("randomDirectionAmount", "must lie in 0..1");
    }
    v("position", position);
    v("rotation", rotation);
}

void ParticleShapeModule::SampleSphere(Vec3& point, Vec3& direction) const {
    direction = RandomUnit();
    // The cube root spreads points evenly by volume: a draw of 0.125 gives half the radius, which
    // encloses an eighth of the sphere.
    point = direction * (radius * std::cbrt(Random::value()));
}

void ParticleShapeModule::SampleCone(Vec3& point, Vec3& direction) const {
    // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half the
    // radius.
    const float r = radius * std::sqrt(Random::value());
    const float phi = Random::Range(0.0f, kTwoPi);
    const float rim = radius > 0 ? r / radius : 0.0f;
    // Tilt grows linearly from the axis to the rim, so at half the radius a 25 degree cone tilts
    // by 12.5. With radius 0, rim is 0 and everything flies straight ahead.
    const float tilt = glm::radians(angle) * rim;
    const Vec3 around(std::cos(phi), std::sin(phi), 0);
    direction = around * std::sin(tilt) + Vec3(0, 0, std::cos(tilt));
    point = around * r;
    if (isEmitFromVolume) {
        // Slide along the particle's own line so the cone widens with the angle.
        point += direction * (Random::Range(0.0f, length) / direction.z);
    }
}

void ParticleShapeModule::SampleEdge(Vec3& point, Vec3& direction) const {
    point = {0, 0, Random::Range(0.0f, length)};
    direction = {0, 1, 0};
}

void ParticleShapeModule::Sample(Vec3& point, Vec3& direction) const {
    // Returns before any draw, and position and rotation are not applied either.
    if (!isEnabled) {
        point = Vec3(0);
        direction = {0, 0, 1};
        return;
    }
    switch (shapeType) {
        case TypeParticleShape::Sphere: SampleSphere(point, direction); break;
        case TypeParticleShape::Edge: SampleEdge(point, direction); break;
        // The cone also takes any shapeType value outside the enum.
        default: SampleCone(point, direction); break;
    }
    if (randomDirectionAmount > 0) {
        // Blending opposite directions can give nearly zero, which cannot be normalized; the
        // shape's own direction is kept then.
        const Vec3 mixed = glm::mix(direction, RandomUnit(), randomDirectionAmount);
        if (glm::length(mixed) > 1e-6f) direction = glm::normalize(mixed);
    }
    // Rotation turns about the shape's origin, so it must come before the offset is added.
    if (rotation != Vec3(0)) {
        const Quat q = math::Euler(rotation);
        point = q * point;
        direction = q * direction;
    }
    point += position;
}

}  // namespace lf

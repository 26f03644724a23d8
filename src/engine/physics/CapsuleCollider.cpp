/*
 * Turns a radius, a total height and an axis index into a Bullet capsule at a given world scale.
 * Shape, closest point and volume share the same two derived lengths, the scaled radius and the
 * straight span between the caps, so they agree at uneven scales too. Setters clamp or ignore bad
 * values, while field loading rejects them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"

namespace lf {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    MarkChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) return;
    direction_ = direction;
    MarkChanged();
}

// The radius follows the larger scale across the axis: for direction 1 those are z (index 2) and x
// (index 0). The floor keeps a zero radius or scale from giving an empty shape.
float CapsuleCollider::ScaledRadius(const Vec3& scale) const {
    const float a = scale[(direction_ + 1) % 3];
    const float b = scale[(direction_ + 2) % 3];
    return std::max(radius_ * std::max(a, b), 1e-4f);
}

// Caps are taken off the scaled height. Height 2 and radius 0.5 at scale 1 leave a span of 1;
// scale (3, 1, 1) makes the radius 1.5, so the span stops at 0 and a sphere remains.
float CapsuleCollider::ScaledSpan(const Vec3& scale) const {
    return std::max(0.0f, height_ * scale[direction_] - 2 * ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool isMoving) const {
    (void)isMoving;
    const float r = ScaledRadius(scale);
    const float span = ScaledSpan(scale);
    // Bullet wants the distance between the cap centres here, not the total height.
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, span);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, span);
    return std::make_unique<btCapsuleShape>(r, span);
}

Vec3 CapsuleCollider::ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    const float half = ScaledSpan(scale) * 0.5f;
    Vec3 onAxis(0);
    onAxis[direction_] = std::clamp(localPoint[direction_], -half, half);
    const Vec3 away = localPoint - onAxis;
    const float d = glm::length(away);
    // Past this test d exceeds r, which is above zero, so the division is sound.
    return d <= r ? localPoint : onAxis + away * (r / d);
}

float CapsuleCollider::Volume(const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    const float pi = std::numbers::pi_v<float>;
    return pi * r * r * ScaledSpan(scale) + 4.0f / 3.0f * pi * r * r * r;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("radius", radius_);
    if (!(radius_ >= 0) || !std::isfinite(radius_)) v.Reject("radius", "a radius is finite and not negative");
    v("height", height_);
    if (!(height_ >= 0) || !std::isfinite(height_)) v.Reject("height", "a height is finite and not negative");
    v("direction", direction_);
    if (direction_ < 0 || direction_ > 2) v.Reject("direction", "expected 0 (x), 1 (y) or 2 (z)");
}

}  // namespace lf

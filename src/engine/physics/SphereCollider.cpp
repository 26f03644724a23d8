/*
 * Gives the collider base a ball: its Bullet shape, closest point and volume, which all go through
 * ScaledRadius so that they agree on size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"

namespace lf {

void SphereCollider::SetRadius(float radius) {
    // NaN becomes 0 too, as std::max keeps its first argument.
    radius_ = std::max(0.0f, radius);
    MarkChanged();
}

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    return radius_ * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool isMoving) const {
    (void)isMoving;
    // The floor applies to the Bullet shape only; the closest point and volume use the true
    // radius.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(scale), 1e-4f));
}

Vec3 SphereCollider::ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    const float d = glm::length(localPoint);
    // The centre itself takes the first branch, so d is never 0 in the division.
    return d <= r ? localPoint : localPoint * (r / d);
}

float SphereCollider::Volume(const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("radius", radius_);
    if (!(radius_ >= 0) || !std::isfinite(radius_)) v.Reject("radius", "a radius is finite and not negative");
}

}  // namespace lf

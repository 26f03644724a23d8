#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BulletMath.h"

namespace lf {

namespace {
constexpr float kMinHalfExtent = 1e-4f;
}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = glm::max(size, Vec3(0));
    MarkChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool isMoving) const {
    (void)isMoving;
    const Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet rounds box corners by the margin inside the given extents; a
    // thin box needs a thinner margin to keep its faces where they are.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

Vec3 BoxCollider::ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const {
    const Vec3 half = size_ * scale * 0.5f;
    return glm::clamp(localPoint, -half, half);
}

float BoxCollider::Volume(const Vec3& scale) const {
    const Vec3 s = size_ * scale;
    return s.x * s.y * s.z;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("size", size_);
    if (!(size_.x >= 0 && size_.y >= 0 && size_.z >= 0) || !std::isfinite(size_.x + size_.y + size_.z)) {
        v.Reject("size", "box sizes are finite and not negative");
    }
}

}  // namespace lf

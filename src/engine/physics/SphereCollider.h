#pragma once
#include "engine/physics/Collider.h"

namespace lf {

// A ball of `radius` around the centre; under a non-uniform scale the largest
// axis scale applies.
class SphereCollider final : public Collider {
public:
    LF_COMPONENT(SphereCollider)

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void VisitFields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool isMoving) const override;
    Vec3 ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    float ScaledRadius(const Vec3& scale) const;

    float radius_ = 0.5f;
};

}  // namespace lf

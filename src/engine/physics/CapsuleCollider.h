#pragma once
#include "engine/physics/Collider.h"

namespace lf {

// A capsule along one local axis (`direction` 0 x, 1 y, 2 z) of total length
// `height`, caps included, around the centre.
class CapsuleCollider final : public Collider {
public:
    LF_COMPONENT(CapsuleCollider)

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    void VisitFields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool isMoving) const override;
    Vec3 ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    float ScaledRadius(const Vec3& scale) const;
    // Length of the straight part between the caps, scaled.
    float ScaledSpan(const Vec3& scale) const;

    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace lf

#pragma once
#include "engine/physics/Collider.h"

namespace lf {

// A box of `size` (edge lengths in the object's local units) around the centre.
class BoxCollider final : public Collider {
public:
    LF_COMPONENT(BoxCollider)

    Vec3 size() const { return size_; }
    void SetSize(const Vec3& size);

    void VisitFields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool isMoving) const override;
    Vec3 ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace lf

#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace lf {

// A collider made of a mesh's triangles (terrain), or of their convex hull.
// A mesh collider on a body is always convex: Bullet moves no concave shape.
class MeshCollider final : public Collider {
public:
    LF_COMPONENT(MeshCollider)

    bool isConvex() const { return isConvex_; }
    void SetConvex(bool isConvex);
    const Asset<CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(Asset<CollisionMesh> mesh);

    void VisitFields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool isMoving) const override;
    Vec3 ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    bool HasTriangles() const;
    std::unique_ptr<btCollisionShape> CreateHull(const Vec3& scale) const;
    std::unique_ptr<btCollisionShape> CreateTriangles(const Vec3& scale) const;

    bool isConvex_ = false;
    Asset<CollisionMesh> mesh_;
};

}  // namespace lf

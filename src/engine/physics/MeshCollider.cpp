/*
 * Turns a collision mesh into a Bullet shape: an empty one without triangles, a hull when convex
 * or moving, else a triangle tree. Vertices are taken relative to center() and scaled before
 * Bullet sees them. The closest point and the volume work in that same frame, but from the mesh's
 * bounding box only.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BulletMath.h"

namespace lf {

namespace {

// Bullet's triangle shape only points at its triangles; this one keeps them.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

// The order of the bases matters: the store is constructed first, so its triangles exist when the
// Bullet shape reads them, and destroyed last, so they outlive the shape.
class OwnedTriangleShape final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedTriangleShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(TriangleStore::triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetConvex(bool isConvex) {
    isConvex_ = isConvex;
    MarkChanged();
}

void MeshCollider::SetMesh(Asset<CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    MarkChanged();
}

bool MeshCollider::HasTriangles() const { return mesh_ && mesh_->isValid() && mesh_->triangleCount() > 0; }

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool isMoving) const {
    // An empty shape instead of null gives the caller a real object even before a mesh is set.
    if (!HasTriangles()) return std::make_unique<btEmptyShape>();
    return isConvex_ || isMoving ? CreateHull(scale) : CreateTriangles(scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(const Vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the loop rather than
    // for each point.
    for (const Vec3& v : mesh_->vertices) hull->addPoint(bt::ToBt((v - center()) * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // A hull grows by its margin; keep that to a centimetre.
    hull->setMargin(0.01f);
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateTriangles(const Vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto& v = mesh_->vertices;
    const auto& t = mesh_->triangles;
    // Indices left over after the last full triple are dropped: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        mesh->addTriangle(bt::ToBt((v[static_cast<size_t>(t[i])] - center()) * scale),
                          bt::ToBt((v[static_cast<size_t>(t[i + 1])] - center()) * scale),
                          bt::ToBt((v[static_cast<size_t>(t[i + 2])] - center()) * scale));
    }
    return std::make_unique<OwnedTriangleShape>(std::move(mesh));
}

Vec3 MeshCollider::ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const {
    if (!mesh_) return Vec3(0);
    Vec3 min, max;
    mesh_->Bounds(min, max);
    // A point inside the box comes back unchanged, even if it lies off the surface. With a box of
    // -1..1 around the centre and scale 2, x = 5 gives 2.
    return glm::clamp(localPoint, (min - center()) * scale, (max - center()) * scale);
}

float MeshCollider::Volume(const Vec3& scale) const {
    if (!mesh_) return 0;
    Vec3 min, max;
    mesh_->Bounds(min, max);
    // The centre cancels out of the difference. A box of 2 x 1 x 3 at scale 2 gives 4 * 2 * 6 =
    // 48, an upper bound for what the mesh encloses.
    const Vec3 s = (max - min) * scale;
    return s.x * s.y * s.z;
}

void MeshCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("isConvex", isConvex_);
    v("mesh", mesh_);
}

}  // namespace lf

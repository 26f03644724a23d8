/*
 * Lends Bullet a temporary debug drawer that turns each line it reports into a line in the
 * caller's batch. Collect syncs the transforms, lets Bullet walk its world, then counts what the
 * batch gained.
 */
#include "engine/render/gl/PhysicsWireframe.h"

#include <LinearMath/btIDebugDraw.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/LineBatch.h"

namespace lf {

namespace {

Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }

class Drawer final : public btIDebugDraw {
public:
    explicit Drawer(LineBatch& lines) : lines_(lines) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
        lines_.Add(ToVec(from), ToVec(to), Vec4(ToVec(colour), 1));
    }
    // A contact becomes a 0.2-unit yellow line along its normal; Bullet's distance, lifetime and
    // colour are ignored.
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int, const btVector3&) override {
        lines_.Add(ToVec(point), ToVec(point + normal * 0.2f), Vec4(1, 0.9f, 0.2f, 1));
    }
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    LineBatch& lines_;
    // Bullet reads these flags through getDebugMode to decide what to report.
    int mode_ = DBG_DrawWireframe | DBG_DrawContactPoints;
};

}  // namespace

size_t PhysicsWireframe::Collect(PhysicsWorld& world, LineBatch& lines) {
    const size_t before = lines.lineCount();
    world.SyncTransforms();
    Drawer drawer(lines);
    btDiscreteDynamicsWorld& bullet = world.bullet();
    btIDebugDraw* previous = bullet.getDebugDrawer();
    bullet.setDebugDrawer(&drawer);
    bullet.debugDrawWorld();
    // The drawer lives on this stack frame, so the world must not keep pointing at it.
    bullet.setDebugDrawer(previous);
    return lines.lineCount() - before;
}

}  // namespace lf

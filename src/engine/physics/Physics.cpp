/*
 * Static front to the physics world of the current scene. The world is looked up on each call, so
 * no pointer outlives a change of scene, and queries pass on the trigger choice as a plain bool.
 * The layer pair functions skip the world and work on the process-wide matrix, so they act without
 * a scene too.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

namespace {
// Scene::Current() is reached only once a current scene is known to exist.
PhysicsWorld* CurrentWorld() { return Scene::HasCurrent() ? PhysicsWorld::Find(Scene::Current()) : nullptr; }
}  // namespace

bool Physics::HitsTriggers(TypeTriggerQuery triggers) {
    // Read at the time of the query, so a change of the global flag affects the next call that
    // leaves the choice open.
    if (triggers == TypeTriggerQuery::UseGlobal) return isQueryingTriggers;
    return triggers == TypeTriggerQuery::Collide;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TypeTriggerQuery triggers) {
    PhysicsWorld* world = CurrentWorld();
    // `hit` is left as the caller passed it when there is no world.
    if (!world) return false;
    return world->Raycast(origin, direction, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

bool Physics::ObserveRaycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                             uint32_t layerMask, TypeTriggerQuery triggers) {
    PhysicsWorld* world = CurrentWorld();
    if (!world) return false;
    return world->ObserveRaycast(origin, direction, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      TypeTriggerQuery triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              TypeTriggerQuery triggers) {
    PhysicsWorld* world = CurrentWorld();
    if (!world) return {};
    return world->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers));
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->gravity() : PhysicsSettings::Current().gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    // Without a world the value is dropped, and gravity() goes on returning the one from the
    // settings.
    if (PhysicsWorld* world = CurrentWorld()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores who collides, so the flag is inverted: ignoring 3 and 5 clears their bits.
    LayerCollisionMatrix::SetCollides(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A number outside 0..31 reads as ignored, because Collides answers false for it.
    return !LayerCollisionMatrix::Collides(layerA, layerB);
}

}  // namespace lf

/*
 * Starts one endless routine that waits, places a copy of the template under this object and books
 * its destruction after its lifetime.
 */
#include "DemoSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace lf {

void DemoSpawner::VisitFields(FieldVisitor& v) {
    v("itemTemplate", itemTemplate);
    v("interval", interval);
    v("lifetime", lifetime);
    v("radius", radius);
}

void DemoSpawner::Start() { StartRoutine(SpawnLoop()); }

Routine DemoSpawner::SpawnLoop() {
    for (;;) {
        // Waiting comes before the template test, so a spawner without a template still yields
        // each round instead of spinning forever.
        co_await WaitSeconds{interval};
        if (!itemTemplate) continue;
        Vec3 at(Random::Range(-radius, radius), 0, Random::Range(-radius, radius));
        GameObject& item = Instantiate(*itemTemplate, at, math::Euler({0, Random::Range(0.0f, 360.0f), 0}),
                                       &transform());
        // A running total that is not lowered when items die.
        ++spawned;
        gameObject().scene().Destroy(item, lifetime);
    }
}

}  // namespace lf

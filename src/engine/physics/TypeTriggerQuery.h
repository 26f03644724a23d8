#pragma once

namespace lf {

// Whether a ray or overlap query reports trigger colliders.
enum class TypeTriggerQuery {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

}  // namespace lf

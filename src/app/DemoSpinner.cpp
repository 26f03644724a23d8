/*
 * Remembers the starting height once, then derives each frame's height from age, so the bobbing
 * adds up no drift.
 */
#include "DemoSpinner.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lf {

void DemoSpinner::VisitFields(FieldVisitor& v) {
    v("degreesPerSecond", degreesPerSecond);
    v("bobHeight", bobHeight);
    v("bobPeriod", bobPeriod);
}

void DemoSpinner::Start() { baseHeight_ = transform().localPosition().y; }

void DemoSpinner::Update() {
    float dt = Time::deltaTime();
    age_ += dt;
    transform().Rotate({0, degreesPerSecond * dt, 0});
    Vec3 p = transform().localPosition();
    // With a period of 2, age 0.5 gives a quarter turn and the full bobHeight; a period of 0 or
    // less disables bobbing.
    float phase = bobPeriod > 0 ? age_ / bobPeriod * 6.2831853f : 0;
    p.y = baseHeight_ + bobHeight * std::sin(phase);
    transform().SetLocalPosition(p);
}

}  // namespace lf

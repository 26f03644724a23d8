/*
 * Registers an enabled light with its scene's RenderWorld, takes it out again when it is disabled,
 * and rejects field values outside their ranges.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace lf {

void Light::VisitFields(FieldVisitor& v) {
    v("typeLight", typeLight);
    if (typeLight != TypeLight::Directional && typeLight != TypeLight::Point) {
        v.Reject("typeLight", "0 (directional) or 1 (point)");
    }
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("isShadows", isShadows);
    if (intensity < 0) v.Reject("intensity", "must be 0 or above");
    // Written as a negation so that a NaN range is rejected too.
    if (!(range > 0)) v.Reject("range", "must be above 0");
}

void Light::OnEnable() { RenderWorld::For(gameObject().scene()).Add(*this); }

void Light::OnDisable() {
    // Looks the subsystem up rather than through For, so a scene without one is left alone.
    if (auto* w = gameObject().scene().GetSubsystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace lf

/*
 * Enters the component into its scene's RenderWorld while it is enabled, and checks the fog range
 * whenever its fields are visited.
 */
#include "engine/render/Atmosphere.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace lf {

void Atmosphere::VisitFields(FieldVisitor& v) {
    v("skyColor", skyColor);
    v("ambientSkyColor", ambientSkyColor);
    v("ambientGroundColor", ambientGroundColor);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
    // Both checks are negated comparisons, so a NaN is rejected as well.
    if (!(fogStart >= 0)) v.Reject("fogStart", "must be 0 or above");
    if (!(fogEnd > fogStart)) v.Reject("fogEnd", "must be beyond fogStart");
}

void Atmosphere::OnEnable() { RenderWorld::For(gameObject().scene()).Add(*this); }

void Atmosphere::OnDisable() {
    if (auto* w = gameObject().scene().GetSubsystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace lf

/*
 * Hooks into the base whip's strike to give the mob a bubble: the launch selects the effect, a
 * grip or a hit hands over the lash's materials, and the release starts it.
 */
#include "game/weapons/WhipBubble.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "game/mobs/MobParameter.h"
#include "game/weapons/WhipEffectMaterials.h"

namespace lf {

std::vector<std::shared_ptr<Material>> WhipBubble::GetMaterials() { return WhipEffectMaterials::Of(whipEffects); }

void WhipBubble::OnStrikeAtZone(MobParameter& mob) { mob.SetGravityEffect(MobParameter::TypeGravity::Bubble); }

void WhipBubble::OnGrip(AimMarker&, MobParameter& mob) { mob.SetGravityMaterial(GetMaterials()); }

// A single hit never passes through OnGrip, so it hands over the materials itself.
void WhipBubble::OnHitBeforeDamage(MobParameter& mob) { mob.SetGravityMaterial(GetMaterials()); }

void WhipBubble::OnReleaseLetGo(MobParameter& mob) { mob.ActiveGravity(); }

void WhipBubble::VisitEffectFields(FieldVisitor& v) { v("whipEffects", whipEffects); }

}  // namespace lf

/*
 * Turns a barrel's death into its effects: the intact model gives way to the broken one, the blast
 * goes off, running shocks pass to the pieces, then particles and sound play. Explosion sets that
 * order, and each reference is tested first, so a barrel lacking one of them still does the rest.
 */
#include "game/mobs/Barrel.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/Sound.h"
#include "game/mobs/Blast.h"
#include "game/mobs/BrokenPieces.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void Barrel::Explosion() {
    // The broken model is switched on first, so its pieces are in place when the blast gathers
    // colliders.
    Break();
    Blow();
    if (barrelMobParameter) BrokenPieces::PassShocks(*barrelMobParameter, barrelDeadMobParameters);
    if (effect) effect->Play();
    if (barrelAs) Sound::Play(barrelAs.get(), explosionAc);
}

// The broken barrel stays under its own parent, where the intact one stood.
void Barrel::Break() {
    if (barelLiveGo) barelLiveGo->SetActive(false);
    const Transform* live = barelLiveT.get();
    // Placed while still to be shown, so the pieces appear where the intact barrel stood.
    if (barelDeadParentT && live) barelDeadParentT->SetPositionAndRotation(live->position(), live->rotation());
    if (effectParentT && live) effectParentT->SetPosition(live->position());
    if (barelDeadParentGo) barelDeadParentGo->SetActive(true);
}

void Barrel::Blow() const {
    const Vec3 reach = barelLiveT ? barelLiveT->position() : transform().position();
    // The fields not set here keep their defaults: nothing is spared and enemies take a factor of
    // 1. With radius 4 and power 10, a zone 1 unit from the push centre gets 10 * (4 - 1) / 4 =
    // 7.5.
    Blast blast;
    blast.reachCentre = reach;
    blast.pushCentre = barelExplosionT ? barelExplosionT->position() : reach;
    blast.radius = radius;
    blast.power = power;
    blast.powerKof = powerKof;
    blast.damage = damage;
    blast.Apply();
}

void Barrel::VisitFields(FieldVisitor& v) {
    v("barelLiveT", barelLiveT);
    v("barelLiveGo", barelLiveGo);
    v("barelDeadParentT", barelDeadParentT);
    v("barelDeadParentGo", barelDeadParentGo);
    v("barelExplosionT", barelExplosionT);
    v("radius", radius);
    v("power", power);
    v("powerKof", powerKof);
    v("damage", damage);
    v("effectParentT", effectParentT);
    v("effect", effect);
    v("barrelAs", barrelAs);
    v("explosionAc", explosionAc);
    v("barrelMobParameter", barrelMobParameter);
    v("barrelDeadMobParameters", barrelDeadMobParameters);
}

}  // namespace lf

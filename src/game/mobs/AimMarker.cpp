/*
 * Carries a blow from its source to the mob's life, pushes, sounds and effects. Direct hits enter
 * through Damage, which branches on the mob's type; collisions enter through OnCollisionEnter,
 * which picks a contact handler that decides whether the touch counts and then calls Damage on
 * this zone, the other one or both. Life belongs to the MobParameter, while isCollision and the
 * kick effect belong to the zone and hold back repeated contact damage. Cutting works at once, but
 * taking off armour or a carried object has two stages, the second delayed.
 */
#include "game/mobs/AimMarker.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/mobs/Bone.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

void PlayIfSet(const Ref<ParticleSystem>& system) {
    if (system) system->Play();
}

// The level's common parent for things that come loose; null when there is no GameLogic or no
// level.
Transform* OtherParent() {
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    return level ? level->otherParentT.get() : nullptr;
}

void MoveToDynamicLayer(GameObject& go) {
    const int layer = Layers::NameToLayer("DynamicObject");
    // A negative index means the layer name is not defined; the object then keeps its layer.
    if (layer >= 0) go.SetLayer(layer);
}

// The mob an armour or a carried object stands for, when it names one.
MobParameter* CarriedMob(const DOManager* carrier) {
    return carrier ? carrier->objectMobParameter.get() : nullptr;
}

// Once let go, what a carrier held collides as a loose object of its own.
void LetGoOf(const DOManager* carrier) {
    if (MobParameter* carried = CarriedMob(carrier)) MoveToDynamicLayer(carried->gameObject());
}

// The hit zone on what was touched: on the collider's object, else on its body's.
AimMarker* ZoneOf(const Collision& collision) {
    GameObject* go = collision.gameObject();
    if (!go) return nullptr;
    if (auto* zone = go->GetComponent<AimMarker>()) return zone;
    Rigidbody* body = collision.rigidbody();
    return body ? body->GetComponent<AimMarker>() : nullptr;
}

// The zone a bullet meeting `other` strikes: the one it touched, else, for an
// enemy's walking shape (which carries the mob but no zone), its main zone.
AimMarker* StruckZone(GameObject& other, AimMarker* touched) {
    if (touched) return touched;
    MobParameter* mob = other.GetComponent<MobParameter>();
    return mob && !mob->aimMarkers.empty() ? mob->aimMarkers[0].get() : nullptr;
}

Vec3 ZonePosition(const AimMarker& zone) {
    return zone.objectT ? zone.objectT->position() : zone.transform().position();
}

std::string NameOf(const Component* c) { return c ? c->gameObject().name : std::string(); }

}  // namespace

// ---- damage ---------------------------------------------------------------------

void AimMarker::Damage(const Vec3& direction, float damage) {
    MobParameter* mob = mobParameter.get();
    if (!mob) return;
    // Comes before the branch, so dead mobs and hits with no push wake their bodies as well.
    WakeUp();
    switch (mob->typeMob) {
        case TypeMarker::Enemy: DamageEnemy(*mob, direction, damage); return;
        case TypeMarker::DynamicObject: DamageDynamicObject(*mob, direction, damage); return;
        case TypeMarker::Switch: DamageSwitch(); return;
    }
}

void AimMarker::WakeUp() {
    if (objectRb) objectRb->WakeUp();
    if (bone && bone->boneRagdollRb) bone->boneRagdollRb->WakeUp();
}

void AimMarker::TakeLife(MobParameter& mob, float damage) {
    // The product is cut to a whole number: damageKof 0.25 and damage 10 give 2.5, so 2 life is
    // lost. A product below 1 costs nothing.
    mob.SetLive(mob.live() - static_cast<int>(damageKof * damage));
}

void AimMarker::DamageEnemy(MobParameter& mob, const Vec3& direction, float damage) {
    // The ragdoll goes on before the push, which acts on a ragdoll bone's body. A dead enemy is
    // still pushed, but loses no more life.
    mob.SetRagdoll(true);
    if (bone && bone->boneRagdollRb) bone->boneRagdollRb->AddForce(direction * mob.damageForce);
    if (!mob.isLive()) {
        if (mob.isDrag()) {
            mob.SoundImpact();
            Haptics::Light();
        }
        PlayIfSet(effectKickPs);
        return;
    }
    // Read before life is taken, so that slow motion depends on whether the enemy was held when
    // the blow landed, whatever his death changes.
    const bool wasDragged = mob.isDrag();
    TakeLife(mob, damage);
    if (!mob.isLive()) {
        mob.SoundDamage();
        mob.SoundImpactDead();
        if (mob.isDrag()) Haptics::Medium();
        if (!mob.effectDeadPr) return;
        mob.effectDeadPr->Play();
        if (wasDragged && GameLogic::ins) GameLogic::ins->StartSlowMotion();
        return;
    }
    // Not held: the enemy leaves ragdoll at once and its recovery delay begins.
    if (!mob.isAim && !mob.isDelay) mob.SetRagdoll(false);
    mob.SoundDamage();
    mob.SoundImpact();
    CommonEnd(mob);
}

void AimMarker::DamageDynamicObject(MobParameter& mob, const Vec3& direction, float damage) {
    // The push comes before the check for life, so a destroyed object can still be knocked about.
    if (objectRb) objectRb->AddForce(direction * mob.damageForce);
    if (!mob.isLive()) {
        mob.SoundDamage();
        if (mob.isDrag()) Haptics::Light();
        PlayIfSet(effectKickPs);
        return;
    }
    TakeLife(mob, damage);
    if (!mob.isLive()) {
        mob.SoundDead();
        if (mob.isDrag()) Haptics::Medium();
        PlayIfSet(mob.effectDeadPr);
        return;
    }
    mob.SoundDamage();
    CommonEnd(mob);
}

// A switch has no life to lose: the strength and direction of the hit are dropped, and each hit
// raises onAction.
void AimMarker::DamageSwitch() {
    PlayIfSet(effectKickPs);
    onAction.Invoke();
}

// The shared ending of a hit that the mob survived; the deadly branches play their own effects
// instead.
void AimMarker::CommonEnd(MobParameter& mob) {
    if (mob.isDrag()) Haptics::Light();
    PlayIfSet(effectKickPs);
    PlayIfSet(effectBloodPs);
}

// ---- contacts -------------------------------------------------------------------

Vec3 AimMarker::Velocity() const { return objectRb ? objectRb->velocity() : Vec3(0); }

float AimMarker::Speed() const { return glm::length(Velocity()); }

// Besides being seen, the kick effect serves as a pause: while it plays, an enemy's zone takes no
// impact damage from mobs or terrain. A zone without the effect has no such pause.
bool AimMarker::isKickPlaying() const { return effectKickPs && effectKickPs->isPlaying(); }

void AimMarker::OnCollisionEnter(const Collision& collision) {
    MobParameter* mob = mobParameter.get();
    GameObject* other = collision.gameObject();
    if (!mob || !other) return;
    AimMarker* zone = ZoneOf(collision);
    switch (mob->typeMob) {
        case TypeMarker::Enemy: EnemyContact(*mob, *other, zone); return;
        case TypeMarker::DynamicObject: DynamicObjectContact(*mob, *other, zone); return;
        case TypeMarker::Switch: SwitchContact(*mob, *other); return;
    }
}

void AimMarker::OnCollisionExit(const Collision& collision) {
    (void)collision;
    // The end of any contact clears the flag, even while the zone still touches something else,
    // and the next contact can deal damage again.
    isCollision = false;
}

void AimMarker::OnTriggerEnter(Collider& other) {
    MobParameter* mob = mobParameter.get();
    if (!mob || mob->typeMob != TypeMarker::Enemy || !mob->isLive()) return;
    if (!other.gameObject().CompareTag("EnemyDead")) return;
    // Damage alone may not kill, since it is scaled by damageKof: with 40 life and a factor of
    // 0.2, the 80 asked for takes 16 and leaves 24. It runs first for its push, sound and effects
    // while the mob is alive, and SetLive(0) then makes the death certain.
    Damage(Vec3(0), 2.0f * static_cast<float>(mob->live()));
    mob->SetLive(0);
}

void AimMarker::EnemyContact(MobParameter& mob, GameObject& other, AimMarker* zone) {
    // The deadly tag is tested first and ends the contact, so no impact damage is added to the
    // kill.
    if (other.CompareTag("EnemyDead")) {
        if (mob.isLive()) mob.Kill();
        return;
    }
    if (other.CompareTag("Enemy") || other.CompareTag("DynamicObject")) {
        // isCollision blocks only contacts with mobs here; terrain is passed on regardless,
        // because landing must be noted even when damage is held back.
        if (!isCollision && zone) EnemyMeetsMob(mob, *zone);
        return;
    }
    if (other.CompareTag("Terrain")) EnemyMeetsTerrain(mob);
}

void AimMarker::EnemyMeetsMob(MobParameter& mob, AimMarker& zone) {
    MobParameter* otherMob = zone.mobParameter.get();
    if (!otherMob || otherMob == &mob) return;
    MobParameter& o = *otherMob;
    // A shock passes only to a mob that has none yet, so two shocked mobs do not keep renewing
    // each other. A shock of 30 takes 30 life, unscaled by damageKof, and sets timeElectricShock
    // to 3.
    if (mob.isElectricShock && !o.isElectricShock) {
        isCollision = true;
        o.SetRagdoll(true);
        const bool wasAlive = o.isLive();
        if (wasAlive) o.SetLive(o.live() - static_cast<int>(mob.electricShock));
        o.SetElectricMaterial(mob.ElectricTrailMaterial());
        o.SetElectricShockChange(false);
        o.timeElectricShock = mob.electricShock / 10;
        // wasAlive keeps the death effect to the moment of dying; a mob that was already dead
        // takes the shock without it.
        if (wasAlive && !o.isLive()) PlayIfSet(o.effectDeadPr);
        if (!o.isAim && !o.isDelay) o.SetRagdoll(false);
    }
    // Burning follows the same steps as the shock and is tested separately, so one contact can
    // pass on both.
    if (mob.isFlameShock && !o.isFlameShock) {
        isCollision = true;
        o.SetRagdoll(true);
        const bool wasAlive = o.isLive();
        if (wasAlive) o.SetLive(o.live() - static_cast<int>(mob.flameShock));
        if (const auto* colors = mob.FlameColors()) o.SetFlameMaterial(*colors, mob.flameShockGradient);
        o.SetFlameShockChange(false);
        o.timeFlameShock = mob.flameShock / 10;
        if (wasAlive && !o.isLive()) PlayIfSet(o.effectDeadPr);
        if (!o.isAim && !o.isDelay) o.SetRagdoll(false);
    }
    // Life is read after the shock and the burn: if they killed the other mob, this contact sets
    // off no explosion. The other's charge is checked after the first blast and may go off in
    // turn.
    if (mob.isExplosionActive && o.isLive()) {
        mob.Explosion(nullptr);
        if (o.isExplosionActive) o.Explosion(nullptr);
    }
    const float speed = Speed();
    // The limit is that of the mob being struck. A dragged enemy hits at any speed, while a struck
    // mob that is itself dragged is spared by the next test.
    const bool isFastEnough = mob.isDrag() || speed > o.velocityDamage;
    if (!isFastEnough || o.isDrag() || isKickPlaying()) return;
    isCollision = true;
    const Vec3 v = Velocity();
    // Speed becomes the damage within limits: 0.3 counts as 1, 6 as 6 and 14 as 10. Both zones
    // receive the same amount and push, each scaling the life lost by its own damageKof.
    const float amount = std::clamp(speed, 1.0f, 10.0f);
    zone.Damage(v, amount);
    Damage(v, amount);
}

void AimMarker::EnemyMeetsTerrain(MobParameter& mob) {
    // Landing is recorded before the damage tests, so a soft touch counts as well. Gravity is
    // switched off only when the mob is moving down, so one still rising keeps it.
    mob.isGround = true;
    if (mob.isGravityActive && mob.gravityVelocity.y < 0) mob.DeactiveGravity();
    const float speed = Speed();
    if (speed <= mob.velocityDamage || isCollision || isKickPlaying()) return;
    isCollision = true;
    Damage(Velocity(), std::clamp(speed, 1.0f, 10.0f));
}

void AimMarker::DynamicObjectContact(MobParameter& mob, GameObject& other, AimMarker* zone) {
    // An object that is itself tagged EnemyDead is not killed by touching another one.
    const bool isOwnHazard = mob.gameObject().CompareTag("EnemyDead");
    if (other.CompareTag("EnemyDead") && !isOwnHazard && mob.isLive()) mob.Kill();
    if (mob.typeDO == TypeDO::Bullet || mob.typeDO == TypeDO::Rocket) {
        // The check for life keeps Kill from running twice when the test above has already spent
        // the bullet.
        if ((other.CompareTag("Terrain") || other.CompareTag("EnemyDead")) && mob.isLive()) mob.Kill();
        // Only a live bullet strikes: one already spent on an enemy would
        // otherwise hit every enemy it later falls on or is walked into.
        if (other.CompareTag("Enemy") && mob.gameObject().CompareTag("DynamicObject") && mob.isLive()) {
            mob.Kill();
            if (AimMarker* hit = StruckZone(other, zone)) {
                MobParameter* struck = hit->mobParameter.get();
                AimMarker* main = struck && !struck->aimMarkers.empty() ? struck->aimMarkers[0].get() : nullptr;
                // The push is aimed at the struck mob's main zone even when a limb was hit. With
                // that zone at x = 2 and the bullet at x = 1.5, the direction is 0.5 * 10 = 5
                // along x.
                const Vec3 from = main ? ZonePosition(*main) : ZonePosition(*hit);
                hit->Damage((from - ZonePosition(*this)) * 10.0f, mob.damage);
            }
        }
    }
    if (isCollision) return;
    const float speed = Speed();
    // Something without a zone can only hurt this object. With damage 5 and speed 4 it asks for
    // 20, scaled by damageKof, and gives no push.
    if (!zone) {
        if (!mob.isLive() || speed <= mob.velocityDamage) return;
        isCollision = true;
        Damage(Vec3(0), mob.damage * std::clamp(speed, 1.0f, 10.0f));
        return;
    }
    MobParameter* otherMob = zone->mobParameter.get();
    if (!otherMob || otherMob == &mob) return;
    // Unlike an enemy's shock, an object's passes on only the look and the time, taking no life
    // and leaving the ragdoll alone.
    if (mob.isElectricShock && !otherMob->isElectricShock) {
        isCollision = true;
        otherMob->SetElectricMaterial(mob.ElectricTrailMaterial());
        otherMob->SetElectricShockChange(false);
        otherMob->timeElectricShock = mob.electricShock / 10;
    }
    if (mob.isFlameShock && !otherMob->isFlameShock) {
        isCollision = true;
        if (const auto* colors = mob.FlameColors()) otherMob->SetFlameMaterial(*colors, mob.flameShockGradient);
        otherMob->SetFlameShockChange(false);
        otherMob->timeFlameShock = mob.flameShock / 10;
    }
    // The shock and burn above need no speed; the blow does, unless the object is being dragged.
    // Its strength is then mob.damage, whatever the speed.
    if (speed <= mob.velocityDamage && !mob.isDrag()) return;
    isCollision = true;
    zone->Damage(Velocity(), mob.damage);
    Damage(Vec3(0), mob.damage);
}

void AimMarker::SwitchContact(MobParameter& mob, GameObject& other) {
    // Only a deadly object works the switch by contact, and only if the switch does not carry that
    // tag itself.
    if (!other.CompareTag("EnemyDead") || mob.gameObject().CompareTag("EnemyDead")) return;
    Damage(Vec3(0), 0);
    onAction.Invoke();
}

// ---- cutting --------------------------------------------------------------------

void AimMarker::Blade(const Vec3& direction) { BladeCommon(true, direction); }

void AimMarker::Blade() { BladeCommon(false, Vec3(0)); }

void AimMarker::BladeCommon(bool isFull, const Vec3& direction) {
    if (!isBlade) return;
    if (mobParameter) mobParameter->ActiveBlade();
    for (const auto& go : hideBonesGo) {
        if (go) go->SetActive(false);
    }
    if (unhideAimMarkers.empty()) return;
    // Index 1 in both lists forms a pair: the hidden bone and the piece shown in its place. Only a
    // cut with a direction copies the pose.
    if (isFull && unhideAimMarkers.size() >= 2 && hideBonesGo.size() >= 2 && hideBonesGo[1]) {
        // The piece left on the body takes the pose of the bone it replaces.
        AimMarker* m = hideBonesGo[1]->GetComponent<AimMarker>();
        AimMarker* rest = unhideAimMarkers[1].get();
        if (m && m->isBlade && rest && rest->gameObject().activeSelf() && m->bone && rest->bone &&
            m->bone->boneRagdollT && rest->bone->boneRagdollT) {
            rest->bone->boneRagdollT->SetLocalPosition(m->bone->boneRagdollT->localPosition());
            rest->bone->boneRagdollT->SetLocalRotation(m->bone->boneRagdollT->localRotation());
        }
    }
    AimMarker* part = unhideAimMarkers[0].get();
    if (!part) return;
    if (GameLogic* logic = GameLogic::ins.get()) {
        // The severed part moves out of the body before it is switched on, and is listed in
        // bladesGo. Without a GameLogic it appears under its present parent.
        part->transform().SetParent(logic->bladeParrents.get());
        logic->bladesGo.emplace_back(&part->gameObject());
    }
    part->gameObject().SetActive(true);
    // An amount of 0 gives the part its push without taking life.
    if (isFull) part->Damage(direction, 0);
    PlayIfSet(part->effectBloodPs);
}

// ---- armour and carried objects -------------------------------------------------

void AimMarker::TakeOffArmor() {
    if (!isArmor) return;
    if (armorGo) armorGo->SetActive(false);
    MobParameter* armour = CarriedMob(doArmor.get());
    AimMarker* main = armour && !armour->aimMarkers.empty() ? armour->aimMarkers[0].get() : nullptr;
    // The armour's main zone needs a working collider and a body driven by physics before it can
    // fall by itself.
    if (main) {
        if (main->armorCollider) main->armorCollider->SetEnabled(true);
        if (main->objectRb) main->objectRb->SetKinematic(false);
    }
    if (doArmor) doArmor->transform().SetParent(OtherParent());
    if (armorCollider) armorCollider->SetEnabled(true);
    // Cleared before the second stage is set, so a repeated call does nothing and SelectArmor
    // stops reacting. For that reason ActiveCollision does not test the flag.
    isArmor = false;
    Invoke<&AimMarker::ActiveCollision>(0.5f);
}

void AimMarker::ActiveCollision() {
    // The layer changes only in this delayed stage, which gives the armour time to move clear of
    // the body first.
    LetGoOf(doArmor.get());
    onMove.Invoke(true);
    Log::Info("TakeOffArmor_{}", NameOf(doArmor.get()));
}

void AimMarker::SelectArmor() {
    if (!isArmor) return;
    const bool isRagdoll = mobParameter && mobParameter->isRagdoll();
    // The hook receives the opposite of the ragdoll state: true while the mob is upright, and also
    // when the zone has no mob.
    onMove.Invoke(!isRagdoll);
    Log::Info("{}{}", isRagdoll ? "SelectArmor_" : "UnSelectArmor_", NameOf(doArmor.get()));
}

void AimMarker::TakeOffDOObject() {
    if (!isDOObject) return;
    if (doDOObject) doDOObject->transform().SetParent(OtherParent());
    // The body released here is the zone's own, whereas TakeOffArmor releases that of the armour's
    // main zone.
    if (objectRb) objectRb->SetKinematic(false);
    isDOObject = false;
    Invoke<&AimMarker::ActiveCollisionDOObject>(0.5f);
}

void AimMarker::ActiveCollisionDOObject() {
    // The second stage of TakeOffDOObject, with its own hook; isDOObject is already false by now.
    LetGoOf(doDOObject.get());
    onDOObjectAction2.Invoke();
    Log::Info("TakeOffDOObject{}", NameOf(doDOObject.get()));
}

void AimMarker::SelectDOObject() {
    if (!isDOObject) return;
    const bool isRagdoll = mobParameter && mobParameter->isRagdoll();
    onDOObjectAction1.Invoke(!isRagdoll);
    Log::Info("{}{}", isRagdoll ? "SelectDOObject_" : "UnSelectDOObject_", NameOf(doDOObject.get()));
}

// ---- content --------------------------------------------------------------------

void AimMarker::VisitFields(FieldVisitor& v) {
    v("objectT", objectT);
    v("objectRb", objectRb);
    v("whipCircleGo", whipCircleGo);
    v("whipCircleT", whipCircleT);
    v("bone", bone);
    v("mobParameter", mobParameter);
    v("effectKickPs", effectKickPs);
    v("effectBloodPs", effectBloodPs);
    v("isSlowMoDead", isSlowMoDead);
    v("isLockDrag", isLockDrag);
    v("damageKof", damageKof);
    if (damageKof < 0) v.Reject("damageKof", "cannot be negative: a hit would give life");
    v("isCollision", isCollision);
    v("isBlade", isBlade);
    v("hideBonesGo", hideBonesGo);
    v("unhideAimMarkers", unhideAimMarkers);
    v("isArmor", isArmor);
    v("armorCollider", armorCollider);
    v("doArmor", doArmor);
    v("armorGo", armorGo);
    v("takeOffArmorActiveAngle", takeOffArmorActiveAngle);
    v("onMove", onMove);
    v("isDOObject", isDOObject);
    v("doDOObject", doDOObject);
    v("takeOffDOObjectActiveAngle", takeOffDOObjectActiveAngle);
    v("onDOObjectAction1", onDOObjectAction1);
    v("onDOObjectAction2", onDOObjectAction2);
    v("onAction", onAction);
}

void AimMarker::VisitOperations(OperationVisitor& v) {
    // Blade is overloaded, so its bare address would be ambiguous here; BladeOperation picks the
    // form without a direction, which copies no pose and gives no push.
    v("Blade", this, &AimMarker::BladeOperation);
    v("TakeOffArmor", this, &AimMarker::TakeOffArmor);
    v("ActiveCollision", this, &AimMarker::ActiveCollision);
    v("SelectArmor", this, &AimMarker::SelectArmor);
    v("TakeOffDOObject", this, &AimMarker::TakeOffDOObject);
    v("ActiveCollisionDOObject", this, &AimMarker::ActiveCollisionDOObject);
    v("SelectDOObject", this, &AimMarker::SelectDOObject);
}

}  // namespace lf

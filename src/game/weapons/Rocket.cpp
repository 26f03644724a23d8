/*
 * Flies a rocket, picks what it homes in on and ends it. SetTarget takes a given zone or searches
 * for one, and FixedUpdate then either steers and moves the body or, while the rocket's mob is a
 * ragdoll, only keeps its heading up to date. A hit on the target's mob or too long a flight kills
 * the rocket's own mob. Dead then hides the rocket, frees its marker, spawns the blast and ends a
 * strike that still holds the rocket. Most steps work on the transform that Body returns and do
 * nothing without it.
 */
#include "game/weapons/Rocket.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameLogic.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"
#include "game/weapons/TargetMarker.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

Player* ThePlayer() {
    GameLogic* logic = GameLogic::ins.get();
    return logic ? logic->player.get() : nullptr;
}

// A zero vector comes back as zero, because normalizing it would divide by zero and spread NaN
// into the heading.
Vec3 Unit(const Vec3& v) { return glm::length(v) > 0 ? glm::normalize(v) : Vec3(0); }

Vec3 ZonePosition(const AimMarker& zone) {
    return zone.objectT ? zone.objectT->position() : zone.transform().position();
}

Vec3 GripPosition(const AimMarker& zone) {
    return zone.whipCircleT ? zone.whipCircleT->position() : ZonePosition(zone);
}

// The pointer refers to the name inside the mob's own object, so it must not outlive that mob; it
// is null for a zone without a mob.
const std::string* MobName(const AimMarker& zone) {
    return zone.mobParameter ? &zone.mobParameter->gameObject().name : nullptr;
}

}  // namespace

Transform* Rocket::Body() const {
    if (!aimMarker) return nullptr;
    return aimMarker->objectT ? aimMarker->objectT.get() : &aimMarker->transform();
}

float Rocket::Size() const {
    const Transform* body = Body();
    return body ? body->localScale().y : 0.0f;
}

void Rocket::SetSize(float value) {
    if (Transform* body = Body()) body->SetLocalScale(Vec3(1) * value);
    // The rocket's damage is handed to its mob here too, so a change to damage reaches the mob
    // only at the next SetSize or Initialize.
    if (mobParameter) mobParameter->damage = damage;
}

// The factor grows linearly from 1 at kTurnNear or farther to kTurnMax at the target. At distance
// 4 it is 1 + 4 * (10 - 4) / 10 = 3.4. Without a target or body it is 1.
float Rocket::TurnKof() const {
    const Transform* body = Body();
    if (!target || !body) return 1;
    const float distance = glm::distance(body->position(), ZonePosition(*target));
    return 1 + (kTurnMax - 1) * std::clamp((kTurnNear - distance) / kTurnNear, 0.0f, 1.0f);
}

void Rocket::Initialize() {
    SetSize(1);
    if (rocketGo) rocketGo->SetActive(true);
    flightTime_ = 0;
}

void Rocket::SetTarget(AimMarker* aimAt, TargetMarker* marker) {
    UpdateLayer();
    if (aimAt) {
        // A given target doubles the stored speedMove, so 10 becomes 20 and stays so for later
        // flights; a target found by the search below leaves the speed alone.
        speedMove *= 2;
    } else {
        aimAt = FindTargetAll(kViewDistance);
    }
    target = aimAt;
    targetMarker = marker;
    if (marker && aimAt) marker->Active(*aimAt);
    flightTime_ = 0;
}

// The layer is looked up by name, and a negative index means there is no such layer, in which case
// the body keeps the one it has.
void Rocket::UpdateLayer() {
    Transform* body = Body();
    const int layer = Layers::NameToLayer("AimMarker");
    if (body && layer >= 0) body->gameObject().SetLayer(layer);
}

// Sets the heading while the rocket is a ragdoll. Without a target it looks where the player's
// camera looks; with one it points away from the weapon hand.
void Rocket::UpdateDirection() {
    Transform* body = Body();
    Player* player = ThePlayer();
    if (!body || !player) return;
    if (!target) {
        if (player->playerCameraT) body->SetForward(player->playerCameraT->forward());
        return;
    }
    const Weapon* weapon = player->gameWeapon.get();
    if (!weapon || !weapon->weaponHandT) return;
    const Vec3 away = Unit(body->position() - weapon->weaponHandT->position());
    if (glm::length(away) > 0) body->SetForward(away);
}

// Lists the first zone of each suitable mob in range. Dead mobs, other rockets and mobs without
// zones are left out. Mobs are told apart by object name, so those sharing one count once, and
// those named like this rocket's mob are skipped.
void Rocket::CollectCandidates(float distanceView) {
    targets.clear();
    const Transform* body = Body();
    if (!body) return;
    const std::string* ownName = mobParameter ? &mobParameter->gameObject().name : nullptr;
    for (Collider* collider : Physics::OverlapSphere(body->position(), distanceView)) {
        AimMarker* zone = collider->gameObject().GetComponent<AimMarker>();
        MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
        if (!mob || mob->live() <= 0 || mob->typeDO == TypeDO::Rocket || mob->aimMarkers.empty()) continue;
        if (ownName && mob->gameObject().name == *ownName) continue;
        if (isDublicate(*zone)) continue;
        targets.push_back(mob->aimMarkers[0]);
    }
}

AimMarker* Rocket::FindTargetAll(float distanceView) {
    CollectCandidates(distanceView);
    findTarget = nullptr;
    iterationFind = 0;
    if (!targets.empty()) {
        findTarget = NearestTarget(targets);
        // Prefer a mob other than the one the last search chose, as long as
        // another candidate is left.
        while (targets.size() > 1 && findTarget && prevTarget && findTarget->mobParameter && prevTarget->mobParameter) {
            // If the last search chose A and A is again nearest with B behind it, A is dropped and
            // B wins. If A is alone the loop never runs and A is chosen again. Each pass removes
            // the current pick, so the list shrinks until the loop ends.
            if (*MobName(*findTarget) != *MobName(*prevTarget) || iterationFind > kMaxIterations) break;
            AimMarker* drop = findTarget.get();
            std::erase_if(targets, [drop](const Ref<AimMarker>& t) { return t.get() == drop; });
            findTarget = NearestTarget(targets);
            ++iterationFind;
        }
    }
    if (!findTarget || !findTarget->mobParameter) return nullptr;
    prevTarget = findTarget;
    const auto& zones = findTarget->mobParameter->aimMarkers;
    if (zones.empty()) return findTarget.get();
    // Any zone of the chosen mob may be picked, not just its first, so repeated rockets can strike
    // different parts; an empty entry falls back to the first zone.
    AimMarker* pick = zones[static_cast<size_t>(Random::Range(0, static_cast<int>(zones.size())))].get();
    return pick ? pick : findTarget.get();
}

bool Rocket::isDublicate(const AimMarker& zone) const {
    const std::string* name = MobName(zone);
    if (!name) return false;
    return std::any_of(targets.begin(), targets.end(), [name](const Ref<AimMarker>& listed) {
        const std::string* listedName = listed ? MobName(*listed) : nullptr;
        return listedName && *listedName == *name;
    });
}

// Only live mobs closer than 1000 units compete, and on a tie the earlier entry stays. When none
// qualifies, the first entry is returned, so a result does not prove that its mob is alive or
// near.
AimMarker* Rocket::NearestTarget(const std::vector<Ref<AimMarker>>& candidates) const {
    if (candidates.empty()) return nullptr;
    const Transform* body = Body();
    size_t index = 0;
    float best = 1000;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const AimMarker* entry = candidates[i].get();
        if (!entry || !body) continue;
        const float distance = glm::distance(ZonePosition(*entry), body->position());
        const MobParameter* mob = entry->mobParameter.get();
        if (distance < best && mob && mob->live() > 0) {
            best = distance;
            index = i;
        }
    }
    return candidates[index].get();
}

bool Rocket::isFlying() const {
    const MobParameter* mob = mobParameter.get();
    return mob && !mob->isRagdoll() && mob->live() > 0;
}

void Rocket::FixedUpdate() {
    Transform* body = Body();
    if (!body || !mobParameter) return;
    if (isFlying()) {
        Fly(*body, Time::fixedDeltaTime());
    } else if (mobParameter->isRagdoll()) {
        UpdateDirection();
    }
}

void Rocket::Fly(Transform& body, float dt) {
    const Vec3 forward = body.forward();
    const Vec3 d = target ? Unit(GripPosition(*target) - body.position()) : forward;
    // Adds a small pull toward the target to the unit heading. With dt 0.02, speedRotation 5 and a
    // turn factor of 1 the pull is 0.1 long; right at the target it is 0.5.
    const Vec3 turned = forward + d * dt * speedRotation * TurnKof();
    if (glm::length(turned) > 0) body.SetForward(turned);
    body.SetPosition(body.position() + body.forward() * dt * speedMove);
    // Time counts only in flying steps, so a rocket held as a ragdoll does not use up its
    // kFlightSeconds.
    flightTime_ += dt;
    if (flightTime_ > kFlightSeconds) mobParameter->Kill();
}

void Rocket::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !target || !isFlying()) return;
    // Enemies take a rocket's blow through their zones' own contact rules.
    if (other->CompareTag("Enemy")) return;
    AimMarker* zone = other->GetComponent<AimMarker>();
    // The collider hit may sit on an object without a zone, so the body it belongs to is tried
    // next.
    if (!zone && collision.rigidbody()) zone = collision.rigidbody()->GetComponent<AimMarker>();
    // Any zone of the target's mob counts as a hit, not only the one aimed at; other mobs do not
    // set the rocket off.
    if (!zone || !zone->mobParameter || zone->mobParameter != target->mobParameter) return;
    const Transform* body = Body();
    const Vec3 push = body ? (ZonePosition(*zone) - body->position()) * 10.0f : Vec3(0);
    mobParameter->Kill();
    zone->Damage(push, damage);
}

void Rocket::Dead() {
    if (rocketGo) rocketGo->SetActive(false);
    if (targetMarker) targetMarker->Deactive();
    GameLogic* logic = GameLogic::ins.get();
    const Transform* body = Body();
    if (logic && logic->explosionEffectGo && body) {
        GameObject& blast = Instantiate(*logic->explosionEffectGo, logic->effectHitParentT.get());
        blast.transform().SetPosition(body->position() + Vec3(0, 0.25f, 0));
        blast.transform().SetLocalScale(Vec3(1) * Size());
        blast.SetActive(true);
        explosionGo = &blast;
    }
    Player* player = ThePlayer();
    Weapon* weapon = player ? player->gameWeapon.get() : nullptr;
    const AimMarker* held = weapon ? weapon->targetAimMarker.get() : nullptr;
    if (!held || !weapon->IsAim() || !held->objectT || !body) return;
    // The held zone is matched to this rocket by object name, so the strike ends only when the
    // names of the two bodies agree.
    if (held->objectT->gameObject().name == body->gameObject().name) player->EndAttack();
}

void Rocket::RefreshRagdol() {
    AimMarker* zone = aimMarker.get();
    if (!zone || !zone->objectRb || !mobParameter) return;
    // While alive and not a ragdoll, the body is frozen for physics because Fly moves it through
    // its transform; a dead or ragdoll rocket is released to the simulation.
    const bool isFree = !mobParameter->isLive() || mobParameter->isRagdoll();
    zone->objectRb->SetConstraints(isFree ? TypeConstraints::None : TypeConstraints::FreezeAll);
}

void Rocket::VisitFields(FieldVisitor& v) {
    v("rocketGo", rocketGo);
    v("mobParameter", mobParameter);
    v("aimMarker", aimMarker);
    v("target", target);
    v("targetMarker", targetMarker);
    v("speedMove", speedMove);
    v("speedRotation", speedRotation);
    v("speedSize", speedSize);
    v("damage", damage);
    if (damage < 0) v.Reject("damage", "cannot be negative: a hit would give life");
    v("stepTime", stepTime);
    v("currentStepTime", currentStepTime);
    v("explosionGo", explosionGo);
    v("targets", targets);
    v("iterationFind", iterationFind);
    v("findTarget", findTarget);
    v("prevTarget", prevTarget);
}

void Rocket::VisitOperations(OperationVisitor& v) {
    v("Dead", this, &Rocket::Dead);
    v("RefreshRagdol", this, &Rocket::RefreshRagdol);
    v("UpdateLayer", this, &Rocket::UpdateLayer);
    v("UpdateDirection", this, &Rocket::UpdateDirection);
}

}  // namespace lf

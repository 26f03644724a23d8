/*
 * Flies a bullet from its launch point towards a target and decides what becomes of it: arrival, a
 * miss, a grip by the whip or being sent back. Active sets the direction and lists the bullet with
 * the player's aim; from then on FixedUpdate either moves it and tests arrival and passing, or,
 * while it is held, only turns it away from the weapon's hand. RefreshRagdol and ReversTarget
 * switch it to the way back, and LeaveAimZone takes it off the aim's list whenever it stops being
 * a threat. The flags isOneReverse and isDoneTarget keep these endings apart.
 */
#include "game/mobs/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameLogic.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

Player* ThePlayer() {
    GameLogic* logic = GameLogic::ins.get();
    return logic ? logic->player.get() : nullptr;
}

Aim* PlayerAim() {
    Player* player = ThePlayer();
    return player ? player->aim.get() : nullptr;
}

// The hand of the weapon in use: a bullet sent back flies away from it.
const Transform* WeaponHand() {
    Player* player = ThePlayer();
    Weapon* weapon = player ? player->gameWeapon.get() : nullptr;
    return weapon ? weapon->weaponHandT.get() : nullptr;
}

}  // namespace

// The moving body belongs to the dynamic object, not to this component's own transform, and is
// null when no dOManager is set.
Transform* Bullet::Body() const { return dOManager ? dOManager->objectLiveT.get() : nullptr; }

AimMarker* Bullet::MainZone() const {
    MobParameter* mob = mobParameter.get();
    return mob && !mob->aimMarkers.empty() ? mob->aimMarkers[0].get() : nullptr;
}

void Bullet::FaceTarget(Transform& body) {
    // A direction of almost no length gives no rotation, so the body keeps the one it has.
    if (glm::length(target) > 1e-6f) body.SetRotation(math::LookRotation(target));
}

void Bullet::Active(const Vec3& position, Transform& aimAt, const std::string& id) {
    // A bullet already launched ignores a second launch.
    if (isActive) return;
    targetPosition = &aimAt;
    startPosition = position;
    target = aimAt.position() - startPosition;
    // Normalised so that the distance to the target doesn't change the speed; a bullet launched
    // right on its target can't be normalised and is left as it is.
    if (glm::length(target) > 1e-6f) target = glm::normalize(target);
    if (Transform* body = Body()) {
        body->SetPosition(startPosition);
        FaceTarget(*body);
    }
    if (AimMarker* main = MainZone()) main->gameObject().name = "Bullet_" + id;
    if (dOManager) dOManager->gameObject().SetActive(true);
    if (isTargetPlayer) {
        if (Aim* aim = PlayerAim()) aim->AddEnemy(MainZone());
    }
    isActive = true;
    isLayer = true;
    isOneReverse = false;
    isDoneTarget = false;
}

bool Bullet::isHeld() const {
    const MobParameter* mob = mobParameter.get();
    // A missing mob counts as held too, so such a bullet doesn't fly. A bullet that has reached
    // the player also stays here, which ends its flight.
    return !mob || mob->isRagdoll() || !mob->isLive() || isDoneTarget;
}

void Bullet::FixedUpdate() {
    if (!isActive) return;
    Transform* body = Body();
    if (!body) return;
    // While held, the bullet skips flight, layer change and arrival alike, so it can't end the
    // level from the whip.
    if (isHeld()) {
        FollowHand();
        return;
    }
    Fly(*body);
    // The layer changes once, when the bullet is more than 1.5 units from its launch point;
    // isLayer then stops the test.
    if (isLayer && glm::distance(body->position(), startPosition) > kLeaveDistance) {
        if (dOManager && dOManager->objectLiveGo) dOManager->objectLiveGo->SetLayer(Layers::NameToLayer("DynamicObject"));
        isLayer = false;
    }
    // Arrival is tested before passing, since it sets isDoneTarget, and that rules out the miss
    // below.
    CheckArrival(*body);
    // A bolt that flew on past the player (who walked on, or the level had
    // ended) threatens nobody: it is no target for the view or the strikes.
    if (!isOneReverse && !isDoneTarget && isPast(*body)) LeaveAimZone();
}

bool Bullet::isPast(const Transform& body) const {
    if (!targetPosition) return false;
    // Both distances are measured along the flight direction, so a sideways offset doesn't count.
    // With a target 10 units ahead, the bullet is past once it has flown more than 11.
    const float flown = glm::dot(body.position() - startPosition, target);
    const float toTarget = glm::dot(targetPosition->position() - startPosition, target);
    return flown > toTarget + kPassDistance;
}

// While the whip drags it, the bullet keeps aiming away from the hand, so
// that it flies off that way the moment it is let go.
void Bullet::FollowHand() {
    const MobParameter* mob = mobParameter.get();
    Transform* body = Body();
    const Transform* hand = WeaponHand();
    if (!mob || !body || !hand || !mob->isDrag() || !mob->isLive()) return;
    target = body->position() - hand->position();
    FaceTarget(*body);
}

void Bullet::Fly(Transform& body) {
    const float pace = isOneReverse ? kReverseSpeed : 1.0f;
    // For a direction of length 1, speed 10 and a fixed step of 0.02 s, this moves 0.2 units, or
    // 0.6 once sent back.
    body.SetPosition(body.position() + target * (Time::fixedDeltaTime() * Time::timeScale() * speed * pace));
}

void Bullet::CheckArrival(Transform& body) {
    if (!isTargetPlayer || isDoneTarget || !targetPosition) return;
    if (glm::distance(body.position(), targetPosition->position()) >= kArriveDistance) return;
    GameLogic* logic = GameLogic::ins.get();
    const Player* player = ThePlayer();
    // While the player is moving or no game is running, the bullet flies on through; isDoneTarget
    // stays false, so the next step tests again.
    if (!logic || !logic->isGame || isOneReverse || (player && player->isMove)) return;
    logic->EndGame();
    // Set before the kill, so the bullet already counts as done when the mob dies.
    isDoneTarget = true;
    // Spent on the player: it bursts there instead of hanging before the
    // eyes, listed as a target, through a revive and the rest of the level.
    LeaveAimZone();
    if (mobParameter) mobParameter->Kill();
}

void Bullet::LeaveAimZone() {
    if (!isTargetPlayer) return;
    if (Aim* aim = PlayerAim()) aim->RemoveEnemy(MainZone());
}

void Bullet::RefreshRagdol() {
    MobParameter* mob = mobParameter.get();
    MobParameter* flying = dOManager ? dOManager->objectMobParameter.get() : nullptr;
    AimMarker* flyingZone = flying && !flying->aimMarkers.empty() ? flying->aimMarkers[0].get() : nullptr;
    if (flyingZone && flyingZone->objectRb) {
        const bool isFlying = mob && mob->isLive() && !mob->isRagdoll();
        // In flight the body is frozen because Fly sets its position by hand; a ragdoll or dead
        // bullet is freed for physics to move.
        flyingZone->objectRb->SetConstraints(isFlying ? TypeConstraints::FreezeAll : TypeConstraints::None);
    }
    // Each refresh tries the reversal, but isOneReverse lets only the first successful one
    // through.
    ReversTarget();
}

void Bullet::ReversTarget() {
    MobParameter* mob = mobParameter.get();
    if (!isActive || !mob || !mob->isLive() || isOneReverse) return;
    LeaveAimZone();
    mob->gameObject().tag = tagName;
    Transform* body = Body();
    const Transform* hand = WeaponHand();
    // Without a body or a hand the old direction stays, and the bullet still counts as sent back.
    if (body && hand) {
        target = body->position() - hand->position();
        FaceTarget(*body);
    }
    isOneReverse = true;
}

void Bullet::Dead() {
    LeaveAimZone();
    AimMarker* main = MainZone();
    // The freeze set for the flight is lifted, so the remains can move.
    if (main && main->objectRb) main->objectRb->SetConstraints(TypeConstraints::None);
}

void Bullet::VisitFields(FieldVisitor& v) {
    v("dOManager", dOManager);
    v("mobParameter", mobParameter);
    v("tagName", tagName);
    v("speed", speed);
    v("target", target);
    v("targetPosition", targetPosition);
    v("startPosition", startPosition);
    v("isActive", isActive);
    v("isLayer", isLayer);
    v("isTargetPlayer", isTargetPlayer);
    v("isOneReverse", isOneReverse);
    v("isDoneTarget", isDoneTarget);
}

void Bullet::VisitOperations(OperationVisitor& v) {
    v("ReversTarget", this, &Bullet::ReversTarget);
    v("RefreshRagdol", this, &Bullet::RefreshRagdol);
    v("Dead", this, &Bullet::Dead);
}

}  // namespace lf

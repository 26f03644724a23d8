/*
 * Drives an enemy between walking or shooting on its feet, lying as a ragdoll, and blending back
 * up. FixedUpdate runs the live logic, and currentBlendRagdollMecanim decides what it may do:
 * walking and gunplay need exactly 0. RagdollUpdate sets that weight to 1 on a fall and starts a
 * delay on release; UpdateDelay counts the delay out and launches ActiveMecanim, which lowers the
 * weight again. Flashes and layer fades are routines of their own, each guarded by a flag so that
 * one copy runs at a time. The gun has two flags, in use and aiming, and the aiming one reaches
 * the gun through RefreshRocketGun.
 */
#include "game/mobs/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollBlendBack.h"
#include "engine/physics/RagdollPoseBlend.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/collection/MissionManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Balloon.h"
#include "game/mobs/Bone.h"
#include "game/mobs/Face.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/RocketGun.h"
#include "game/player/Player.h"

namespace lf {

namespace {

constexpr std::string_view kShockColor = "_ShockColor";
constexpr std::string_view kGrayscale = "_Graycale";
constexpr std::string_view kMeat = "Meat (Instance)";

// Also false when there is no GameLogic, so an enemy without one neither walks nor kicks.
bool isGame() { return GameLogic::ins && GameLogic::ins->isGame; }

Vec3 SafeNormalize(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0);
}

// Serves both renderer types through their materials(), passing over empty renderer references and
// empty material slots.
template <class R, class F>
void ForEachMaterial(const std::vector<Ref<R>>& renderers, F&& f) {
    for (const auto& r : renderers) {
        if (!r) continue;
        for (const auto& m : r->materials()) {
            if (m) f(*m);
        }
    }
}

}  // namespace

// Without enemyGo or enemyT the component's own object stands in, so the component may sit on the
// root or elsewhere.
GameObject& Enemy::Root() const { return enemyGo ? *enemyGo : gameObject(); }

Transform& Enemy::RootT() const { return enemyT ? *enemyT : transform(); }

// With no player this is the enemy's own position, which makes the vector to the player zero, and
// TurnToPlayer then leaves the rotation alone.
Vec3 Enemy::PlayerPosition() const { return playerT ? playerT->position() : RootT().position(); }

// ---- placing and waking ---------------------------------------------------------

void Enemy::Active(Transform& spawnPoint, const std::string& name) {
    Root().name = name;
    RootT().SetPositionAndRotation(spawnPoint.position(), math::LookRotation(spawnPoint.forward()));
    gunnerPost_.Place(spawnPoint.position());
    // Activation comes before the layer weight below, because SetAnimLayerWeight starts no fade on
    // an inactive object.
    Root().SetActive(true);
    if (mobParameter) mobParameter->SetRagdoll(false);
    // Stands still until StartAction or the gun logic allows movement.
    SetCurrentMove(false);
    isAttack = false;
    GameLogic* logic = GameLogic::ins.get();
    if (logic && logic->player && logic->player->playerT) playerT = logic->player->playerT;
    SetAnimLayerWeight(1, 0);
    SetAimRocketGunActive(false);
    SetRocketGunActive(enemyParameter.isRocketGun);
    if (enemyAnim) enemyAnim->SetBool("isBalloon", enemyParameter.isBalloon);
    if (mobParameter) mobParameter->isBallon = enemyParameter.isBalloon;
    // Reads the flag set from enemyParameter three lines up, so the order matters.
    if (enemyAnim) enemyAnim->SetBool("isRocketGun", isRocketGunActive());
    if (rocketGun) AimGun(*rocketGun, logic);
    if (balloon) balloon->Active();
}

// The gun's bullets carry the enemy's name and fly at the player's eyes.
void Enemy::AimGun(RocketGun& gun, GameLogic* logic) {
    gun.name = Root().name;
    if (logic && logic->player) gun.target = logic->player->playerCameraT;
}

void Enemy::StartAction() {
    isStartAction = true;
    // One woken where it stands without having been placed holds that place.
    if (!gunnerPost_.isPlaced()) gunnerPost_.Place(RootT().position());
    // A gunner starts at its post even if it is allowed to move; UpdateGun or PutGunAway lets it
    // walk once the gun is out of use.
    SetCurrentMove(enemyParameter.isMove && !enemyParameter.isRocketGun);
    SetAnimLayerWeight(1, mobParameter && mobParameter->IsShield() ? 1.0f : 0.0f);
    SetRocketGunActive(enemyParameter.isRocketGun);
    SetAimRocketGunActive(enemyParameter.isRocketGun);
}

void Enemy::Destroy() { Root().scene().Destroy(Root()); }

void Enemy::RefreshRocketGun() {
    // The flag setters just store their value, so a change of the aim flag has no effect on the
    // gun until this passes it on.
    if (rocketGun) rocketGun->SetIsActive(isAimRocketGunActive());
}

bool Enemy::isMoveAnim() const { return enemyAnim && enemyAnim->GetBool("isWalk"); }

void Enemy::SetMoveAnim(bool isWalk) {
    if (enemyAnim) enemyAnim->SetBool("isWalk", isWalk);
}

// ---- the live update, each physics step -------------------------------------------

// On its feet from the first physics step: the bones follow the animation, not gravity.
void Enemy::Start() { BlendRagdollMecanim(); }

void Enemy::FixedUpdate() {
    LiveUpdate();
    // At weight 1 the bones are kept loose at the physics rate; below 1 the pose is copied in
    // LateUpdate instead, so a given weight is handled by one of the two.
    if (currentBlendRagdollMecanim == 1) BlendRagdollMecanim();
}

// After the frame's animation, so the physics bones follow this frame's pose.
void Enemy::LateUpdate() {
    if (currentBlendRagdollMecanim < 1) BlendRagdollMecanim();
}

void Enemy::LiveUpdate() {
    MobParameter* mob = mobParameter.get();
    if (!mob || !mob->isLive()) return;
    UpdateDelay(*mob);
    UpdateGround(*mob);
    // A weight between 0 and 1 means the body is still getting up, so neither walking nor aiming
    // runs then.
    if (currentBlendRagdollMecanim == 0 && isCurrentMove()) WalkAndAttack();
    if (currentBlendRagdollMecanim == 0 && enemyParameter.isRocketGun) UpdateGun();
}

void Enemy::UpdateDelay(MobParameter& mob) {
    if (!mob.isDelay) return;
    currentTimeDelay += Time::deltaTime();
    if (currentTimeDelay <= delayOutRagdoll) return;
    // The timer keeps counting during a shock or while aimed at, and just the rise is held back.
    // With delayOutRagdoll 2 and a shock ending at 3 seconds, the blend starts on the first step
    // after 3, not 2 seconds later.
    if (mob.isElectricShock || mob.isFlameShock || mob.isAim) return;
    // Cleared before the routine starts, so the next step does not launch a second one.
    mob.isDelay = false;
    if (!isActiveMecanimBlend) StartRoutine(ActiveMecanim());
}

void Enemy::UpdateGround(MobParameter& mob) {
    const bool isOnBalloon = enemyParameter.isBalloon;
    const bool isDown = mob.isRagdoll() || mob.isDelay;
    // While down, the root is moved after the body and no terrain death is judged here; a balloon
    // enemy skips this and goes on to the ground ray.
    if (isDown && !isOnBalloon) {
        SetPosition();
        return;
    }
    // An enemy without a body bone has nothing to cast the ground ray from.
    if (bones.size() < 2 || !bones[1] || !bones[1]->boneRagdollT) return;
    mob.isTerrainArea = isTerrainArea();
    // A balloon enemy may hang over anything, so its ray result is noted but does not kill it.
    if (mob.isTerrainArea || isOnBalloon) return;
    // Walked or was thrown off the terrain.
    mob.SetLive(0);
    // Life is already zero here, so a RagdollOn that follows finds the mob dead and leaves out the
    // fear face and the unconscious effect.
    mob.SetRagdoll(true);
}

// Gives two answers: isPositionHit and positionHit tell whether and where the ray met any layer in
// layerMask, while the return value is true just for an object tagged Terrain. SetPosition relies
// on the first, so a body can also lie on other ground.
bool Enemy::isTerrainArea() {
    isPositionHit = false;
    if (bones.size() < 2 || !bones[1] || !bones[1]->boneRagdollT) return false;
    // Starting one unit up keeps the ray's origin above the surface when the body bone lies on or
    // slightly in it. A body at height 0.2 is tested from 1.2 downward.
    const Vec3 origin = bones[1]->boneRagdollT->position() + Vec3(0, 1, 0);
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vec3(0, -1, 0), hit, 1000, static_cast<uint32_t>(layerMask))) return false;
    positionHit = hit.point;
    isPositionHit = true;
    GameObject* go = hit.gameObject();
    return go && go->CompareTag("Terrain");
}

// The root follows the body lying on the ground; the body stays where it lies.
void Enemy::SetPosition() {
    if (bones.size() < 2 || !bones[1] || !bones[1]->boneRagdollT) return;
    Transform& body = *bones[1]->boneRagdollT;
    // Moving the root carries its children along, so the body's world position is noted here and
    // put back after the move.
    const Vec3 noted = body.position();
    const bool isTerrain = isTerrainArea();
    if (mobParameter) mobParameter->isTerrainArea = isTerrain;
    if (!isPositionHit) return;
    RootT().SetPosition(positionHit);
    body.SetPosition(noted);
}

void Enemy::WalkAndAttack() {
    GameLogic* logic = GameLogic::ins.get();
    Level* level = logic ? logic->gameLevel.get() : nullptr;
    Transform* stageTarget = nullptr;
    // The section index can lie outside the list, so both ends are checked before it is used;
    // targetT then serves as the fallback.
    if (level && level->currentSection >= 0 && level->currentSection < level->sectionCount()) {
        Section* section = level->sections[static_cast<size_t>(level->currentSection)].get();
        stageTarget = section ? section->stageTarget.get() : nullptr;
    }
    if (!stageTarget) stageTarget = targetT.get();
    const Vec3 root = RootT().position();
    // The distance is taken to the section's stage target, while the heading below comes from
    // targetT. Both are kept up to date even before the enemy is woken.
    if (stageTarget) distance = glm::distance(root, stageTarget->position());
    if (targetT) directionT = SafeNormalize(targetT->position() - root);
    if (!isStartAction) return;
    // A game that is not running also leads to Arrive, which halts the body and its walk
    // animation; the kick is held back there by its own check.
    if (distance >= kArriveDistance && isGame()) {
        Walk();
    } else {
        Arrive();
    }
    TurnToPlayer(false);
}

void Enemy::Walk() {
    if (enemyRb) {
        // The vertical speed is kept so that gravity still acts while walking. A heading of (0.6,
        // 0, 0.8) at speedMove 2, falling at 3, gives a velocity of (1.2, -3, 1.6).
        directionT = Vec3(directionT.x * speedMove, enemyRb->velocity().y, directionT.z * speedMove);
        enemyRb->SetVelocity(directionT);
    }
    if (!isMoveAnim()) SetMoveAnim(enemyParameter.isMove);
}

void Enemy::Arrive() {
    if (enemyRb) enemyRb->SetVelocity(Vec3(0));
    if (isMoveAnim()) {
        SetMoveAnim(false);
        // Done on the step where walking ends, so layer 1 is asked to fade out once instead of on
        // each step spent standing here.
        if (enemyAnim && enemyAnim->layerCount() > 1 && enemyAnim->GetLayerWeight(1) > 0) SetAnimLayerWeight(1, 0);
    }
    // One kick per arrival: isAttack stays set until RagdollUpdate or Active clears it, so an
    // enemy that has been knocked down can kick again.
    if (isAttack || !isGame()) return;
    isAttack = true;
    if (enemyAnim) enemyAnim->SetTrigger("Kick");
}

// Turns by a share of the angle left, so the turn slows as the enemy comes to face the player.
void Enemy::TurnToPlayer(bool isAim) {
    Transform& root = RootT();
    const Vec3 toPlayer = PlayerPosition() - root.position();
    // Measured before the height is dropped, so a player above or below adds to the angle. The
    // short-vector test avoids asking for the angle of a zero vector.
    angle = glm::length(toPlayer) > 1e-6f ? math::Angle(toPlayer, root.forward()) : 0;
    if (angle <= 0) return;
    if (isAim) {
        directionR = SafeNormalize(toPlayer);
        if (enemyParameter.isBalloon && enemyAnim) enemyAnim->SetFloat("AngleAimBalloon", directionR.y);
        // Flattened after the animator has received the vertical part: the animation aims up or
        // down while the root turns about the vertical axis alone.
        directionR.y = 0;
    } else {
        directionR = Vec3(toPlayer.x, 0, toPlayer.z);
    }
    // A player straight above or below leaves no horizontal heading to look along.
    if (glm::length(directionR) <= 1e-6f) return;
    // With 90 degrees left, a step of 0.02 and speedRotate 5, this step may turn 9 degrees; with
    // 45 left it may turn 4.5.
    const float maxDegrees = angle * Time::deltaTime() * speedRotate;
    root.SetRotation(math::RotateTowards(root.rotation(), math::LookRotation(directionR), maxDegrees));
}

void Enemy::UpdateGun() {
    // Judged first, because putting the gun away changes the flags that the rest of this method
    // reads.
    if (isLeavingPost()) {
        PutGunAway();
        return;
    }
    if (!isRocketGunActive()) {
        const bool isWalking = enemyParameter.isMove && isCurrentMove();
        if (!isWalking) {
            // The gun is out of use though enemyParameter still names a gunner, so the enemy is
            // released to walk; one on a balloon stays where it is.
            if (enemyParameter.isMove && !enemyParameter.isBalloon) SetCurrentMove(true);
            if (enemyAnim && enemyAnim->GetBool("isRocketGun")) {
                enemyAnim->SetBool("isRocketGun", false);
                RefreshRocketGun();
            }
        }
    }
    if (!isRocketGunActive() || !isGame()) return;
    if (targetT) distance = glm::distance(RootT().position(), targetT->position());
    if (!isStartAction || !enemyAnim) return;
    if (!enemyAnim->GetBool("isRocketGun")) enemyAnim->SetBool("isRocketGun", true);
    // The animator's own bool serves as the memory here, so the gun is refreshed once when aiming
    // begins and not on each step.
    if (isAimRocketGunActive() && !enemyAnim->GetBool("isAnimRocketGun")) {
        enemyAnim->SetBool("isAnimRocketGun", true);
        RefreshRocketGun();
    }
    TurnToPlayer(true);
}

// Only a gunner aiming from its feet is judged: one down, or with its gun
// already out of use, is not shooting from anywhere.
bool Enemy::isLeavingPost() {
    // These early exits also skip Watch, so time spent asleep, on a balloon, down or without the
    // gun is not reported to the post.
    if (!isStartAction || !isGame() || enemyParameter.isBalloon) return false;
    if (!isRocketGunActive() || !isAimRocketGunActive() || !mobParameter) return false;
    gunnerPost_.Watch(isLineOfFireBlocked(), Time::deltaTime());
    return gunnerPost_.Order(mobParameter->isLive(), RootT().position()) == GunnerPost::TypeOrder::WalkIn;
}

// Terrain between the muzzle and what the gun shoots at: its bolts burst on
// it before they get anywhere.
bool Enemy::isLineOfFireBlocked() const {
    const Transform* muzzle = rocketGun ? rocketGun->rocketGunT.get() : nullptr;
    const Transform* target = rocketGun ? rocketGun->Target() : nullptr;
    const int terrain = Layers::NameToLayer("Terrain");
    // Without a muzzle, a target or a Terrain layer nothing can be judged, and the line counts as
    // clear, so the gunner is not sent off its post for that.
    if (!muzzle || !target || terrain < 0) return false;
    const Vec3 from = muzzle->position();
    const Vec3 way = target->position() - from;
    const float length = glm::length(way);
    if (length < 1e-4f) return false;
    RaycastHit hit;
    // The ray is as long as the way to the target, so terrain behind the target does not count.
    // The shift turns the layer index into a mask of that one layer: index 8 gives 256.
    return Physics::Raycast(from, way / length, hit, length, 1u << terrain, TypeTriggerQuery::Ignore);
}

// The gun goes quiet for good and the hand comes down; the gunner is an
// enemy like any other from now on, so a later fall does not arm it again.
void Enemy::PutGunAway() {
    SetRocketGunActive(false);
    SetAimRocketGunActive(false);
    // This is what ends the gunner's role: LiveUpdate stops calling UpdateGun, and the gun
    // branches of RagdollOn and ActiveMecanim are skipped.
    enemyParameter.isRocketGun = false;
    RefreshRocketGun();
    if (enemyAnim) enemyAnim->SetBool("isRocketGun", false);
    // Needed because StartAction kept the gunner standing; without it the enemy would stay at its
    // post unarmed.
    if (enemyParameter.isMove) SetCurrentMove(true);
    Log::Info("{}: puts its gun away and walks in", Root().name);
}

// ---- ragdoll and animation -------------------------------------------------------

void Enemy::RagdollUpdate() {
    MobParameter* mob = mobParameter.get();
    if (!mob) return;
    if (mob->isRagdoll()) {
        RagdollOn(*mob);
    } else if (currentBlendRagdollMecanim == 1) {
        // Released from full ragdoll, the enemy does not rise at once: this arms the delay that
        // UpdateDelay counts. A release in the middle of a blend leaves that blend running.
        mob->isDelay = true;
        currentTimeDelay = 0;
    }
    isAttack = false;
}

void Enemy::RagdollOn(MobParameter& mob) {
    isActiveMecanimBlend = false;
    // Set before BlendRagdollMecanim below, which reads it to let the bones go loose at once
    // instead of at the next physics step.
    currentBlendRagdollMecanim = 1;
    mob.isDelay = false;
    BlendRagdollMecanim();
    // Gravity and the last walking velocity no longer move the root, which now follows the body
    // through SetPosition.
    if (!enemyParameter.isBalloon && enemyRb) enemyRb->SetKinematic(true);
    if (enemyCol) enemyCol->SetEnabled(false);
    SetFaceIfAlive(TypeFace::Fear);
    if (enemyAnim) {
        enemyAnim->Play("Idle");
        // A kick triggered but not yet played would otherwise still be waiting in the animator.
        enemyAnim->ResetTrigger("Kick");
    }
    if (effectUnconsciousPr && mob.isLive()) effectUnconsciousPr->Play();
    if (rocketGun && enemyParameter.isRocketGun) {
        // Just the aim is dropped. The in-use flag stays, so the gunner can take aim again after
        // getting up.
        SetAimRocketGunActive(false);
        RefreshRocketGun();
    }
}

void Enemy::BlendRagdollMecanim() {
    if (currentBlendRagdollMecanim < 1) {
        isKinematic = true;
    } else if (currentBlendRagdollMecanim == 1) {
        isKinematic = false;
    }
    const std::vector<RagdollBonePair>& pairs = BonePairs();
    RagdollPoseBlend::SetKinematic(pairs, isKinematic);
    // At weight 1 physics owns the pose and nothing is blended; below it the bones have just been
    // made kinematic, so the pose written here is not fought by the simulation.
    if (currentBlendRagdollMecanim < 1) RagdollPoseBlend::Blend(pairs, currentBlendRagdollMecanim);
}

const std::vector<RagdollBonePair>& Enemy::BonePairs() {
    // Rebuilt on each call so that changed bones or isLock values take effect. The returned
    // reference is to the shared member, so its contents last until the next call.
    bonePairs_.clear();
    for (const auto& bone : bones) {
        if (!bone) continue;
        bonePairs_.push_back({bone->boneRagdollT, bone->boneMecanimT, bone->boneRagdollRb, bone->isLock});
    }
    return bonePairs_;
}

Routine Enemy::ActiveMecanim() {
    isActiveMecanimBlend = true;
    timeBlend = 0;
    if (effectUnconsciousPr) effectUnconsciousPr->Stop();
    SetFaceIfAlive(TypeFace::Angry);
    // Brings the root under the lying body before the animation gains weight, so the enemy rises
    // where it fell. A balloon enemy keeps its root where it is.
    if (!enemyParameter.isBalloon) SetPosition();
    while (isActiveMecanimBlend && timeBlend <= timeBlendAnim) {
        timeBlend += Time::fixedDeltaTime();
        // The time is advanced before it is used, so the last pass goes beyond the span: with
        // timeBlendAnim 0.05 and steps of 0.02, the weight is asked for at 0.02, 0.04 and 0.06.
        currentBlendRagdollMecanim = RagdollBlendBack::WeightAt(timeBlend, timeBlendAnim);
        co_await WaitFixed{};
    }
    if (enemyCol) enemyCol->SetEnabled(true);
    if (!enemyParameter.isBalloon && enemyRb) enemyRb->SetKinematic(false);
    if (rocketGun && enemyParameter.isRocketGun) {
        SetAimRocketGunActive(true);
        RefreshRocketGun();
    }
    isActiveMecanimBlend = false;
}

void Enemy::SetFaceIfAlive(TypeFace typeFace) {
    // The life check keeps a falling or stirring corpse from replacing the face that Dead has set.
    if (face && mobParameter && mobParameter->isLive()) face->SetFace(typeFace);
}

// ---- flashes and layer fade ---------------------------------------------------------

void Enemy::SetShockColor(const Vec4& color) {
    // Both flashes write this same colour property, so when they overlap the later write in a
    // frame is the one seen.
    ForEachMaterial(skinneds, [&](Material& m) { m.SetColor(kShockColor, color); });
    ForEachMaterial(meshRenderers, [&](Material& m) { m.SetColor(kShockColor, color); });
}

void Enemy::ElectricShock() {
    // A shock that comes during a flash is dropped; it neither restarts nor lengthens the running
    // one.
    if (isElectricShock) return;
    StartRoutine(ElectricFlash());
}

Routine Enemy::ElectricFlash() {
    isElectricShock = true;
    currentTimeShock = 0;
    // A frequencyElectricShock of 0.5 gives a flash of 0.475 seconds. With 0 the span is negative
    // and the loop does not run at all.
    const float span = (mobParameter ? mobParameter->frequencyElectricShock : 0) - 0.025f;
    while (isElectricShock && currentTimeShock <= span) {
        currentTimeShock += Time::deltaTime();
        // The time already includes this frame, so the last sample can lie slightly beyond 1: 0.48
        // / 0.475 is about 1.01. The test on span avoids dividing by zero.
        SetShockColor(electricShockGradient.Evaluate(span > 0 ? currentTimeShock / span : 1.0f));
        co_await WaitFrame{};
    }
    isElectricShock = false;
}

void Enemy::FlameShock(float speed) {
    if (isFlameShock) return;
    StartRoutine(FlameFlash(speed));
}

Routine Enemy::FlameFlash(float speed) {
    isFlameShock = true;
    currentTimeFlameShock = 0;
    const float span = (mobParameter ? mobParameter->frequencyFlameShock : 0) - 0.025f;
    while (isFlameShock && currentTimeFlameShock <= span) {
        // The speed scales the clock and not the colours: at speed 2 a span of 0.475 is over in
        // about 0.24 seconds.
        currentTimeFlameShock += Time::deltaTime() * speed;
        const Gradient* gradient = mobParameter ? &mobParameter->flameShockGradient : nullptr;
        if (gradient) SetShockColor(gradient->Evaluate(span > 0 ? currentTimeFlameShock / span : 1.0f));
        co_await WaitFrame{};
    }
    isFlameShock = false;
}

void Enemy::SetAnimLayerWeight(int layer, float value) {
    animlayer = layer;
    animlayerWeight = value;
    // A running fade reads the two fields stored above on every pass, so it takes up the new
    // target without a second routine. On an inactive object the target is stored but no fade
    // starts.
    if (isAnimLayerWeightAnim || !Root().activeInHierarchy() || !gameObject().activeInHierarchy()) return;
    StartRoutine(LayerFade());
}

Routine Enemy::LayerFade() {
    isAnimLayerWeightAnim = true;
    // Starts from the weight the animator really has. Without an animator it equals the target, so
    // the loop ends before its first pass.
    currentAnimLayerWeight = enemyAnim ? enemyAnim->GetLayerWeight(animlayer) : animlayerWeight;
    while (std::abs(currentAnimLayerWeight - animlayerWeight) > 0.001f) {
        // The share is capped at the whole gap: a long frame lands on the target instead of overshooting it.
        const float share = std::min(Time::deltaTime() * speedAnimLayerWeight, 1.0f);
        // Covers a share of the remaining gap each frame: from 0 to 1 at speed 5 and frames of
        // 0.02, the weight goes 0.1, 0.19, 0.271.
        currentAnimLayerWeight += (animlayerWeight - currentAnimLayerWeight) * share;
        if (enemyAnim) enemyAnim->SetLayerWeight(animlayer, currentAnimLayerWeight);
        co_await WaitFrame{};
    }
    // The loop stops within 0.001 of the target, so the exact value is written here; Arrive tests
    // the weight of layer 1 against 0.
    if (enemyAnim) enemyAnim->SetLayerWeight(animlayer, animlayerWeight);
    isAnimLayerWeightAnim = false;
}

void Enemy::SetTypePositionShield(int pose) {
    if (enemyAnim) enemyAnim->SetInteger("TypeShieldPose", pose);
}

// ---- death and balloon -------------------------------------------------------------

void Enemy::SetGray() {
    auto gray = [](Material& m) {
        // Compared by the full name, suffix included, so materials with exactly this name keep
        // their colour while the rest of the body turns grey.
        if (m.name != kMeat) m.SetFloat(kGrayscale, 1);
    };
    ForEachMaterial(skinneds, gray);
    ForEachMaterial(meshRenderers, gray);
}

void Enemy::Dead() {
    if (effectUnconsciousPr) effectUnconsciousPr->Stop();
    if (face) face->SetFace(TypeFace::Dead);
    SetGray();
    if (mobParameter) mobParameter->isTerrainArea = isTerrainArea();
    SetRocketGunActive(false);
    SetAimRocketGunActive(false);
    // With the parameter cleared as well, getting up or being refreshed later cannot put the gun
    // back to aiming.
    enemyParameter.isRocketGun = false;
    RefreshRocketGun();
    GameLogic* logic = GameLogic::ins.get();
    // The body's own state is finished by now, so without a GameLogic just the task and mission
    // counts are left out.
    if (!logic) return;
    logic->CheckDoneTask(1);
    if (logic->missionManager) logic->missionManager->AddKillEnemy();
}

void Enemy::SetBalloon(bool isBalloon) {
    // The balloon state lives in three places that have to agree: this parameter, the mob's
    // isBallon and the animator's bool. Switched off in the air, an upright enemy is judged by the
    // ground ray again at the next live update.
    enemyParameter.isBalloon = isBalloon;
    if (mobParameter) mobParameter->isBallon = isBalloon;
    if (enemyAnim) enemyAnim->SetBool("isBalloon", isBalloon);
    Log::Info("{}: balloon {}", Root().name, isBalloon ? "on" : "off");
}

void Enemy::PlayerDead() {
    if (GameLogic::ins) GameLogic::ins->EndGame();
}

// ---- content -------------------------------------------------------------------------

void Enemy::VisitFields(FieldVisitor& v) {
    // bonePairs_ and gunnerPost_ are not visited: the first is refilled from bones at each pose
    // step, and the second is placed by Active or StartAction.
    v("enemyGo", enemyGo);
    v("enemyT", enemyT);
    v("enemyRb", enemyRb);
    v("enemyCol", enemyCol);
    v("enemyAnim", enemyAnim);
    v("mobParameter", mobParameter);
    v("face", face);
    v("speedMove", speedMove);
    v("speedRotate", speedRotate);
    v("targetT", targetT);
    v("playerT", playerT);
    v("isAttack", isAttack);
    v("effectUnconsciousPr", effectUnconsciousPr);
    v("enemyParameter", enemyParameter);
    v("rocketGun", rocketGun);
    v("balloon", balloon);
    v("isStartAction", isStartAction);
    v("animlayer", animlayer);
    v("currentAnimLayerWeight", currentAnimLayerWeight);
    v("animlayerWeight", animlayerWeight);
    v("speedAnimLayerWeight", speedAnimLayerWeight);
    v("isAnimLayerWeightAnim", isAnimLayerWeightAnim);
    v("_isRocketGunActive", _isRocketGunActive);
    v("_isAimRocketGunActive", _isAimRocketGunActive);
    v("meshRenderers", meshRenderers);
    v("skinneds", skinneds);
    v("electricShockGradient", electricShockGradient);
    v("currentTimeShock", currentTimeShock);
    v("isElectricShock", isElectricShock);
    v("currentTimeFlameShock", currentTimeFlameShock);
    v("isFlameShock", isFlameShock);
    v("timeBlendAnim", timeBlendAnim);
    v("timeBlend", timeBlend);
    v("isActiveMecanimBlend", isActiveMecanimBlend);
    v("typePose", typePose);
    v("positionHit", positionHit);
    v("isPositionHit", isPositionHit);
    v("delayOutRagdoll", delayOutRagdoll);
    v("currentTimeDelay", currentTimeDelay);
    v("angle", angle);
    v("distance", distance);
    v("distanceView", distanceView);
    v("layerMask", layerMask);
    v("prevPosition", prevPosition);
    v("_isCurrentMove", _isCurrentMove);
    v("directionR", directionR);
    v("directionT", directionT);
    v("bones", bones);
    v("currentBlendRagdollMecanim", currentBlendRagdollMecanim);
    v("isKinematic", isKinematic);
}

void Enemy::VisitOperations(OperationVisitor& v) {
    v("StartAction", this, &Enemy::StartAction);
    v("Destroy", this, &Enemy::Destroy);
    v("RagdollUpdate", this, &Enemy::RagdollUpdate);
    v("Dead", this, &Enemy::Dead);
    v("ElectricShock", this, &Enemy::ElectricShock);
    // FlameShock has two overloads, so the cast picks the one that takes the speed.
    v("FlameShock", this, static_cast<void (Enemy::*)(float)>(&Enemy::FlameShock));
    v("TypePositionShield", this, &Enemy::SetTypePositionShield);
    v("SetAnimLayerWeight", this, &Enemy::SetLayerWeightOperation);
    // This name and the next one are those of the getters, but the operations call the setters.
    // Setting isRocketGunActive this way does not touch the gun itself; RefreshRocketGun is an
    // operation of its own.
    v("isCurrentMove", this, &Enemy::SetCurrentMove);
    v("isRocketGunActive", this, &Enemy::SetRocketGunActive);
    v("SetBalloon", this, &Enemy::SetBalloon);
    v("RefreshRocketGun", this, &Enemy::RefreshRocketGun);
    v("PlayerDead", this, &Enemy::PlayerDead);
}

}  // namespace lf

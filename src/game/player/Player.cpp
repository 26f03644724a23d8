#include "game/player/Player.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "game/collection/Arms.h"
#include "game/flow/GameLogic.h"
#include "game/player/Aim.h"
#include "game/player/CharacterIkAnim.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
Vec3 PositionOf(const Point& p) { return p.pointT->position(); }

// Nothing is nearer than this; beyond it a selection keeps its last nearest.
constexpr float kFarDistance = 1000;
// Within this distance the view leans from the mean toward the nearest candidate.
constexpr float kNearRange = 10;
// The hysteresis margin at the camera; it is 1 at kNearRange and beyond.
constexpr float kNearestMargin = 0.1f;

MobParameter* MobOf(const Ref<AimMarker>& zone) { return zone ? zone->mobParameter.get() : nullptr; }

// A mob thrown to the ground and getting up is not looked at while another
// live enemy stands, unless every live enemy is getting up.
bool isSkippedGettingUp(const MobParameter& mob, int countLiveEnemy, int countIsDelay) {
    if (!mob.isGround || !mob.isDelay) return false;
    return mob.live() < 1 || (countLiveEnemy != 1 && countIsDelay != countLiveEnemy);
}

bool isLookedAt(const MobParameter& mob, int countLiveEnemy, int countIsDelay) {
    const bool isAlive = mob.live() >= 1;
    const bool isShown = (isAlive && mob.isTerrainArea) || mob.isAim || (isAlive && mob.isBallon);
    if (isShown && !isSkippedGettingUp(mob, countLiveEnemy, countIsDelay)) return true;
    // A projectile flying at the player.
    return mob.gameObject().CompareTag("PlayerDead");
}

// Takes a worn or held piece out of the scene for good.
void Discard(GameObject& piece) {
    piece.SetActive(false);
    piece.scene().Destroy(piece);
}

// A copy of `source` under `parent` and the `T` it carries. A copy carrying
// none is destroyed again with an error naming what it lacks (`kind`) and
// what did not happen (`outcome`); both answers are then null.
template <class T>
std::pair<GameObject*, T*> CopyCarrying(GameObject& source, Transform* parent, const char* kind,
                                        const char* outcome) {
    GameObject& copy = Instantiate(source, parent);
    T* carried = copy.GetComponentInChildren<T>(true);
    if (carried) return {&copy, carried};
    Log::Error("Player: '{}' carries no {}; nothing {}", source.name, kind, outcome);
    copy.scene().Destroy(copy);
    return {nullptr, nullptr};
}
}  // namespace

void Player::StartMove(std::vector<Point> path) {
    if (!isLive || isMove) return;
    if (gameWeapon && gameWeapon->IsAim()) return;
    const size_t given = path.size();
    std::erase_if(path, [](const Point& p) { return !p.pointT; });
    if (path.size() != given)
        Log::Warn("Player: {} stage point(s) without a transform left out of the walk", given - path.size());
    points = std::move(path);
    StartRoutine(Move());
}

Routine Player::Move() {
    isMove = true;
    size_t i = 0;
    while (i + 1 < points.size()) {
        SetUpLeg(i);
        while (isLive && time <= timeAnim) {
            StepLeg(i);
            co_await WaitFixed{};
        }
        ++i;
    }
    isMove = false;
    onEndMove.Invoke();
}

void Player::SetUpLeg(size_t i) {
    const Point& next = points[i + 1];
    distance = glm::distance(PositionOf(points[i]), PositionOf(next));
    time = 0;
    const float speed = next.isJump ? speedJump : speedMove;
    // A leg at no speed would never end; it is walked in a single step.
    timeAnim = speed > 0 ? distance / speed : 0;
    bufPosition = BodyT().position();
    currentPoint = next;
}

void Player::StepLeg(size_t i) {
    time += Time::fixedDeltaTime() * Time::timeScale();
    const Point& next = points[i + 1];
    const float t = timeAnim > 0 ? time / timeAnim : 1.0f;
    const float c = std::clamp(t, 0.0f, 1.0f);
    const Vec3 target = PositionOf(next);
    const float height = next.isJump ? jumpOffset.Evaluate(t) : 0.0f;
    BodyT().SetPosition(bufPosition + (target - bufPosition) * c + Vec3(0, height, 0));
    const Vec3 d1 = target - PositionOf(points[i]);
    const Vec3 d2 = i + 2 < points.size() ? PositionOf(points[i + 2]) - target : next.pointT->forward();
    moveDirection = d1 + (d2 - d1) * c;
}

void Player::StartRotate() {
    if (isRotate) return;
    StartRoutine(Rotate());
}

Routine Player::Rotate() {
    if (!playerCameraT) co_return;
    isRotate = true;
    moveDirection = playerCameraT->forward();
    targetDistanceKof = 1;
    while (isLive && isRotate && playerCameraT) {
        targetDirection = GetTarget();
        angle = math::Angle(playerCameraT->forward(), targetDirection);
        if (angle > 0) {
            const float fraction =
                std::clamp(angle, 1.0f, 2.5f) * Time::fixedDeltaTime() * speedRotate * Time::timeScale();
            const Quat look = math::LookRotation(targetDirection);
            playerCameraT->SetRotation(math::Slerp(playerCameraT->rotation(), look, fraction));
        }
        co_await WaitFixed{};
    }
    isRotate = false;
}

const Camera* Player::PlayingCamera() {
    const GameLogic* logic = GameLogic::ins.get();
    const Player* player = logic ? logic->player.get() : nullptr;
    return player ? player->playerCamera.get() : nullptr;
}

Vec3 Player::CameraPosition() const {
    return playerCameraT ? playerCameraT->position() : transform().position();
}

void Player::CountLiveEnemies() {
    if (!aim) return;
    for (const auto& zone : aim->enemys) {
        const MobParameter* mob = MobOf(zone);
        if (!mob || mob->live() < 1) continue;
        ++countLiveEnemy;
        if (mob->isDelay) ++countIsDelay;
    }
}

void Player::CollectTargets() {
    if (gameWeapon && gameWeapon->targetAimMarker) {
        // While the whip holds a mob the view follows that mob alone.
        if (const MobParameter* mob = MobOf(gameWeapon->targetAimMarker)) targets.push_back(mob->camTargetT);
        return;
    }
    if (!aim) return;
    for (const auto& zone : aim->enemys) {
        const MobParameter* mob = MobOf(zone);
        if (mob && isLookedAt(*mob, countLiveEnemy, countIsDelay)) targets.push_back(mob->camTargetT);
    }
}

bool Player::isCandidate(const Transform* t) const {
    return t &&
           std::any_of(targets.begin(), targets.end(), [t](const Ref<Transform>& c) { return c.get() == t; });
}

void Player::ChooseNearest() {
    if (nearest) prevNearest = nearest;
    const Vec3 camera = CameraPosition();
    minDistance = kFarDistance;
    bool isFound = false;
    for (const auto& target : targets) {
        if (!target) continue;
        currentDistance = glm::distance(target->position(), camera);
        if (currentDistance >= minDistance) continue;
        minDistance = currentDistance;
        nearest = target;
        isFound = true;
    }
    // A nearest left over from an earlier selection (a dead or removed mob) is
    // never looked at again, nor restored by the hysteresis.
    if (!isFound && !isCandidate(nearest.get())) nearest = nullptr;
    if (!isCandidate(prevNearest.get())) prevNearest = nullptr;
    if (!prevNearest && nearest) prevNearest = nearest;
    if (!prevNearest || !nearest || prevNearest->position() == nearest->position()) return;
    const float prevDistance = glm::distance(prevNearest->position(), camera);
    const float nearestNow = glm::distance(nearest->position(), camera);
    if (std::abs(prevDistance - nearestNow) < targetDistanceKof) nearest = prevNearest;
}

Vec3 Player::GetTarget() {
    targets.clear();
    countLiveEnemy = 0;
    countIsDelay = 0;
    CountLiveEnemies();
    CollectTargets();
    if (isMove) return moveDirection;
    Vec3 sum{0, 0, 0};
    int present = 0;
    for (const auto& target : targets) {
        if (!target) continue;
        sum += target->position();
        ++present;
    }
    // The mean is over the candidates still there; with none, walk on looking ahead.
    if (present == 0) return moveDirection;
    average = sum / static_cast<float>(present);
    ChooseNearest();
    const Vec3 camera = CameraPosition();
    averageDistance = glm::distance(average, camera);
    const Vec3 p = nearest ? nearest->position() : average;
    nearestDistance = glm::distance(p, camera);
    const float c = std::clamp((kNearRange - nearestDistance) / kNearRange, 0.0f, 1.0f);
    targetDistanceKof = 1 + (kNearestMargin - 1) * c;
    result = average + (p - average) * c - camera;
    return result;
}

std::string Player::WeaponName() const { return gameWeapon ? gameWeapon->Name() : std::string(); }

void Player::SetWeapon(Weapon& weapon) {
    if (gameWeapon) {
        // A strike in progress lets its mob go first: nothing may stay held by
        // a weapon that is about to be destroyed.
        gameWeapon->ReleaseForGood();
        isAttack = false;
        Discard(gameWeapon->gameObject());
        gameWeapon = nullptr;
    }
    GameObject& source = weapon.weaponGo ? *weapon.weaponGo : weapon.gameObject();
    auto [copy, equipped] = CopyCarrying<Weapon>(source, weaponParent.get(), "Weapon", "equipped");
    if (!equipped) return;
    gameWeapon = equipped;
    if (gameArms && gameArms->ikAnim) gameArms->ikAnim->pointRIk = equipped->weaponHandT;
    copy->SetActive(true);
    equipped->Active();
}

void Player::SetArms(Arms& arms) {
    if (gameArms) {
        Discard(gameArms->armsGo ? *gameArms->armsGo : gameArms->gameObject());
        gameArms = nullptr;
    }
    GameObject& source = arms.armsGo ? *arms.armsGo : arms.gameObject();
    auto [copy, worn] = CopyCarrying<Arms>(source, armsParent.get(), "Arms", "worn");
    if (!worn) return;
    gameArms = worn;
    if (gameWeapon && worn->ikAnim) worn->ikAnim->pointRIk = gameWeapon->weaponHandT;
    copy->SetActive(true);
}

void Player::Start() { StartRoutine(AnalizeBug()); }

void Player::SetSingleAttack() {
    if (gameWeapon) gameWeapon->typeAttack = TypeAttack::Attack;
}

void Player::SetDragAttack() {
    if (gameWeapon) gameWeapon->typeAttack = TypeAttack::Drag;
}

uint32_t Player::LayerMaskBits() const {
    uint32_t bits = 0;
    for (const std::string& name : layerMask) {
        const int layer = Layers::NameToLayer(name);
        if (layer >= 0) bits |= 1u << layer;
    }
    return bits;
}

namespace {
Vec3 Unit(const Vec3& v) { return glm::length(v) > 0 ? glm::normalize(v) : Vec3(0); }
constexpr float kStrikeReach = 10;
constexpr float kAirReach = 5;
constexpr float kRocketReach = 2;
}  // namespace

void Player::StartAttack(Vec2 screenPoint) {
    if (!isLive || isMove || !gameWeapon || gameWeapon->IsAim()) return;
    if (!GameLogic::ins || !GameLogic::ins->isGame) return;
    if (!playerCamera || !playerCameraT) return;
    RestartCheckBug();
    input0 = screenPoint;
    const Vec3 p = playerCameraT->position();
    const bool isRocket = gameWeapon->typeWeapon == TypeWeapon::Rocket;
    RaycastHit hit;
    if (!Physics::Raycast(playerCamera->ScreenPointToRay(screenPoint), hit, kStrikeReach, LayerMaskBits())) {
        const Vec3 w = playerCamera->ScreenToWorldPoint(Vec3(screenPoint, playerCamera->nearClipPlane));
        bufTarget = p + Unit(w - p) * (isRocket ? kRocketReach : kAirReach);
        gameWeapon->StartAttack(bufTarget, false);
        return;
    }
    isAttack = true;
    if (isRocket) {
        bufTarget = p + Unit(hit.point - p) * kRocketReach;
        gameWeapon->StartAttack(bufTarget, false);
        return;
    }
    Collider* collider = hit.collider();
    aimMarker = collider ? collider->gameObject().GetComponent<AimMarker>() : nullptr;
    const MobParameter* mob = aimMarker ? aimMarker->mobParameter.get() : nullptr;
    if (!mob || mob->isLock) {
        gameWeapon->StartAttack(hit.point, true);
        return;
    }
    StrikeAtZone(hit.point);
}

// A shield in the way takes the strike: the mob raises it toward the struck
// part and the strike goes to the shield's own zone.
void Player::StrikeAtZone(const Vec3& hitPoint) {
    MobParameter& mob = *aimMarker->mobParameter;
    if (mob.typeMob == TypeMarker::DynamicObject && mob.objectMobParameter && mob.objectMobParameter->IsShield()) {
        aimMobParameter = mob.objectMobParameter;
    }
    if (mob.typeMob == TypeMarker::Enemy && mob.IsShield()) aimMobParameter = &mob;
    if (aimMobParameter) {
        const Transform& struck = aimMarker->objectT ? *aimMarker->objectT : aimMarker->transform();
        aimMobParameter->ActiveShield(struck.position());
        if (aimMobParameter->shieldAim) aimMarker = aimMobParameter->shieldAim;
    }
    gameWeapon->StartAttack(*aimMarker, hitPoint);
    bufTarget = hitPoint;
}

void Player::DragAttack(Vec2 screenPoint) {
    if (!isLive || isMove || !gameWeapon || !gameWeapon->IsDrag() || !gameWeapon->targetAimMarker) return;
    if (!playerCameraT) return;
    HoldBackObstacleAxis(screenPoint);
    inputbuf = screenPoint;
    MobParameter* mob = aimMarker ? aimMarker->mobParameter.get() : nullptr;
    if (mob && !mob->isDrag()) {
        mob->SetDrag(true);
        if (aimMobParameter) aimMobParameter->TakeOffShield();
    }
    input = inputbuf - input0;
    // Both axes over the screen width: equal finger travel moves the target
    // equally either way.
    const float width = static_cast<float>(std::max(Screen::width(), 1));
    const Vec3 v = math::LookRotation(playerCameraT->forward()) * Vec3(input.x / width, input.y / width, 0);
    newPosTarget = bufTarget + v * gameWeapon->targetKof();
    const Vec3 h = gameWeapon->weaponHandT ? gameWeapon->weaponHandT->position() : gameWeapon->transform().position();
    gameWeapon->SetNextTargetPosition(h + Unit(newPosTarget - h) * glm::distance(bufTarget, h));
}

// Against an obstacle within reach the finger's travel along one screen axis
// is ignored: the horizontal one on a surface facing sideways. A reach at or
// below zero tests nothing: a ray of negative length must not find a hit.
void Player::HoldBackObstacleAxis(Vec2& screenPoint) const {
    const float reach = gameWeapon->Length() * 9;
    if (!playerCamera || reach <= 0) return;
    RaycastHit hit;
    if (!Physics::Raycast(playerCamera->ScreenPointToRay(screenPoint), hit, reach, LayerMaskBits())) return;
    if (std::abs(hit.normal.x) > std::abs(hit.normal.y)) {
        screenPoint.x = inputbuf.x;
    } else {
        screenPoint.y = inputbuf.y;
    }
}

void Player::EndAttack() {
    Log::Info("Player: end attack");
    if (!isLive || !gameWeapon || !gameWeapon->IsAim()) return;
    gameWeapon->EndAttack();
    isAttack = false;
}

void Player::ResetBufTarget() {
    if (aimMarker && aimMarker->whipCircleT) bufTarget = aimMarker->whipCircleT->position();
}

void Player::ResetBufInput() { input0 = inputbuf; }

Routine Player::AnalizeBug() {
    for (;;) {
        if (gameWeapon) CheckBug();
        co_await WaitSeconds{0.1f};
    }
}

// A strike starts only from rest, so the one the watch was timing is over,
// however short its rest was: the watch samples every 0.1 s and would otherwise
// time a run of quick strikes as one and release a healthy strike.
void Player::RestartCheckBug() {
    if (!isActiveCheckBug) return;
    isActiveCheckBug = false;
    Log::Info("Player: strike ended, watch off");
}

// A strike still aimed with no finger on the screen for longer than
// timeCheckBug is ended: a lost pointer-up must not leave the whip hanging.
void Player::CheckBug() {
    const bool isTouch = UiEventSystem::Of(gameObject().scene()).IsPrimaryHeld();
    const bool isAim = gameWeapon->IsAim();
    const float now = Time::time();
    if (!isTouch && isAim && !isActiveCheckBug) {
        isActiveCheckBug = true;
        currentTimeActiveCheckBug = now;
        Log::Info("Player: strike with no touch, watching");
    }
    // Measured after arming: a watch armed just now has watched for no time.
    const float watched = std::abs(currentTimeActiveCheckBug - now);
    if (watched < timeCheckBug && !isTouch && !isAim && isActiveCheckBug) {
        isActiveCheckBug = false;
        Log::Info("Player: strike ended, watch off");
    }
    if (isActiveCheckBug && watched > timeCheckBug && !isTouch && isAim) {
        EndAttack();
        isActiveCheckBug = false;
        Log::Info("Player: stuck strike released");
    }
}

void Player::VisitFields(FieldVisitor& v) {
    v("playerGo", playerGo);
    v("playerT", playerT);
    v("playerAnim", playerAnim);
    v("playerCamera", playerCamera);
    v("playerCameraT", playerCameraT);
    v("isLive", isLive);
    v("speedMove", speedMove);
    if (!(speedMove >= 0)) v.Reject("speedMove", "a walking speed cannot be negative");
    v("speedRotate", speedRotate);
    if (!(speedRotate >= 0)) v.Reject("speedRotate", "a turning gain cannot be negative");
    v("speedJump", speedJump);
    if (!(speedJump >= 0)) v.Reject("speedJump", "a jumping speed cannot be negative");
    v("jumpOffset", jumpOffset);
    v("aim", aim);
    v("points", points);
    v("currentPoint", currentPoint);
    v("time", time);
    v("timeAnim", timeAnim);
    v("isMove", isMove);
    v("distance", distance);
    v("bufPosition", bufPosition);
    v("isRotate", isRotate);
    v("moveDirection", moveDirection);
    v("targetDirection", targetDirection);
    v("angle", angle);
    v("targets", targets);
    v("average", average);
    v("nearest", nearest);
    v("prevNearest", prevNearest);
    v("result", result);
    v("targetDistanceKof", targetDistanceKof);
    v("minDistance", minDistance);
    v("currentDistance", currentDistance);
    v("averageDistance", averageDistance);
    v("nearestDistance", nearestDistance);
    v("countLiveEnemy", countLiveEnemy);
    v("countIsDelay", countIsDelay);
    v("bufTarget", bufTarget);
    v("input0", input0);
    v("input", input);
    v("aimMarker", aimMarker);
    v("aimMobParameter", aimMobParameter);
    v("layerMask", layerMask);
    for (const std::string& name : layerMask) {
        if (Layers::NameToLayer(name) < 0) v.Reject("layerMask", "no layer named '" + name + "'");
    }
    v("isAttack", isAttack);
    v("inputbuf", inputbuf);
    v("newPosTarget", newPosTarget);
    v("timeCheckBug", timeCheckBug);
    // Below zero the watch would cut every tap short at its first look.
    if (!(timeCheckBug >= 0)) v.Reject("timeCheckBug", "a watch time cannot be negative");
    v("isActiveCheckBug", isActiveCheckBug);
    v("currentTimeActiveCheckBug", currentTimeActiveCheckBug);
    v("gameWeapon", gameWeapon);
    v("weaponParent", weaponParent);
    v("gameArms", gameArms);
    v("armsParent", armsParent);
    v("onEndMove", onEndMove);
}

void Player::VisitOperations(OperationVisitor& v) {
    v("StartRotate", this, &Player::StartRotate);
    v("SetArms", this, &Player::SetArms);
    v("SetSingleAttack", this, &Player::SetSingleAttack);
    v("SetDragAttack", this, &Player::SetDragAttack);
    v("StartAttack", this, &Player::StartAttack);
    v("DragAttack", this, &Player::DragAttack);
    v("EndAttack", this, &Player::EndAttack);
    v("ResetBufTarget", this, &Player::ResetBufTarget);
    v("ResetBufInput", this, &Player::ResetBufInput);
}

}  // namespace lf

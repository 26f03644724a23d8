#include "game/player/Player.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Aim.h"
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
        GameObject& old = gameWeapon->gameObject();
        old.SetActive(false);
        old.scene().Destroy(old);
        gameWeapon = nullptr;
    }
    GameObject& source = weapon.weaponGo ? *weapon.weaponGo : weapon.gameObject();
    GameObject& copy = Instantiate(source, weaponParent.get());
    Weapon* equipped = copy.GetComponentInChildren<Weapon>(true);
    if (!equipped) {
        Log::Error("Player: '{}' carries no Weapon; nothing equipped", source.name);
        copy.scene().Destroy(copy);
        return;
    }
    gameWeapon = equipped;
    copy.SetActive(true);
    equipped->Active();
}

void Player::VisitFields(FieldVisitor& v) {
    v("playerGo", playerGo);
    v("playerT", playerT);
    v("playerAnim", playerAnim);
    v("playerCamera", playerCamera);
    v("playerCameraT", playerCameraT);
    v("isLive", isLive);
    v("speedMove", speedMove);
    v("speedRotate", speedRotate);
    v("speedJump", speedJump);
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
    v("gameWeapon", gameWeapon);
    v("weaponParent", weaponParent);
    v("onEndMove", onEndMove);
}

void Player::VisitOperations(OperationVisitor& v) { v("StartRotate", this, &Player::StartRotate); }

}  // namespace lf

#include "game/player/Player.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/player/Aim.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
Vec3 PositionOf(const Point& p) { return p.pointT->position(); }
}  // namespace

void Player::StartMove(std::vector<Point> path) {
    if (!isLive || isMove) return;
    if (gameWeapon && gameWeapon->IsAim()) return;
    const size_t given = path.size();
    std::erase_if(path, [](const Point& p) { return !p.pointT; });
    if (path.size() != given) Log::Warn("Player: {} stage point(s) without a transform left out of the walk", given - path.size());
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

Vec3 Player::GetTarget() const { return moveDirection; }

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
    v("gameWeapon", gameWeapon);
    v("weaponParent", weaponParent);
    v("onEndMove", onEndMove);
}

void Player::VisitOperations(OperationVisitor& v) {
    v("StartRotate", this, &Player::StartRotate);
}

}  // namespace lf

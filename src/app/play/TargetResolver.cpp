#include "app/play/TargetResolver.h"

#include <algorithm>

#include "app/play/ConditionCheck.h"
#include "app/play/GameView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "engine/ui/UiEventSystem.h"
#include "game/player/Joystick.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

using TypeTarget = ScenarioTarget::TypeTarget;

constexpr const char* kTouchArea = "/Hud/StartArea";

Vec2 ScreenSize() { return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

MobParameter* NearestOf(const ScenarioTarget& target) {
    if (target.isBeyondHeld) return GameView::NearestLiveEnemyBeyondHeld();
    if (target.isGunnerFirst) {
        if (MobParameter* gunner = GameView::NearestGunner(target.distance)) return gunner;
    }
    return GameView::NearestLiveEnemy(target.isOtherEnemy ? GameView::HeldMob() : nullptr);
}

std::optional<Vec3> ZoneOfNearest(const ScenarioTarget& target) {
    MobParameter* mob = NearestOf(target);
    const TypeTarget type = target.type;
    if (!mob) return std::nullopt;
    AimMarker* zone = GameView::MainZone(*mob);
    if (type == TypeTarget::EnemyHead) zone = target.isSeenPart ? GameView::StrikeZone(*mob) : GameView::Head(*mob);
    if (!zone) return std::nullopt;
    return GameView::AimPoint(*zone);
}

std::optional<Vec3> PastTheEdge(float distance) {
    // Past the edge near the enemy being thrown, or else the nearest one.
    const MobParameter* held = GameView::HeldMob();
    const AimMarker* zone = held ? GameView::MainZone(*held) : nullptr;
    const std::optional<Vec3> from = zone ? std::optional<Vec3>(GameView::AimPoint(*zone))
                                          : ZoneOfNearest(ScenarioTarget{.type = TypeTarget::EnemyMainZone});
    if (!from) return std::nullopt;
    return GameView::BeyondEdge(*from, distance);
}

// A held finger starts its strike only once the touch area has told the hold
// from a tap, and the press reaches the game a frame after it is sent: a
// bolt is pressed where it will be by then, as a player leads a moving mark.
// A finger following the bolt while down is read by the game this frame.
float HoldLead(Scene& scene, TargetResolver::TypeUse use) {
    if (use == TargetResolver::TypeUse::Follow) return Time::deltaTime();
    const GameObject* area = scene.Find(kTouchArea);
    const Joystick* joystick = area ? area->GetComponent<Joystick>() : nullptr;
    return (joystick ? joystick->timeCheckHold : 0.0f) + Time::deltaTime();
}

// A bolt flies straight at the eyes, so it keeps its place on the screen
// while the view holds still; but the view swings toward it as it nears, and
// the strike's ray is cast through the pressed point of the turned view.
std::optional<Vec2> BulletOnScreen(const Vec3& world, float lead, TargetResolver::TypeUse use) {
    const Vec3 s = GameView::ScreenAfterTurn(world, lead);
    if (s.z <= 0) return std::nullopt;
    const Vec2 at(s.x, s.y);
    const Vec2 size = ScreenSize();
    const bool isInside = at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
    if (use != TargetResolver::TypeUse::Drag && !isInside) return std::nullopt;
    return glm::clamp(at, Vec2(0), size);
}

// The held bolt trails the finger: the finger moves it a share of the way
// each frame toward the line, reckoned from where the bolt is heading.
constexpr float kLineUpShare = 0.4f;
constexpr float kLineUpLead = 0.1f;  // seconds of the bolt's own motion looked ahead

// Let go, a held bolt flies from the hand through where it is: the finger
// drags it onto the line from the hand to the enemy, as a player drags it
// onto a target he sees.
std::optional<Vec2> LineUp(Scene& scene) {
    const Weapon* weapon = GameView::PlayerWeapon();
    const AimMarker* held = weapon ? weapon->targetAimMarker.get() : nullptr;
    if (!held) return std::nullopt;
    const Vec3 velocity = held->objectRb ? held->objectRb->velocity() : Vec3(0);
    const Vec3 bolt = GameView::AimPoint(*held) + velocity * kLineUpLead;
    const std::optional<Vec3> onLine = GameView::FlingPoint(bolt);
    if (!onLine) return std::nullopt;
    const auto from = TargetResolver::WorldToScreen(bolt, TargetResolver::TypeUse::Drag);
    const auto to = TargetResolver::WorldToScreen(*onLine, TargetResolver::TypeUse::Drag);
    if (!from || !to) return std::nullopt;
    return UiEventSystem::Of(scene).primaryPosition() + (*to - *from) * kLineUpShare;
}

std::optional<Vec3> WorldPlace(const ScenarioTarget& target, Scene& scene, TargetResolver::TypeUse use) {
    switch (target.type) {
        case TypeTarget::EnemyHead:
        case TypeTarget::EnemyMainZone: return ZoneOfNearest(target);
        case TypeTarget::BeyondEdge: return PastTheEdge(target.distance);
        case TypeTarget::Bullet: {
            const AimMarker* bullet = GameView::IncomingBullet();
            return bullet ? std::optional<Vec3>(GameView::AimAhead(*bullet, HoldLead(scene, use))) : std::nullopt;
        }
        case TypeTarget::Coin: {
            const AimMarker* coin = GameView::NearestCoin();
            return coin ? std::optional<Vec3>(GameView::AimPoint(*coin)) : std::nullopt;
        }
        default: return std::nullopt;
    }
}

// The first of a list of UI objects that is shown; a single path as it is.
const std::string& ShownOf(const ScenarioTarget& target, Scene& scene) {
    for (const std::string& path : target.uiPaths) {
        if (target.uiPaths.size() > 1 && ConditionCheck::isUiShown(scene, path)) return path;
    }
    return target.uiPath;
}

std::optional<Vec2> BaseOf(const ScenarioTarget& target, Scene& scene, TargetResolver::TypeUse use) {
    switch (target.type) {
        case TypeTarget::Pixels: return target.point;
        case TypeTarget::ScreenFraction: return target.point * ScreenSize();
        case TypeTarget::Ui: return TargetResolver::UiCentre(scene, ShownOf(target, scene));
        case TypeTarget::Fling: return LineUp(scene);
        default: break;
    }
    const std::optional<Vec3> world = WorldPlace(target, scene, use);
    if (!world) return std::nullopt;
    if (target.type == TypeTarget::Bullet) return BulletOnScreen(*world, HoldLead(scene, use), use);
    return TargetResolver::WorldToScreen(*world, use);
}

}  // namespace

std::optional<Vec2> TargetResolver::Resolve(const ScenarioTarget& target, Scene& scene, TypeUse use) {
    const std::optional<Vec2> base = BaseOf(target, scene, use);
    if (!base) return std::nullopt;
    const Vec2 at = *base + target.offset;
    if (use == TypeUse::Drag) return glm::clamp(at, Vec2(0), ScreenSize());
    return at;
}

std::optional<Vec2> TargetResolver::WorldToScreen(const Vec3& world, TypeUse use) {
    const Camera* camera = GameView::ViewCamera();
    if (!camera) return std::nullopt;
    const Vec3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0) return std::nullopt;
    const Vec2 at(s.x, s.y);
    const Vec2 size = ScreenSize();
    const bool isInside = at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
    if (use != TypeUse::Drag && !isInside) return std::nullopt;
    return glm::clamp(at, Vec2(0), size);
}

std::vector<std::string> TargetResolver::Alternatives(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('|', start), path.size());
        out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::optional<Vec2> TargetResolver::UiCentre(Scene& scene, const std::string& path) {
    // "/a|/b": the first of these on the screen, as a player presses
    // whichever of two buttons a screen offers.
    for (const std::string& one : Alternatives(path)) {
        GameObject* g = scene.Find(one);
        if (!g || !g->activeInHierarchy()) continue;
        auto* rect = g->GetComponent<RectTransform>();
        if (rect) return rect->ScreenRect().center();
    }
    return std::nullopt;
}

}  // namespace lf

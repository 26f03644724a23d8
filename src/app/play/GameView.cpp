/*
 * Works out targets, screen points and timings from the running game's state. Lookups start at
 * GameLogic::ins and go through its player or its level's current section, afresh on each call,
 * since nothing is stored here between calls. The target pickers walk a list, drop what does not
 * qualify and keep the best so far, resting on AimPoint for positions and mostly on isSeenAt for
 * visibility. A missing link in the chain gives a neutral answer such as null, an empty optional,
 * 180 degrees or the largest float, so callers must test for it. Returned pointers refer to
 * objects the game owns.
 */
#include "app/play/GameView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameLogic.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/TypeDO.h"
#include "game/player/Aim.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/PathCoin.h"
#include "game/mobs/RocketGun.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

// How much farther than the held body an enemy must stand to be in its way.
constexpr float kBeyondMargin = 0.5f;

// BeyondEdge probes 16 headings, 22.5 degrees apart, in steps of 0.25 up to 40 units, so at most
// 160 points per heading. A finer step or more headings costs more rays on every call.
constexpr int kEdgeDirections = 16;
constexpr float kEdgeStep = 0.25f;
constexpr float kEdgeReach = 40;
constexpr float kRayLift = 2;   // rays start this far above the point: the point may lie on the ground
constexpr float kRayDrop = 60;  // and look this far down

Player* ThePlayer() { return GameLogic::ins ? GameLogic::ins->player.get() : nullptr; }

// The match is on any part of the name and ignores case. The lambda takes unsigned char because
// std::tolower is undefined for negative values.
bool isNamedLikeHead(const AimMarker& zone) {
    std::string name = zone.gameObject().name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("head") != std::string::npos;
}

// A z of 0 or less counts as off the screen whatever x and y say; the screen's borders count as on
// it.
bool isOnScreen(const Vec3& screen) {
    return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Screen::width()) &&
           screen.y <= static_cast<float>(Screen::height());
}

// Accepts null, so callers can pass a list entry without testing it first.
bool isFlyingBolt(const AimMarker* zone) {
    const MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
    return mob && mob->typeDO == TypeDO::Bullet && mob->isLive();
}

// Standing and aiming: woken, on its feet, with the gun in use and still
// in its hand, the pose a player reads as a gun pointed at him.
bool isAimingGunner(const Enemy& enemy) {
    const MobParameter* mob = enemy.mobParameter.get();
    const RocketGun* gun = enemy.rocketGun.get();
    if (!mob || !gun || !mob->isLive() || mob->isRagdoll() || !enemy.isRocketGunActive()) return false;
    const MobParameter* carried = gun->mobParameter.get();
    // The gun has a mob of its own, and the flag on that mob's first marker decides whether the
    // gun is still in the hand. A gun without markers counts as not held.
    const AimMarker* hand = carried && !carried->aimMarkers.empty() ? carried->aimMarkers[0].get() : nullptr;
    return hand && hand->isDOObject;
}

}  // namespace

// The player's own camera comes first and Camera::main() is only the fallback, so the result can
// still be null.
Camera* GameView::ViewCamera() {
    if (Player* p = ThePlayer(); p && p->playerCameraT) {
        if (auto* c = p->playerCameraT->gameObject().GetComponent<Camera>()) return c;
    }
    return Camera::main();
}

AimMarker* GameView::IncomingBullet(const AimMarker* except) {
    Player* player = ThePlayer();
    const Camera* camera = ViewCamera();
    if (!player || !player->aim || !camera) return nullptr;
    const Vec3 eye = camera->transform().position();
    AimMarker* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& listed : player->aim->enemys) {
        AimMarker* zone = listed.get();
        // `zone` may be null here; isFlyingBolt turns that away before it is dereferenced below.
        if (zone == except || !isFlyingBolt(zone)) continue;
        // Still at the muzzle the bolt rides on the carried layer, which no
        // strike ray sees: a grip tried then only wastes the time it has.
        if (zone->gameObject().layer() != Layers::NameToLayer("DynamicObject")) continue;
        const Vec3 at = AimPoint(*zone);
        if (!isOnScreen(camera->WorldToScreenPoint(at))) continue;
        const float d = glm::distance(at, eye);
        // Distance is taken from the camera, not from the player's body, and on a tie the bolt
        // listed first stays.
        if (d < best) {
            best = d;
            nearest = zone;
        }
    }
    return nearest;
}

float GameView::SecondsToReach(const AimMarker& bullet) {
    const Camera* camera = ViewCamera();
    const Transform* root = bullet.transform().parent();
    const Bullet* flying = root ? root->gameObject().GetComponent<Bullet>() : nullptr;
    const float scale = Time::timeScale();
    // The time scale enters twice because the answer is in real seconds. At speed 20 and scale 0.5
    // the pace is 5, so 10 units of way take 2 seconds instead of 0.5. A scale of 0 gives pace 0
    // and is answered with the largest float, which also avoids a division by zero.
    const float pace = flying ? flying->speed * scale * scale : 0;
    if (!camera || pace <= 0) return std::numeric_limits<float>::max();
    // The flight ends kArriveDistance short of the eyes; a bolt already closer than that gives 0
    // rather than a negative time.
    const float way = glm::distance(AimPoint(bullet), camera->transform().position()) - Bullet::kArriveDistance;
    return std::max(way, 0.0f) / pace;
}

float GameView::SecondsToNextBolt(const AimMarker* except) {
    const Player* player = ThePlayer();
    float soonest = std::numeric_limits<float>::max();
    if (!player || !player->aim) return soonest;
    for (const auto& listed : player->aim->enemys) {
        const AimMarker* zone = listed.get();
        // Unlike IncomingBullet this tests neither the layer nor the screen, so a bolt still at
        // the muzzle or out of view counts as well.
        if (zone != except && isFlyingBolt(zone)) soonest = std::min(soonest, SecondsToReach(*zone));
    }
    return soonest;
}

MobParameter* GameView::NearestGunner(float reach) {
    Section* section = CurrentSection();
    const Camera* camera = ViewCamera();
    if (!section || !camera) return nullptr;
    const Vec3 eye = camera->transform().position();
    MobParameter* best = nullptr;
    // Starting from `reach` makes it an exclusive limit: a gunner exactly that far away is not
    // taken.
    float bestDistance = reach;
    for (const EnemySpawn& spawn : section->enemySpawns) {
        const Enemy* enemy = spawn.enemy.get();
        if (!enemy || !isAimingGunner(*enemy)) continue;
        MobParameter* mob = enemy->mobParameter.get();
        const AimMarker* zone = MainZone(*mob);
        // This may cast a ray for each zone, so it runs after the cheaper pose test.
        if (!isAnyZoneSeen(*mob)) continue;
        const float d = glm::distance(zone ? AimPoint(*zone) : mob->transform().position(), eye);
        if (d >= bestDistance) continue;
        best = mob;
        bestDistance = d;
    }
    return best;
}

MobParameter* GameView::EnemyAboutToKick(float within) {
    Section* section = CurrentSection();
    const Transform* target = section ? section->stageTarget.get() : nullptr;
    if (!target) return nullptr;
    MobParameter* best = nullptr;
    float bestDistance = within;
    for (const EnemySpawn& spawn : section->enemySpawns) {
        Enemy* enemy = spawn.enemy.get();
        MobParameter* mob = enemy ? enemy->mobParameter.get() : nullptr;
        // Besides dead and ragdolled mobs, one with isDelay set is passed over however near it is.
        if (!mob || !mob->isLive() || mob->isRagdoll() || mob->isDelay) continue;
        // The distance is measured from enemyT where it is set, otherwise from the enemy's own
        // transform.
        const Transform& root = enemy->enemyT ? *enemy->enemyT : enemy->transform();
        const float d = glm::distance(root.position(), target->position());
        if (d >= bestDistance) continue;
        best = mob;
        bestDistance = d;
    }
    return best;
}

MobParameter* GameView::FlingTarget() {
    MobParameter* gunner = NearestGunner(std::numeric_limits<float>::max());
    // A held mob cannot be its own target. If the nearest gunner is the held one, no second gunner
    // is looked for; the choice falls to the nearest enemy beyond the held zone.
    return gunner && gunner != HeldMob() ? gunner : NearestLiveEnemyBeyondHeld();
}

std::optional<Vec3> GameView::FlingPoint(const Vec3& bolt) {
    const Weapon* weapon = PlayerWeapon();
    const MobParameter* enemy = FlingTarget();
    const AimMarker* zone = enemy ? MainZone(*enemy) : nullptr;
    if (!weapon || !weapon->weaponHandT || !zone) return std::nullopt;
    const Vec3 hand = weapon->weaponHandT->position();
    const Vec3 way = AimPoint(*zone) - hand;
    // Hand and target almost coincide here, and normalizing so short a vector would give no usable
    // direction.
    if (glm::length(way) < 1e-4f) return std::nullopt;
    return hand + glm::normalize(way) * glm::distance(bolt, hand);
}

float GameView::FlingError() {
    const Weapon* weapon = PlayerWeapon();
    const AimMarker* held = weapon ? weapon->targetAimMarker.get() : nullptr;
    // 180 is the widest angle there can be, so having no answer reads as the worst aim and not as
    // a perfect one.
    if (!held || !weapon->weaponHandT) return 180;
    const Vec3 bolt = AimPoint(*held);
    const std::optional<Vec3> onLine = FlingPoint(bolt);
    if (!onLine) return 180;
    const Vec3 hand = weapon->weaponHandT->position();
    // The angle is taken at the hand. With the hand at (0,0,0), the bolt at (3,0,4) and the target
    // straight along +z, the point on the line is (0,0,5) and the error about 36.9 degrees.
    return math::Angle(bolt - hand, *onLine - hand);
}

Vec3 GameView::AimAhead(const AimMarker& zone, float seconds) {
    const Vec3 at = AimPoint(zone);
    const Transform* root = zone.transform().parent();
    const Bullet* bullet = root ? root->gameObject().GetComponent<Bullet>() : nullptr;
    if (!bullet) return at;
    const float pace = bullet->isOneReverse ? Bullet::kReverseSpeed : 1.0f;
    // The lead is in game time, so the time scale enters once here and not twice as in
    // SecondsToReach. At speed 20, scale 0.5 and a lead of 0.2 the zone moves 2 units, before any
    // reverse factor.
    return at + bullet->target * (bullet->speed * pace * Time::timeScale() * seconds);
}

// The player's view turns every physics step a share of the way to its
// target; over a short lead the target is taken to hold still.
Quat GameView::TurnedView(float seconds) {
    const Player* player = ThePlayer();
    const Camera* camera = ViewCamera();
    if (!camera) return Quat(1, 0, 0, 0);
    Quat q = camera->transform().rotation();
    // With no turn under way, or a target direction too short to look along, the present rotation
    // is the answer.
    if (!player || !player->isRotate || glm::length(player->targetDirection) < 1e-6f) return q;
    const float step = Time::fixedDeltaTime();
    const Quat look = math::LookRotation(player->targetDirection);
    // Whole physics steps are replayed, so the lead is rounded up: 0.05 seconds at a step of 0.02
    // runs three turns. The test on `step` keeps a zero step from looping forever.
    for (float t = 0; t < seconds && step > 0; t += step) {
        const float angle = math::Angle(q * Vec3(0, 0, 1), player->targetDirection);
        if (angle <= 0) break;
        // The share grows with the angle left but is held between 1 and 2.5. With 30 degrees left,
        // step 0.02, speedRotate 2 and scale 1 it is 2.5 * 0.02 * 2 = 0.1, a tenth of the
        // remaining turn. The lower limit keeps the last degree from slowing to a crawl.
        q = math::Slerp(q, look, std::clamp(angle, 1.0f, 2.5f) * step * player->speedRotate * Time::timeScale());
    }
    return q;
}

Vec3 GameView::ScreenAfterTurn(const Vec3& world, float seconds) {
    Camera* camera = ViewCamera();
    // The negative z marks the point as off the screen for a caller that tests depth.
    if (!camera) return Vec3(0, 0, -1);
    Transform& eye = camera->transform();
    const Quat now = eye.rotation();
    // The camera is really turned for the projection and turned back right after. Nothing may
    // return or run game code between the two SetRotation calls, or the player's view would be
    // left altered. Only the rotation is predicted; the camera's position stays as it is now.
    eye.SetRotation(TurnedView(seconds));
    const Vec3 s = camera->WorldToScreenPoint(world);
    eye.SetRotation(now);
    return s;
}

Section* GameView::CurrentSection() {
    const GameLogic* logic = GameLogic::ins.get();
    return logic && logic->gameLevel ? logic->gameLevel->CurrentSection() : nullptr;
}

Weapon* GameView::PlayerWeapon() {
    Player* p = ThePlayer();
    return p ? p->gameWeapon.get() : nullptr;
}

std::optional<Vec3> GameView::PlayerPosition() {
    Player* p = ThePlayer();
    if (!p) return std::nullopt;
    // Distances to the player are measured from playerT where it is set, so callers should use
    // this and not the component's own transform.
    return p->playerT ? p->playerT->position() : p->transform().position();
}

std::vector<MobParameter*> GameView::LiveEnemies() {
    std::vector<MobParameter*> out;
    Section* section = CurrentSection();
    if (!section) return out;
    for (const EnemySpawn& spawn : section->enemySpawns) {
        MobParameter* mob = spawn.enemy ? spawn.enemy->mobParameter.get() : nullptr;
        if (mob && mob->isLive()) out.push_back(mob);
    }
    return out;
}

MobParameter* GameView::NearestLiveEnemyBeyondHeld() {
    const Weapon* w = PlayerWeapon();
    const std::optional<Vec3> from = PlayerPosition();
    if (!w || !w->targetAimMarker || !from) return NearestLiveEnemy();
    const float held = glm::length(AimPoint(*w->targetAimMarker) - *from);
    // The margin keeps out enemies level with the held body. With the held zone 6 units away, one
    // at 6.3 is skipped and one at 7 qualifies; if none stands farther than 6.5, the nearest other
    // mob is taken instead.
    MobParameter* beyond = NearestLiveEnemy(HeldMob(), held + kBeyondMargin);
    return beyond ? beyond : NearestLiveEnemy(HeldMob());
}

MobParameter* GameView::NearestLiveEnemy(const MobParameter* except, float farther) {
    const std::optional<Vec3> from = PlayerPosition();
    MobParameter* best = nullptr;
    bool isBestSeen = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (MobParameter* mob : LiveEnemies()) {
        if (mob == except) continue;
        const AimMarker* zone = MainZone(*mob);
        const Vec3 at = zone ? AimPoint(*zone) : mob->transform().position();
        // Without a player position each distance is 0, so the first mob of the better visibility
        // rank wins, and a `farther` above 0 rules all of them out.
        const float d = from ? glm::length(at - *from) : 0;
        if (farther > 0 && d <= farther) continue;
        const AimMarker* head = Head(*mob);
        const bool isSeen = (zone && isSeenAt(*zone)) || (head && isSeenAt(*head));
        // Being seen outranks being near. A hidden mob at 3 is replaced by a seen one at 8, and a
        // hidden one at 2 cannot win the place back; distance decides only between mobs of equal
        // rank. A mob counts as seen through its main zone or its head.
        if (isBestSeen && !isSeen) continue;
        if (isSeen == isBestSeen && d >= bestDistance) continue;
        best = mob;
        isBestSeen = isSeen;
        bestDistance = d;
    }
    return best;
}

Vec3 GameView::AimPoint(const AimMarker& zone) {
    const Collider* collider = zone.gameObject().GetComponent<Collider>();
    return collider ? collider->WorldCenter() : zone.transform().position();
}

bool GameView::isSeenAt(const AimMarker& zone) {
    const Camera* camera = ViewCamera();
    // The screen test goes first because it spares the ray for points out of view.
    return camera && isOnScreen(camera->WorldToScreenPoint(AimPoint(zone))) && isInSight(zone);
}

bool GameView::isAnyZoneSeen(const MobParameter& mob) {
    for (const auto& ref : mob.aimMarkers) {
        const AimMarker* zone = ref.get();
        if (zone && zone->gameObject().activeInHierarchy() && isSeenAt(*zone)) return true;
    }
    return false;
}

AimMarker* GameView::StrikeZone(const MobParameter& mob) {
    AimMarker* head = Head(mob);
    // A seen head wins outright, whatever damageKof the other zones have.
    if (head && isSeenAt(*head)) return head;
    AimMarker* best = nullptr;
    for (const auto& ref : mob.aimMarkers) {
        AimMarker* zone = ref.get();
        if (!zone || !zone->gameObject().activeInHierarchy() || !isSeenAt(*zone)) continue;
        // A larger damageKof wins, and height settles only exact ties: of an arm and a leg both at
        // 0.5 the higher one is taken, but a seen zone at 1 beats both.
        const bool isBetter = !best || zone->damageKof > best->damageKof ||
                              (zone->damageKof == best->damageKof &&
                               zone->transform().position().y > best->transform().position().y);
        if (isBetter) best = zone;
    }
    // With no zone seen this returns the hidden head, so a result does not mean it can be touched.
    // It is null only when the mob has no active zone.
    return best ? best : head;
}

bool GameView::isInSight(const AimMarker& zone) {
    const Camera* camera = ViewCamera();
    const Player* player = ThePlayer();
    if (!camera || !player) return false;
    const Vec3 origin = camera->transform().position();
    const Vec3 to = AimPoint(zone) - origin;
    const float length = glm::length(to);
    // Guards the division by `length` in the ray's direction.
    if (length <= 0) return false;
    RaycastHit hit;
    // The ray runs 0.5 past the aim point, so a surface lying just behind that point is still met.
    // The player's own layer mask decides what can block it.
    if (!Physics::ObserveRaycast(origin, to / length, hit, length + 0.5f, player->LayerMaskBits())) return false;
    const GameObject* g = hit.gameObject();
    const AimMarker* struck = g ? g->GetComponent<AimMarker>() : nullptr;
    // Mobs are compared, not zones: an arm in front of its owner's head does not hide the head,
    // while another mob's arm does.
    return struck && struck->mobParameter.get() == zone.mobParameter.get();
}

AimMarker* GameView::NearestCoin() {
    Section* section = CurrentSection();
    const std::optional<Vec3> from = PlayerPosition();
    // Coins are found through a child of the section named "Coins"; renaming that object would
    // leave this with no result.
    const Transform* coins = section ? section->transform().Find("Coins") : nullptr;
    if (!coins || !from) return nullptr;
    AimMarker* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Transform* t : coins->children()) {
        const PathCoin* coin = t->gameObject().GetComponent<PathCoin>();
        if (!coin || coin->isTaken || !coin->coinCol) continue;
        // The zone to touch sits on the object of the coin's collider, which need not be the
        // coin's own object.
        AimMarker* zone = coin->coinCol->gameObject().GetComponent<AimMarker>();
        if (!zone || !isSeenAt(*zone)) continue;
        const float d = glm::length(AimPoint(*zone) - *from);
        if (d >= bestDistance) continue;
        best = zone;
        bestDistance = d;
    }
    return best;
}

AimMarker* GameView::MainZone(const MobParameter& mob) {
    // Unlike Head this does not ask whether the zone is active, and callers must be ready for
    // null.
    return mob.aimMarkers.empty() ? nullptr : mob.aimMarkers[0].get();
}

AimMarker* GameView::Head(const MobParameter& mob) {
    AimMarker* named = nullptr;
    AimMarker* highest = nullptr;
    for (const auto& ref : mob.aimMarkers) {
        AimMarker* zone = ref.get();
        if (!zone || !zone->gameObject().activeInHierarchy()) continue;
        // This ends the search at once, so the marked zone wins wherever it stands in the list.
        // The other two candidates are only remembered until the whole list has been read.
        if (zone->isSlowMoDead) return zone;
        if (!named && isNamedLikeHead(*zone)) named = zone;
        if (!highest || zone->transform().position().y > highest->transform().position().y) highest = zone;
    }
    return named ? named : highest;
}

bool GameView::isPlaying() { return GameLogic::ins && GameLogic::ins->isGame; }

bool GameView::isWalking() {
    const Player* p = ThePlayer();
    return p && p->isMove;
}

bool GameView::isStrikeReady() {
    const Weapon* w = PlayerWeapon();
    // Having no weapon counts as not ready.
    return w && !w->IsAim();
}

MobParameter* GameView::HeldMob() {
    const Weapon* w = PlayerWeapon();
    return w && w->targetAimMarker ? w->targetAimMarker->mobParameter.get() : nullptr;
}

bool GameView::isGripping() {
    const Weapon* w = PlayerWeapon();
    // Both parts are needed, since HeldMob looks at the target alone and says nothing of the pose.
    return w && w->IsDrag() && w->targetAimMarker;
}

bool GameView::isOverTerrain(const Vec3& point) {
    // From a point at height 0 the ray starts at 2 and ends at -58, so ground more than 58 units
    // below the point does not count.
    const Vec3 origin = point + Vec3(0, kRayLift, 0);
    const Vec3 down(0, -1, 0);
    RaycastHit hit;
    const int layer = Layers::NameToLayer("Terrain");
    // The first ray sees only the Terrain layer, so objects on other layers cannot hide the
    // ground. The test for a negative layer guards the shift, which would be undefined.
    if (layer >= 0 && Physics::ObserveRaycast(origin, down, hit, kRayDrop, 1u << layer, TypeTriggerQuery::Ignore)) return true;
    // Ground may also be known by its tag alone. This ray meets every layer, so the first solid
    // thing below must carry the tag itself; an untagged crate on tagged ground gives false.
    if (!Physics::ObserveRaycast(origin, down, hit, kRayDrop, Physics::kAllLayers, TypeTriggerQuery::Ignore)) return false;
    const GameObject* g = hit.gameObject();
    return g && g->CompareTag("Terrain");
}

std::optional<Vec3> GameView::BeyondEdge(const Vec3& from, float distance) {
    const Camera* camera = ViewCamera();
    if (!camera || !isOverTerrain(from)) return std::nullopt;
    std::optional<Vec3> best;
    float bestEdge = std::numeric_limits<float>::max();
    for (int i = 0; i < kEdgeDirections; ++i) {
        // Headings go round the full circle in the horizontal plane: i = 0 points along +x and i =
        // 4, at 90 degrees, along +z.
        const float angle = static_cast<float>(i) * 6.2831853f / kEdgeDirections;
        const Vec3 dir(std::cos(angle), 0, std::sin(angle));
        // Once an edge is found, later headings are walked only while they are nearer than it.
        // After an edge at 3 units the next heading stops before 3, which saves rays and leaves
        // ties with the earlier heading.
        for (float d = kEdgeStep; d <= kEdgeReach && d < bestEdge; d += kEdgeStep) {
            if (isOverTerrain(from + dir * d)) continue;
            const Vec3 beyond = from + dir * (d + distance);
            // An edge whose far point is off the screen leaves bestEdge alone, so a more distant
            // edge in view can still be chosen. With an edge at 3 and `distance` 2 the point
            // tested lies 5 units from `from`.
            if (isOnScreen(camera->WorldToScreenPoint(beyond))) {
                bestEdge = d;
                best = beyond;
            }
            // The first gap ends the heading, seen or not; terrain that resumes behind it is not
            // looked at.
            break;
        }
    }
    return best;
}

}  // namespace lf

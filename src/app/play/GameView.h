#pragma once
#include <optional>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

class AimMarker;
class Camera;
class MobParameter;
class Section;
class Weapon;

// What a program outside the game reads of it to decide where a finger goes
// and when: the view camera, the live enemies, their hit zones, the player's
// walk and weapon, the terrain's edge. It only reads; play goes through the
// pointer.
class GameView {
public:
    static Camera* ViewCamera();
    static Section* CurrentSection();
    static Weapon* PlayerWeapon();
    static std::optional<Vec3> PlayerPosition();

    // The mobs of the current section's enemies that still live.
    static std::vector<MobParameter*> LiveEnemies();
    // The live enemy nearest to the player, in the current section, among
    // those the camera sees on the screen unhidden (failing those, among all); with
    // `except`, the nearest other than that one.
    // Among enemies more than `farther` from the player when it is above 0.
    static MobParameter* NearestLiveEnemy(const MobParameter* except = nullptr, float farther = 0);
    // The nearest live enemy farther off than the zone the whip holds, else
    // the nearest: let go, a held body flies on away from the hand.
    static MobParameter* NearestLiveEnemyBeyondHeld();
    // Where a finger aims at a zone: the middle of its collider, as a player
    // aims at the body they see. A part's transform sits at its joint, at the
    // edge of its collider (the hips' at the bottom of the pelvis), where a ray
    // grazes or misses it.
    static Vec3 AimPoint(const AimMarker& zone);
    // A strike ray from the camera toward the zone meets the zone's own mob
    // first: nothing stands between.
    static bool isInSight(const AimMarker& zone);
    // On the screen and in sight: a finger can touch it.
    static bool isSeenAt(const AimMarker& zone);
    // Some hit zone of the mob is seen: a finger can touch the body somewhere.
    static bool isAnyZoneSeen(const MobParameter& mob);
    // Where a finger strikes the mob: the head when it is seen; else, as a
    // player taps the arm or leg he sees past cover, the seen zone that takes
    // the most of a hit (the highest of equals); with none seen, the head.
    static AimMarker* StrikeZone(const MobParameter& mob);
    // The hit zone of the bullet flying at the player nearest to the camera,
    // among those still listed as the player's targets and seen on the screen;
    // with `except`, the nearest other than that one.
    static AimMarker* IncomingBullet(const AimMarker* except = nullptr);
    // Real seconds until a bullet flying at the eyes reaches them. Slow
    // motion slows a bolt twice over: its steps come at the same real pace,
    // each shortened by the time scale and moved by it again.
    static float SecondsToReach(const AimMarker& bullet);
    // The soonest any listed bullet other than `except` reaches the eyes,
    // seen or not (its shot is heard, its trail seen from the side); the
    // largest float when none flies.
    static float SecondsToNextBolt(const AimMarker* except = nullptr);
    // The nearest live enemy of the current section that stands aiming the
    // gun still in its hand and is seen on the screen (any part of it), within
    // `reach` of the camera; none when no such gunner is there.
    static MobParameter* NearestGunner(float reach);
    // The live enemy of the current section standing on its feet within
    // `within` of the stage target it walks to (a kick away), nearest to it
    // first; none when no enemy is that close.
    static MobParameter* EnemyAboutToKick(float within);
    // What a bolt the whip holds is to be sent back at: the nearest gunner
    // aiming, else the nearest enemy beyond the bolt.
    static MobParameter* FlingTarget();
    // The point at `bolt`'s distance from the weapon's hand on the line from
    // the hand to the fling target: let go there, the bolt flies at it.
    static std::optional<Vec3> FlingPoint(const Vec3& bolt);
    // Degrees between where the held bolt would fly let go now and the fling
    // target; 180 when nothing is held or there is no target.
    static float FlingError();
    // Where a bullet's zone will be `seconds` of game time from now on its
    // straight flight (where it is, for a zone that is no bullet's).
    static Vec3 AimAhead(const AimMarker& zone, float seconds);
    // The view's rotation `seconds` from now as it keeps turning to its
    // target, and a world point on the screen as that view will show it.
    static Quat TurnedView(float seconds);
    static Vec3 ScreenAfterTurn(const Vec3& world, float seconds);
    // The zone of the nearest coin still lying in the current section that a
    // finger can touch (on the screen, nothing in front of it).
    static AimMarker* NearestCoin();
    // The mob whose hit zone the weapon holds, if any.
    static MobParameter* HeldMob();
    // Element 0 of the mob's hit zones: the one that carries the body.
    static AimMarker* MainZone(const MobParameter& mob);
    // The zone a killing strike counts as a head shot through (isSlowMoDead);
    // failing that, one named like a head, then the highest one.
    static AimMarker* Head(const MobParameter& mob);

    static bool isPlaying();
    static bool isWalking();
    // The weapon at rest: a touch now would start a strike.
    static bool isStrikeReady();
    // The weapon holds a hit zone in its drag pose.
    static bool isGripping();

    // A world point `distance` units past the nearest edge of the terrain
    // around `from`, at the height of `from`, among the edges the camera
    // sees; none when no terrain lies under `from` or no edge is in view.
    static std::optional<Vec3> BeyondEdge(const Vec3& from, float distance);
    // Whether terrain lies under the point (a ray straight down meets it).
    static bool isOverTerrain(const Vec3& point);
};

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "game/levels/Point.h"

namespace lf {

class Aim;
class AimMarker;
class Animator;
class Arms;
class Camera;
class MobParameter;
class Weapon;

// The player character: carried along the stage points between sections,
// and turning its camera, every physics step, toward the enemies its aim
// zone holds (or along the walking direction when there are none).
class Player : public Component {
public:
    // The camera of the game's player, or null outside a game: screen-space HUD
    // pieces (markers, coin bursts) place themselves through it.
    static const Camera* PlayingCamera();

    LF_COMPONENT(Player)

    Ref<GameObject> playerGo;
    Ref<Transform> playerT;  // moved by the walk
    Ref<Animator> playerAnim;
    Ref<Camera> playerCamera;
    Ref<Transform> playerCameraT;  // turned by the view turn; target distances are measured from it
    bool isLive = false;
    float speedMove = 0;  // world units per second
    float speedRotate = 0;
    float speedJump = 0;
    AnimationCurve jumpOffset;  // height over the normalised time of a jump leg
    Ref<Aim> aim;
    std::vector<Point> points;  // the path of the current walk
    Point currentPoint;
    float time = 0;
    float timeAnim = 0;
    bool isMove = false;
    float distance = 0;
    Vec3 bufPosition{0, 0, 0};
    bool isRotate = false;
    Vec3 moveDirection{0, 0, 1};
    Vec3 targetDirection{0, 0, 1};
    float angle = 0;
    // Target selection: the candidates and figures of the last selection.
    // nearest, prevNearest and targetDistanceKof carry over to the next.
    std::vector<Ref<Transform>> targets;
    Vec3 average{0, 0, 0};
    Ref<Transform> nearest;
    Ref<Transform> prevNearest;
    Vec3 result{0, 0, 0};
    float targetDistanceKof = 0;  // hysteresis margin of the nearest-candidate switch
    float minDistance = 0;
    float currentDistance = 0;
    float averageDistance = 0;
    float nearestDistance = 0;
    int countLiveEnemy = 0;
    int countIsDelay = 0;
    Vec3 bufTarget{0, 0, 0};  // world point of the current strike
    Vec2 input0{0, 0};        // screen point where the touch began
    Vec2 input{0, 0};         // drag offset from input0, in pixels
    Ref<AimMarker> aimMarker;            // the hit zone the strike's ray met
    Ref<MobParameter> aimMobParameter;   // the shielded mob whose shield the strike meets
    std::vector<std::string> layerMask;  // names of the layers the strike rays test
    bool isAttack = false;               // a strike was started on a hit
    Vec2 inputbuf{0, 0};                 // last accepted drag point
    Vec3 newPosTarget{0, 0, 0};
    float timeCheckBug = 0;  // seconds a strike may stay aimed with no touch
    bool isActiveCheckBug = false;
    float currentTimeActiveCheckBug = 0;
    Ref<Weapon> gameWeapon;
    Ref<Transform> weaponParent;
    Ref<Arms> gameArms;
    Ref<Transform> armsParent;
    EventHook<> onEndMove;

    // Refused while not alive, already walking, or while the weapon is aimed.
    void StartMove(std::vector<Point> path);
    void StartRotate();
    // Equips a copy of `weapon` under weaponParent in place of the one held;
    // a strike the old one holds is let go first.
    void SetWeapon(Weapon& weapon);
    // Wears a copy of `arms` under armsParent in place of the skin worn.
    void SetArms(Arms& arms);

    // Touch input: a tap is a single strike, a hold a drag strike.
    void SetSingleAttack();
    void SetDragAttack();
    // A strike at a screen point: at the hit zone, shield or surface the
    // camera's ray meets within reach, or into the air along it.
    void StartAttack(Vec2 screenPoint);
    // Steers a gripped hit zone toward a screen point, over a sphere around
    // the hand as wide as the strike's first hit.
    void DragAttack(Vec2 screenPoint);
    void EndAttack();
    void ResetBufTarget();
    void ResetBufInput();
    // The layers named in layerMask as ray-test bits.
    uint32_t LayerMaskBits() const;
    void Start() override;
    // The direction, from the camera, to look along (not normalised): between
    // the mean of the candidates and the nearest one, the nearer it is the
    // more; the walking direction while walking or without a candidate.
    Vec3 GetTarget();
    // Name of the weapon held; empty without one.
    std::string WeaponName() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine Move();
    Routine Rotate();
    void SetUpLeg(size_t i);
    void StepLeg(size_t i);
    void CountLiveEnemies();
    void CollectTargets();
    bool isCandidate(const Transform* t) const;
    void ChooseNearest();
    Vec3 CameraPosition() const;
    Routine AnalizeBug();
    void CheckBug();
    void RestartCheckBug();
    void HoldBackObstacleAxis(Vec2& screenPoint) const;
    void StrikeAtZone(const Vec3& hitPoint);
    Transform& BodyT() const { return playerT ? *playerT : transform(); }
};

}  // namespace lf

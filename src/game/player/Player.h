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
class Weapon;

// The player character: carried along the stage points between sections,
// and turning its camera toward what it should look at every physics step.
// Touch input, strikes and target selection arrive with their own parts;
// until then the view settles on the walking direction.
class Player : public Component {
public:
    LF_COMPONENT(Player)

    Ref<GameObject> playerGo;
    Ref<Transform> playerT;        // moved by the walk
    Ref<Transform> playerCameraT;  // turned by the view turn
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
    Ref<Weapon> gameWeapon;
    Ref<Transform> weaponParent;
    EventHook<> onEndMove;

    // Refused while not alive, already walking, or while the weapon is aimed.
    void StartMove(std::vector<Point> path);
    void StartRotate();
    // Equips a copy of `weapon` under weaponParent in place of the one held.
    void SetWeapon(Weapon& weapon);
    // The direction, from the camera, to look along.
    Vec3 GetTarget() const;
    // Name of the weapon held; empty without one.
    std::string WeaponName() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine Move();
    Routine Rotate();
    void SetUpLeg(size_t i);
    void StepLeg(size_t i);
    Transform& BodyT() const { return playerT ? *playerT : transform(); }
};

}  // namespace lf

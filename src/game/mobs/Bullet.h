#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class DOManager;
class MobParameter;

// An enemy's bullet: a dynamic object that flies straight at the player's
// camera and loses the level when it arrives while the player stands and
// fights, bursting there. One that flies on past the player is no target. The player's aim zone lists it, so the whip can grip it; gripped,
// it turns into a free body, and let go it flies back from the weapon's
// hand three times as fast, killing itself on the first enemy it touches.
class Bullet : public Component {
public:
    LF_COMPONENT(Bullet)

    Ref<DOManager> dOManager;  // objectLiveT is the flying body
    Ref<MobParameter> mobParameter;
    std::string tagName;  // the mob's tag once sent back
    float speed = 0;      // flight speed factor
    Vec3 target{0, 0, 0};  // flight direction, scaled by the speed
    Ref<Transform> targetPosition;
    Vec3 startPosition{0, 0, 0};
    bool isActive = false;        // launched
    bool isLayer = false;         // still near its launch point
    bool isTargetPlayer = false;  // listed as a target; can end the level
    bool isOneReverse = false;    // sent back
    bool isDoneTarget = false;    // reached the player

    static constexpr float kLeaveDistance = 1.5f;   // then it turns "DynamicObject"
    static constexpr float kArriveDistance = 0.5f;  // from its target
    static constexpr float kReverseSpeed = 3.0f;
    static constexpr float kPassDistance = 1.0f;  // beyond its target along the flight: it missed

    void Active(const Vec3& position, Transform& targetPosition, const std::string& id);
    void ReversTarget();
    void RefreshRagdol();
    void Dead();

    void FixedUpdate() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Transform* Body() const;
    class AimMarker* MainZone() const;
    bool isHeld() const;
    void FollowHand();
    void Fly(Transform& body);
    void CheckArrival(Transform& body);
    bool isPast(const Transform& body) const;
    void FaceTarget(Transform& body);
    void LeaveAimZone();
};

}  // namespace lf

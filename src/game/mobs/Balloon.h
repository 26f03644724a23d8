#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Bone;
class MobParameter;
class Rigidbody;

// The balloon an enemy hangs from. Once the enemy is placed it drifts the
// enemy about at random inside a box around where it was placed; when the
// balloon bursts it lets go: the held body falls to physics, onDead tells
// the enemy, and a hit of nothing throws the enemy into ragdoll.
class Balloon : public Component {
public:
    LF_COMPONENT(Balloon)

    Ref<GameObject> balloonGo;  // hidden when it bursts
    Ref<Transform> balloonT;    // kept for content; nothing reads it
    Ref<MobParameter> mobParameter;  // the enemy that hangs from it
    Ref<Transform> moveT;            // what the balloon moves
    Ref<Rigidbody> moveRb;           // kinematic while held
    Ref<Bone> moveBone;              // locked while held
    Vec3 noiseKof{0, 0, 0};          // half-extent of the drift box on each axis
    float speedNoise = 0;            // world units per second
    bool isActive = false;
    Vec3 nextPosition{0, 0, 0};  // the current drift goal
    Vec3 spawnPos{0, 0, 0};      // centre of the drift box
    EventHook<> onDead;

    static constexpr float kReachedDistance = 0.05f;

    void Active();
    void Dead();

    void FixedUpdate() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Vec3 DrawGoal() const;
};

}  // namespace lf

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

// The balloon an enemy hangs from. The drift and the burst arrive with the
// dynamic objects; here is what an enemy wakes.
class Balloon : public Component {
public:
    LF_COMPONENT(Balloon)

    Ref<GameObject> balloonGo;
    Ref<Transform> balloonT;
    Ref<MobParameter> mobParameter;
    Ref<Transform> moveT;
    Ref<Rigidbody> moveRb;
    Ref<Bone> moveBone;
    Vec3 noiseKof{0, 0, 0};
    float speedNoise = 0;
    bool isActive = false;
    Vec3 nextPosition{0, 0, 0};
    Vec3 spawnPos{0, 0, 0};
    EventHook<> onDead;

    void Active() { isActive = true; }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override { v("Active", this, &Balloon::Active); }
};

}  // namespace lf

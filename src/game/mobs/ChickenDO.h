#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class MobParameter;

// A chicken: it flaps while a whip holds it or while it has lost the
// ground, and lands when let go over ground (animator bool "to_landing").
class ChickenDO : public Component {
public:
    LF_COMPONENT(ChickenDO)

    Ref<Transform> chickenT;
    Ref<MobParameter> mobParameter;
    Ref<Animator> chickenAnim;
    bool isAir = false;  // in the air
    int layerMask = 0;   // what counts as ground

    static constexpr float kRayLift = 0.1f;
    static constexpr float kRayLength = 0.2f;

    void Air(bool value);
    // The ground test: true when a short ray down from the chicken finds nothing.
    bool IsAir() const;
    void FrezeRotation(bool value);

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

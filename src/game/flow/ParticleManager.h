#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class ParticleSystem;

// Lets an animation drive the start speed of one particle system.
// Animations write declared fields, so the speed is a field ("StartSpeed")
// handed on to the system after the animation phase whenever it changed.
class ParticleManager : public Component {
public:
    LF_COMPONENT(ParticleManager)

    Ref<ParticleSystem> effectPr;
    float startSpeed = 0;

    void SetStartSpeed(float speed);

    void Start() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    float appliedSpeed_ = 0;
};

}  // namespace lf

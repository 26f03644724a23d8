#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// A looping pulse of an object's scale along a curve (read over 0..1), which
// eases back to the curve's start when switched off. The ease carries on from
// the pulse's own time, so a pulse switched off late snaps most of the way.
class AnimationScale : public Component {
public:
    LF_COMPONENT(AnimationScale)

    Ref<Transform> objectT;  // its own transform, taken when it starts
    AnimationCurve animCurve;
    float speed = 0;  // curve time per second
    float currentTime = 0;
    bool _isActive = false;
    bool isActiveAnim = false;  // the routine runs

    bool isActive() const { return _isActive; }
    // Writing true starts the pulse; false lets it ease back.
    void SetIsActive(bool value);
    void Active();
    void Deactive() { _isActive = false; }

    void OnEnable() override;
    void OnDisable() override { isActiveAnim = false; }
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine Pulse();
    void SetScale(float factor);
};

}  // namespace lf

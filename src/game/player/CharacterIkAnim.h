#pragma once
#include "engine/anim/AnimatorIkHandler.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Animator;

// Puts the hands of the hand-skin model on their goals in the animator's IK
// pass: the right hand on the weapon's grip, the left on its own goal.
class CharacterIkAnim : public Component, public AnimatorIkHandler {
public:
    LF_COMPONENT(CharacterIkAnim)

    Ref<Animator> characterAnim;
    Ref<Transform> pointLIk;  // left-hand goal
    Ref<Transform> pointRIk;  // right-hand goal: the weapon's grip
    float _weightL = 0;
    float _weightR = 0;

    void OnAnimatorIk(int layerIndex) override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

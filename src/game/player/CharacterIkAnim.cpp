/*
 * Hands the goals of both hands to the animator during its IK callback: OnAnimatorIk picks the
 * animator, and SetGoal copies a goal's position and rotation with one weight for both.
 */
#include "game/player/CharacterIkAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {
void SetGoal(Animator& anim, TypeIkGoal goal, const Transform& point, float weight) {
    anim.SetIKPosition(goal, point.position());
    anim.SetIKRotation(goal, point.rotation());
    anim.SetIKPositionWeight(goal, weight);
    anim.SetIKRotationWeight(goal, weight);
}
}  // namespace

void CharacterIkAnim::OnAnimatorIk(int layerIndex) {
    (void)layerIndex;
    Animator* anim = characterAnim ? characterAnim.get() : gameObject().GetComponent<Animator>();
    if (!anim) return;
    // A hand without a goal is skipped, so this call leaves its position, rotation and weights in
    // the animator untouched.
    if (pointLIk) SetGoal(*anim, TypeIkGoal::LeftHand, *pointLIk, _weightL);
    if (pointRIk) SetGoal(*anim, TypeIkGoal::RightHand, *pointRIk, _weightR);
}

void CharacterIkAnim::VisitFields(FieldVisitor& v) {
    v("characterAnim", characterAnim);
    v("pointLIk", pointLIk);
    v("pointRIk", pointRIk);
    v("_weightL", _weightL);
    v("_weightR", _weightR);
}

}  // namespace lf

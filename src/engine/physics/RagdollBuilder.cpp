/*
 * Measures a skeleton in the pose it has at that moment and gives it capsules, bodies and joints.
 * Build derives body-wide axes from the hips and spine, then adds the bodies of a limb before its
 * joints, because a joint needs its parent's Rigidbody. Lengths and directions are worked out in
 * world space, and the Add helpers convert them to the space of the bone they are given. The
 * proportions therefore follow the skeleton, and the pose at build time decides the joint axes.
 */
#include "engine/physics/RagdollBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

// Shares of the total mass, after the proportions of a human body.
constexpr float kPelvisShare = 2.5f;
constexpr float kChestShare = 2.5f;
constexpr float kHeadShare = 1;
constexpr float kUpperLegShare = 1.5f;
constexpr float kLowerLegShare = 1.5f;
constexpr float kUpperArmShare = 1;
constexpr float kLowerArmShare = 1;
// The shares add up to 16, with limbs counted twice. At a total mass of 20 the pelvis gets 20 *
// 2.5 / 16 = 3.125 and an upper arm 1.25.
constexpr float kShareSum = kPelvisShare + kChestShare + kHeadShare + 2 * (kUpperLegShare + kLowerLegShare) +
                            2 * (kUpperArmShare + kLowerArmShare);

Vec3 At(const Ref<Transform>& t) { return t->position(); }

// Two bones at nearly the same place give no direction, and dividing by their distance would give
// NaN or noise; the fallback is used instead.
Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : fallback;
}

// The local axis that runs closest to `v`.
int MainAxis(const Vec3& v) {
    // Ties go to the earlier axis, so a zero vector gives 0.
    const Vec3 a = glm::abs(v);
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

}  // namespace

bool RagdollBuilder::HasAllBones() const {
    return pelvis && leftHips && leftKnee && leftFoot && rightHips && rightKnee && rightFoot && leftArm &&
           leftElbow && rightArm && rightElbow && middleSpine && head;
}

RagdollBuilder::Frame RagdollBuilder::BodyFrame() const {
    const Vec3 right = UnitOr(At(rightHips) - At(leftHips), pelvis->right());
    const Vec3 roughUp = UnitOr(At(middleSpine) - At(pelvis), pelvis->up());
    // The spine may lean, so roughUp need not be square to right. The first cross product gives a
    // forward square to both, and the second rebuilds up: right (1,0,0) and roughUp (0.6,0.8,0)
    // give forward (0,0,1) and up (0,1,0).
    const Vec3 forward = UnitOr(glm::cross(right, roughUp), pelvis->forward());
    return {right, glm::cross(forward, right), forward};
}

Rigidbody& RagdollBuilder::AddPart(Transform& bone, const Vec3& from, const Vec3& to, float radius, float massShare) {
    const Vec3 a = bone.InverseTransformPoint(from);
    const Vec3 b = bone.InverseTransformPoint(to);
    const int axis = MainAxis(b - a);
    // Mirrored bones have negative scales, hence the absolute value; the floor keeps the division
    // below away from zero.
    const Vec3 scale = glm::max(glm::abs(bone.lossyScale()), Vec3(1e-4f));
    // Uses the larger scale of the two axes across the capsule. A world radius of 0.1 under scales
    // 2 and 1 becomes 0.05 locally.
    const float localRadius = radius / std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    auto& capsule = bone.gameObject().AddComponent<CapsuleCollider>();
    capsule.SetDirection(axis);
    capsule.SetRadius(localRadius);
    // A capsule cannot be shorter than its two round ends, so a short bone gets at least the
    // diameter.
    capsule.SetHeight(std::max(glm::length(b - a), 2 * localRadius));
    capsule.SetCenter((a + b) * 0.5f);
    auto& body = bone.gameObject().AddComponent<Rigidbody>();
    body.SetMass(totalMass * massShare / kShareSum);
    return body;
}

void RagdollBuilder::AddConeTwist(Transform& bone, Rigidbody& parent, const Vec3& twistAxis, const Vec3& swingAxis,
                                  float twist, float swing1, float swing2) {
    auto& joint = bone.gameObject().AddComponent<ConeTwistJoint>();
    joint.SetAxis(bone.InverseTransformDirection(twistAxis));
    joint.SetSwingAxis(bone.InverseTransformDirection(swingAxis));
    joint.SetLimits(twist, swing1, swing2);
    joint.SetConnectedBody(&parent);
}

void RagdollBuilder::AddHinge(Transform& bone, Rigidbody& parent, const Vec3& axis, float minLimit, float maxLimit) {
    auto& joint = bone.gameObject().AddComponent<HingeJoint>();
    joint.SetAxis(bone.InverseTransformDirection(axis));
    joint.SetLimits(true, minLimit, maxLimit);
    joint.SetConnectedBody(&parent);
}

void RagdollBuilder::Build() {
    if (isBuilt_) return;
    // Leaves isBuilt_ false, so Build can be called again once the bones are named.
    if (!HasAllBones()) {
        Log::Error("{}: RagdollBuilder needs all thirteen bones", gameObject().Path());
        return;
    }
    // A body already on the pelvis counts as an existing ragdoll; adding parts would double its
    // components.
    if (pelvis->GetComponent<Rigidbody>()) return;
    isBuilt_ = true;
    const Frame f = BodyFrame();
    // The floor keeps the torso radius and the cap on the thigh radius above zero when the hips
    // coincide.
    const float hipWidth = std::max(glm::length(At(rightHips) - At(leftHips)), 1e-3f);
    const float chestLength = glm::length(At(head) - At(middleSpine));
    const float torsoRadius = 0.4f * hipWidth;

    // This reference and chestRb are used until the end of Build, so adding further components
    // must not move existing ones in memory.
    Rigidbody& pelvisRb = AddPart(*pelvis, At(pelvis), At(middleSpine), torsoRadius, kPelvisShare);
    Rigidbody& chestRb = AddPart(*middleSpine, At(middleSpine), At(head), torsoRadius, kChestShare);
    const float headRadius = 0.27f * chestLength;
    // No bone marks the top of the head, so the end point is made up along the body's up axis. Its
    // distance equals the diameter: a chest length of 0.5 gives radius 0.135 and length 0.27.
    AddPart(*head, At(head), At(head) + f.up * (2 * headRadius), headRadius, kHeadShare);

    struct Leg {
        Ref<Transform> hips, knee, foot;
    };
    for (const Leg& leg : {Leg{leftHips, leftKnee, leftFoot}, Leg{rightHips, rightKnee, rightFoot}}) {
        const float upper = glm::length(At(leg.knee) - At(leg.hips));
        const float lower = glm::length(At(leg.foot) - At(leg.knee));
        // The cap by hip width leaves room between the thighs. With an upper leg of 0.45 and hips
        // 0.2 apart, 0.0765 is cut to 0.07, so the two radii take 0.14 of the 0.2.
        Rigidbody& thighRb = AddPart(*leg.hips, At(leg.hips), At(leg.knee),
                                     std::min(0.17f * upper, 0.35f * hipWidth), kUpperLegShare);
        AddPart(*leg.knee, At(leg.knee), At(leg.foot), 0.13f * lower, kLowerLegShare);
        AddConeTwist(*leg.hips, pelvisRb, UnitOr(At(leg.knee) - At(leg.hips), -f.up), f.right, 20, 60, 30);
        // The lower leg folds backwards only.
        AddHinge(*leg.knee, thighRb, f.right, 0, 120);
    }

    struct Arm {
        Ref<Transform> arm, elbow;
        float side;  // -1 left, +1 right
    };
    for (const Arm& arm : {Arm{leftArm, leftElbow, -1}, Arm{rightArm, rightElbow, 1}}) {
        const Vec3 along = At(arm.elbow) - At(arm.arm);
        const float upper = glm::length(along);
        Rigidbody& upperRb = AddPart(*arm.arm, At(arm.arm), At(arm.elbow), 0.17f * upper, kUpperArmShare);
        // There is no hand bone to measure to, so the forearm is taken to carry on in the upper
        // arm's direction at 0.9 of its length. The elbow should be nearly straight when the
        // ragdoll is built.
        AddPart(*arm.elbow, At(arm.elbow), At(arm.elbow) + along * 0.9f, 0.13f * upper, kLowerArmShare);
        AddConeTwist(*arm.arm, chestRb, UnitOr(along, f.right * arm.side), f.forward, 30, 70, 50);
        // The forearm folds forwards only; the axis turns with the side.
        AddHinge(*arm.elbow, upperRb, f.up * -arm.side, 0, 120);
    }

    AddConeTwist(*middleSpine, pelvisRb, f.up, f.right, 15, 20, 15);
    AddConeTwist(*head, chestRb, f.up, f.right, 30, 30, 25);
}

void RagdollBuilder::VisitFields(FieldVisitor& v) {
    struct Bone {
        const char* name;
        Ref<Transform>* bone;
    };
    const Bone bones[] = {{"pelvis", &pelvis},       {"leftHips", &leftHips},     {"leftKnee", &leftKnee},
                          {"leftFoot", &leftFoot},   {"rightHips", &rightHips},   {"rightKnee", &rightKnee},
                          {"rightFoot", &rightFoot}, {"leftArm", &leftArm},       {"leftElbow", &leftElbow},
                          {"rightArm", &rightArm},   {"rightElbow", &rightElbow}, {"middleSpine", &middleSpine},
                          {"head", &head}};
    for (const Bone& b : bones) {
        // Visited before the test, so a reference the visitor has just filled in is the one
        // checked.
        v(b.name, *b.bone);
        if (!*b.bone) v.Reject(b.name, "every bone of the ragdoll must name a transform");
    }
    v("totalMass", totalMass);
    // The negated comparison rejects NaN as well as zero and negative masses; infinity needs the
    // second test.
    if (!(totalMass > 0) || !std::isfinite(totalMass)) v.Reject("totalMass", "a mass must be a number above 0");
    v("isBuildOnAwake", isBuildOnAwake);
}

void RagdollBuilder::VisitOperations(OperationVisitor& v) { v("Build", this, &RagdollBuilder::Build); }

// Tests the bones itself because Build would log an error for a builder whose bones are not named
// yet.
void RagdollBuilder::Awake() {
    // Code that adds the builder names the bones afterwards and calls Build.
    if (isBuildOnAwake && HasAllBones()) Build();
}

}  // namespace lf

#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class Rigidbody;
class Transform;

// Gives a humanoid skeleton its ragdoll: eleven bodies with capsules (pelvis,
// chest, head, upper and lower legs, upper and lower arms) and ten joints
// (cone twists at hips, shoulders, waist and neck; hinges at knees and
// elbows), sized from the distances between the bones. Content names the
// bones; the ragdoll is built when the component wakes, or by Build().
class RagdollBuilder final : public Component {
public:
    LF_COMPONENT(RagdollBuilder)

    Ref<Transform> pelvis;
    Ref<Transform> leftHips;
    Ref<Transform> leftKnee;
    Ref<Transform> leftFoot;
    Ref<Transform> rightHips;
    Ref<Transform> rightKnee;
    Ref<Transform> rightFoot;
    Ref<Transform> leftArm;
    Ref<Transform> leftElbow;
    Ref<Transform> rightArm;
    Ref<Transform> rightElbow;
    Ref<Transform> middleSpine;
    Ref<Transform> head;
    float totalMass = 20;
    bool isBuildOnAwake = true;

    // Adds the bodies, colliders and joints; nothing when a bone is missing
    // or the ragdoll is already there.
    void Build();
    bool isBuilt() const { return isBuilt_; }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
    void Awake() override;

private:
    struct Frame {
        Vec3 right;
        Vec3 up;
        Vec3 forward;
    };
    bool HasAllBones() const;
    Frame BodyFrame() const;
    Rigidbody& AddPart(Transform& bone, const Vec3& from, const Vec3& to, float radius, float massShare);
    void AddConeTwist(Transform& bone, Rigidbody& parent, const Vec3& twistAxis, const Vec3& swingAxis, float twist,
                      float swing1, float swing2);
    void AddHinge(Transform& bone, Rigidbody& parent, const Vec3& axis, float minLimit, float maxLimit);

    bool isBuilt_ = false;
};

}  // namespace lf

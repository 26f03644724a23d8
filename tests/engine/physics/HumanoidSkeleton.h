#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/RagdollBuilder.h"

namespace lf::test {

// A humanoid skeleton in a T pose facing +z, its pelvis at `pelvisAt` below a
// root named `name` that carries a RagdollBuilder with every bone filled in;
// the caller decides whether to build the ragdoll.
inline RagdollBuilder& AddHumanoidSkeleton(Scene& scene, const char* name, const Vec3& pelvisAt) {
    auto bone = [&scene](const char* boneName, Transform& parent, const Vec3& local) -> Transform& {
        GameObject& g = scene.CreateObject(boneName, &parent);
        g.transform().SetLocalPosition(local);
        return g.transform();
    };
    GameObject& root = scene.CreateObject(name);
    auto& b = root.AddComponent<RagdollBuilder>();
    Transform& pelvis = bone("Pelvis", root.transform(), pelvisAt);
    b.pelvis = &pelvis;
    b.leftHips = &bone("LeftHips", pelvis, {-0.1f, -0.05f, 0});
    b.leftKnee = &bone("LeftKnee", *b.leftHips, {0, -0.45f, 0});
    b.leftFoot = &bone("LeftFoot", *b.leftKnee, {0, -0.42f, 0});
    b.rightHips = &bone("RightHips", pelvis, {0.1f, -0.05f, 0});
    b.rightKnee = &bone("RightKnee", *b.rightHips, {0, -0.45f, 0});
    b.rightFoot = &bone("RightFoot", *b.rightKnee, {0, -0.42f, 0});
    b.middleSpine = &bone("Spine", pelvis, {0, 0.25f, 0});
    b.head = &bone("Head", *b.middleSpine, {0, 0.32f, 0});
    b.leftArm = &bone("LeftArm", *b.middleSpine, {-0.18f, 0.26f, 0});
    b.leftElbow = &bone("LeftElbow", *b.leftArm, {-0.28f, 0, 0});
    b.rightArm = &bone("RightArm", *b.middleSpine, {0.18f, 0.26f, 0});
    b.rightElbow = &bone("RightElbow", *b.rightArm, {0.28f, 0, 0});
    return b;
}

}  // namespace lf::test

#pragma once

namespace lf::tools {

// The humanoid's bones, in the order its skin lists them. The names are
// the node names in the model file, so an artist's skeleton that keeps
// them plays the same clips and gets the same ragdoll.
enum class TypeBone {
    Hips, Spine, Head, LeftArm, LeftForeArm, RightArm, RightForeArm,
    LeftUpLeg, LeftLeg, LeftFoot, RightUpLeg, RightLeg, RightFoot, kCount
};

constexpr int kBoneCount = static_cast<int>(TypeBone::kCount);

inline const char* BoneName(TypeBone b) {
    constexpr const char* kNames[] = {"Hips",       "Spine",       "Head",      "LeftArm",  "LeftForeArm",
                                      "RightArm",   "RightForeArm", "LeftUpLeg", "LeftLeg",  "LeftFoot",
                                      "RightUpLeg", "RightLeg",    "RightFoot"};
    return kNames[static_cast<int>(b)];
}

inline int Index(TypeBone b) { return static_cast<int>(b); }

}  // namespace lf::tools

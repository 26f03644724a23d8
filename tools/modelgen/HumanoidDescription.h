#pragma once
#include "engine/core/MathUtil.h"

namespace lf::tools {

// The proportions of the stylised humanoid, in metres, standing in a T pose
// facing +z: a big round head, a barrel chest, short sturdy limbs.
struct HumanoidDescription {
    float hipsHeight = 0.93f;
    float spineUp = 0.2f;         // hips to chest bone
    float neckUp = 0.3f;          // chest bone to the head bone (neck base)
    float headRadius = 0.2f;
    float headUp = 0.17f;          // head bone to the head's centre
    float shoulderWidth = 0.21f;  // chest centre to each shoulder
    float shoulderUp = 0.19f;     // chest bone to the shoulders
    float upperArm = 0.26f;
    float foreArm = 0.24f;
    float hipWidth = 0.11f;
    float hipDown = 0.06f;
    float thigh = 0.41f;
    float shin = 0.4f;
    float armRadius = 0.068f;
    float foreArmRadius = 0.06f;
    float handRadius = 0.075f;
    float thighRadius = 0.098f;
    float shinRadius = 0.078f;
    Vec3 chestRadii{0.24f, 0.27f, 0.17f};
    Vec3 pelvisRadii{0.2f, 0.13f, 0.14f};
};

}  // namespace lf::tools

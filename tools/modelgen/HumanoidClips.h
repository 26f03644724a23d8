#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "tools/modelgen/HumanoidDescription.h"

namespace lf::tools {

// The humanoid's motions as key poses: each key turns bones by Euler
// degrees from the rest (T) pose and may lift the hips. Clips key every
// bone, so any of them can follow any other. Tracks name bones by their
// path below the animator ("Rig/Hips/Spine").
//
//   idle      2 s loop, breathing with the arms down
//   walk      1 s loop, two steps
//   kick      0.9 s, a front kick that lands at 0.45 s
//   getup     2 s, from kneeling to standing (played on leaving a ragdoll)
//   shield_low, shield_middle, shield_high   the left arm raising a shield
//   balloon   2 s loop, hanging from both hands with the legs swinging
//   gun_hold, gun_aim   2 s loops, the gunner standing with the gun held
//             low, and with the arm raised pointing it ahead
class HumanoidClips {
public:
    static std::vector<std::shared_ptr<AnimationClip>> Build(const HumanoidDescription& d);
    // Kick lands at this time (the clip file calls PlayerDead there).
    static constexpr float kKickImpact = 0.45f;
};

}  // namespace lf::tools

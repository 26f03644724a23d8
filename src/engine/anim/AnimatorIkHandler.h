#pragma once

namespace lf {

// Implemented by components beside an Animator that set its IK goals. The
// animator calls this after writing each frame's pose, once per layer with
// its IK pass on, and solves the goals right after; goals last that frame only.
class AnimatorIkHandler {
public:
    virtual ~AnimatorIkHandler() = default;
    virtual void OnAnimatorIk(int layerIndex) = 0;
};

}  // namespace lf

#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace lf {

class AnimatorParameters;

// What a state plays at this moment: its clip, or its blend tree's children
// weighted by the tree's parameters. Weights sum to 1; an empty state has none.
class StateMotion {
public:
    struct WeightedClip {
        const AnimationClip* clip;
        float weight;
        float timeScale;
    };

    static void Weigh(const AnimatorState& state, const AnimatorParameters& parameters, std::vector<WeightedClip>& out);
    // Seconds one pass of the state takes at speed 1: the weighted clip
    // lengths, or one second for an empty state.
    static float Length(const std::vector<WeightedClip>& motion);
    static bool IsLooping(const std::vector<WeightedClip>& motion);
    // The clip whose events the state fires: the heaviest one.
    static const AnimationClip* EventClip(const std::vector<WeightedClip>& motion);

private:
    static void Weigh1d(const AnimatorState& state, float value, std::vector<WeightedClip>& out);
    static void Weigh2d(const AnimatorState& state, Vec2 value, std::vector<WeightedClip>& out);
};

}  // namespace lf

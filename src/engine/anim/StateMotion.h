#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace lf {

class AnimatorParameters;

// What a state plays at this moment: its clip, or its blend tree's clips
// weighted by the tree's parameters (a nested tree's weights multiply its
// own weight in the tree above). Weights sum to 1; an empty state has none.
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
    // Every clip the state may play, nested trees included.
    static void Clips(const AnimatorState& state, std::vector<const AnimationClip*>& out);

private:
    struct ChildWeight {
        size_t child;
        float weight;
    };
    static void WeighTree(const BlendTree& tree, const AnimatorParameters& parameters, float weight, float timeScale,
                          std::vector<WeightedClip>& out);
    static void Weigh1d(const BlendTree& tree, float value, std::vector<ChildWeight>& out);
    static void Weigh2d(const BlendTree& tree, Vec2 value, std::vector<ChildWeight>& out);
    static void TreeClips(const BlendTree& tree, std::vector<const AnimationClip*>& out);
};

}  // namespace lf

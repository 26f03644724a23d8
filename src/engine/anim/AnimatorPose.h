#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorBindings.h"
#include "engine/anim/StateMotion.h"

namespace lf {

class Transform;

// Turns the playing states of every layer into property values: each layer
// starts from the bound defaults, blends its states, and overrides the layers
// below it by its weight on the properties its clips animate.
class AnimatorPose {
public:
    void Clear();
    void SetLayerCount(size_t layers) { layerBindings_.assign(layers, {}); }
    // Binds the tracks of `clip` for `layer`; each clip is bound once.
    void AddClip(const AnimationClip& clip, size_t layer, Transform& root, const std::string& owner);
    void AddBone(Transform& bone);

    void Begin();
    // `b` (may be empty) blends over `a` by `transition`; the layer's result
    // over the layers below by `weight`.
    void ApplyLayer(size_t layer, float weight, const std::vector<StateMotion::WeightedClip>& a, float timeA,
                    const std::vector<StateMotion::WeightedClip>& b, float timeB, float transition);
    void Write() const;

    const AnimatorBindings& bindings() const { return bindings_; }

private:
    struct BoundClip {
        const AnimationClip* clip;
        std::vector<int> trackBinding;  // -1 for a track whose target is missing
    };
    const BoundClip* Find(const AnimationClip* clip) const;
    void Sample(const std::vector<StateMotion::WeightedClip>& motion, float normalizedTime,
                const std::vector<int>& layerBindings, std::vector<Vec4>& out);
    static float ClipTime(const AnimationClip& clip, float normalizedTime);

    AnimatorBindings bindings_;
    std::vector<BoundClip> clips_;
    std::vector<std::vector<int>> layerBindings_;
    std::vector<Vec4> pose_;
    std::vector<Vec4> sampleA_;
    std::vector<Vec4> sampleB_;
    std::vector<float> sampleWeight_;
};

}  // namespace lf

/*
 * Mixes the clips of each layer into one value per bound property and writes the result out. Setup
 * runs Clear, SetLayerCount, then AddClip, which indexes the layer lists that SetLayerCount
 * creates. Each pass then runs Begin, ApplyLayer from the lowest layer up, and Write. A binding's
 * number indexes the pose, both sample buffers and the weight sums alike, so Begin has to resize
 * them after bindings are added.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace lf {

void AnimatorPose::Clear() {
    bindings_.Clear();
    clips_.clear();
    layerBindings_.clear();
}

const AnimatorPose::BoundClip* AnimatorPose::Find(const AnimationClip* clip) const {
    for (const BoundClip& c : clips_) {
        if (c.clip == clip) return &c;
    }
    return nullptr;
}

void AnimatorPose::AddClip(const AnimationClip& clip, size_t layer, Transform& root, const std::string& owner) {
    const BoundClip* bound = Find(&clip);
    if (!bound) {
        BoundClip c{&clip, {}};
        for (const ClipTrack& track : clip.tracks) c.trackBinding.push_back(bindings_.Bind(root, track, owner));
        clips_.push_back(std::move(c));
        bound = &clips_.back();
    }
    std::vector<int>& list = layerBindings_[layer];
    for (int b : bound->trackBinding) {
        // A binding listed twice would be mixed twice in ApplyLayer: at weight 0.5 the layer would
        // end up with 0.75 of the result.
        if (b >= 0 && std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
    }
}

void AnimatorPose::AddBone(Transform& bone) { bindings_.BindRotation(bone); }

void AnimatorPose::Begin() {
    const size_t n = bindings_.size();
    pose_.resize(n);
    sampleA_.resize(n);
    sampleB_.resize(n);
    sampleWeight_.resize(n);
    for (size_t i = 0; i < n; ++i) pose_[i] = bindings_.Default(static_cast<int>(i));
}

float AnimatorPose::ClipTime(const AnimationClip& clip, float normalizedTime) {
    // With a 2 second clip, 2.25 gives 0.5 seconds when it loops and 2 seconds, its end, when it
    // does not.
    const float t = clip.isLooping ? math::Repeat(normalizedTime, 1) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return t * clip.length;
}

// Quaternions are summed on the default's side of the sphere and normalised:
// close enough to a spherical blend for the few clips a state mixes.
void AnimatorPose::Sample(const std::vector<StateMotion::WeightedClip>& motion, float normalizedTime,
                          const std::vector<int>& layerBindings, std::vector<Vec4>& out) {
    // Clears just this layer's entries; a clip sampled here must have been added for the layer, or
    // its values would pile up on old ones.
    for (int b : layerBindings) {
        out[static_cast<size_t>(b)] = Vec4(0);
        sampleWeight_[static_cast<size_t>(b)] = 0;
    }
    for (const StateMotion::WeightedClip& w : motion) {
        const BoundClip* bound = Find(w.clip);
        if (!bound) continue;
        const float time = ClipTime(*w.clip, normalizedTime * w.timeScale);
        for (size_t i = 0; i < bound->trackBinding.size(); ++i) {
            const int b = bound->trackBinding[i];
            if (b < 0) continue;
            Vec4 v = w.clip->tracks[i].Evaluate(time);
            // q and -q are the same rotation, but summed with opposite signs they would cancel
            // out.
            if (bindings_.IsRotation(b) && glm::dot(v, bindings_.Default(b)) < 0) v = -v;
            out[static_cast<size_t>(b)] += v * w.weight;
            sampleWeight_[static_cast<size_t>(b)] += w.weight;
        }
    }
    for (int b : layerBindings) {
        Vec4& v = out[static_cast<size_t>(b)];
        // Weight from clips that lack this property goes to the default: with one clip at 0.7
        // driving it and another at 0.3 that does not, the sum is 0.7 of the clip's value plus 0.3
        // of the default.
        v += bindings_.Default(b) * (1 - sampleWeight_[static_cast<size_t>(b)]);
        if (bindings_.IsRotation(b)) v = glm::length(v) > 1e-6f ? glm::normalize(v) : bindings_.Default(b);
    }
}

void AnimatorPose::ApplyLayer(size_t layer, float weight, const std::vector<StateMotion::WeightedClip>& a, float timeA,
                              const std::vector<StateMotion::WeightedClip>& b, float timeB, float transition) {
    const std::vector<int>& list = layerBindings_[layer];
    if (list.empty() || weight <= 0) return;
    Sample(a, timeA, list, sampleA_);
    const bool isBlending = transition > 0;
    // sampleB_ holds old values unless filled here, so it is read under the same condition. An
    // empty b samples as the defaults.
    if (isBlending) Sample(b, timeB, list, sampleB_);
    for (int i : list) {
        const size_t k = static_cast<size_t>(i);
        const bool isRotation = bindings_.IsRotation(i);
        const Vec4 layerValue = isBlending ? AnimatorBindings::Mix(isRotation, sampleA_[k], sampleB_[k], transition)
                                           : sampleA_[k];
        pose_[k] = AnimatorBindings::Mix(isRotation, pose_[k], layerValue, weight);
    }
}

void AnimatorPose::Write() const {
    for (size_t i = 0; i < pose_.size(); ++i) bindings_.Write(static_cast<int>(i), pose_[i]);
}

}  // namespace lf

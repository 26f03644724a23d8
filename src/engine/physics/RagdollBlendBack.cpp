/*
 * Turns physics steps into a falling weight and leaves the posing to RagdollPoseBlend. Start sets
 * the clock going; after the time is up or Stop is called, Step just returns the last weight.
 */
#include "engine/physics/RagdollBlendBack.h"

#include <algorithm>

#include "engine/physics/RagdollPoseBlend.h"

namespace lf {

float RagdollBlendBack::WeightAt(float elapsed, float duration) {
    // The negated test also catches a NaN duration. Otherwise 0.25 s of 1 s gives 0.75.
    if (!(duration > 0)) return 0;
    return 1 - std::clamp(elapsed / duration, 0.0f, 1.0f);
}

void RagdollBlendBack::Start(std::span<const RagdollBonePair> pairs, float duration) {
    isRunning_ = true;
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    weight_ = 1;
    RagdollPoseBlend::SetKinematic(pairs, true);
}

float RagdollBlendBack::Step(std::span<const RagdollBonePair> pairs, float stepSeconds) {
    if (!isRunning_) return weight_;
    elapsed_ += std::max(stepSeconds, 0.0f);
    weight_ = WeightAt(elapsed_, duration_);
    RagdollPoseBlend::Blend(pairs, weight_);
    // The step that reaches the end has already blended at weight 0, so the bones finish on the
    // animated pose.
    if (elapsed_ >= duration_) isRunning_ = false;
    return weight_;
}

}  // namespace lf

#pragma once
#include <span>

#include "engine/physics/RagdollBonePair.h"

namespace lf {

// The timed ease of a ragdoll back into its animation: the weight falls from
// 1 (physics) to 0 (animation) over `duration` seconds of physics steps, and
// each Step poses the bones by it. Start makes the bodies kinematic at once,
// so nothing falls while the body eases up; the owner switches its own
// walking body back when IsDone.
class RagdollBlendBack {
public:
    void Start(std::span<const RagdollBonePair> pairs, float duration);
    // Advances by one physics step and poses the bones; returns the weight.
    float Step(std::span<const RagdollBonePair> pairs, float stepSeconds);
    void Stop() { isRunning_ = false; }

    bool isRunning() const { return isRunning_; }
    bool IsDone() const { return !isRunning_ || elapsed_ >= duration_; }
    float weight() const { return weight_; }
    float elapsed() const { return elapsed_; }

    // 1 at the start, 0 once `elapsed` reaches `duration` (at once for a duration of 0).
    static float WeightAt(float elapsed, float duration);

private:
    bool isRunning_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    float weight_ = 1;
};

}  // namespace lf

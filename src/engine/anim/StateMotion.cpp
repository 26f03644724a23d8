#include "engine/anim/StateMotion.h"

#include <cmath>

#include "engine/anim/AnimatorParameters.h"

namespace lf {

void StateMotion::Weigh(const AnimatorState& state, const AnimatorParameters& parameters,
                        std::vector<WeightedClip>& out) {
    out.clear();
    if (!state.isBlendTree()) {
        if (state.clip) out.push_back({state.clip.get(), 1, 1});
        return;
    }
    const float x = parameters.Number(state.blendParameter);
    if (state.blendParameterY < 0) return Weigh1d(state, x, out);
    Weigh2d(state, Vec2(x, parameters.Number(state.blendParameterY)), out);
}

void StateMotion::Weigh1d(const AnimatorState& state, float value, std::vector<WeightedClip>& out) {
    const auto& children = state.blendChildren;
    auto add = [&](const BlendChild& c, float w) { out.push_back({c.clip.get(), w, c.timeScale}); };
    if (value <= children.front().threshold) return add(children.front(), 1);
    if (value >= children.back().threshold) return add(children.back(), 1);
    for (size_t i = 1; i < children.size(); ++i) {
        const BlendChild& hi = children[i];
        if (value > hi.threshold) continue;
        const BlendChild& lo = children[i - 1];
        const float s = (value - lo.threshold) / (hi.threshold - lo.threshold);
        add(lo, 1 - s);
        add(hi, s);
        return;
    }
}

// Children weighted by inverse squared distance to the parameter point; a
// child right at the point takes it all.
void StateMotion::Weigh2d(const AnimatorState& state, Vec2 value, std::vector<WeightedClip>& out) {
    float total = 0;
    for (const BlendChild& c : state.blendChildren) {
        const Vec2 d = c.position - value;
        const float d2 = glm::dot(d, d);
        if (d2 < 1e-10f) {
            out.clear();
            out.push_back({c.clip.get(), 1, c.timeScale});
            return;
        }
        out.push_back({c.clip.get(), 1 / d2, c.timeScale});
        total += 1 / d2;
    }
    for (WeightedClip& w : out) w.weight /= total;
}

float StateMotion::Length(const std::vector<WeightedClip>& motion) {
    if (motion.empty()) return 1;
    float length = 0;
    for (const WeightedClip& w : motion) length += w.weight * w.clip->duration() / w.timeScale;
    return length > AnimationClip::kMinLength ? length : AnimationClip::kMinLength;
}

bool StateMotion::IsLooping(const std::vector<WeightedClip>& motion) {
    return !motion.empty() && motion.front().clip->isLooping;
}

const AnimationClip* StateMotion::EventClip(const std::vector<WeightedClip>& motion) {
    const WeightedClip* best = nullptr;
    for (const WeightedClip& w : motion) {
        if (!best || w.weight > best->weight) best = &w;
    }
    return best ? best->clip : nullptr;
}

}  // namespace lf

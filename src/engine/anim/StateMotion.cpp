/*
 * Flattens an animator state into a list of clips, each with a weight and a time scale. Weigh
 * starts the list and WeighTree walks nested blend trees, using Weigh1d or Weigh2d to share out
 * the weight at each level. Those shares add up to 1, so the weights of the whole list do too.
 * Length, IsLooping and EventClip then work from that list, while Clips gathers a state's clips
 * regardless of parameters.
 */
#include "engine/anim/StateMotion.h"

#include <cmath>

#include "engine/anim/AnimatorParameters.h"

namespace lf {

void StateMotion::Weigh(const AnimatorState& state, const AnimatorParameters& parameters,
                        std::vector<WeightedClip>& out) {
    out.clear();
    if (!state.isBlendTree()) {
        // A state with neither clip nor tree leaves the list empty, which Length, IsLooping and
        // EventClip each handle.
        if (state.clip) out.push_back({state.clip.get(), 1, 1});
        return;
    }
    WeighTree(state.blendTree, parameters, 1, 1, out);
}

void StateMotion::WeighTree(const BlendTree& tree, const AnimatorParameters& parameters, float weight,
                            float timeScale, std::vector<WeightedClip>& out) {
    std::vector<ChildWeight> weights;
    const float x = parameters.Number(tree.parameter);
    if (tree.is2d()) {
        Weigh2d(tree, Vec2(x, parameters.Number(tree.parameterY)), weights);
    } else {
        Weigh1d(tree, x, weights);
    }
    for (const ChildWeight& w : weights) {
        const BlendChild& c = tree.children[w.child];
        // Weights and time scales multiply on the way down: a child at 0.4 inside a subtree at 0.5
        // ends with weight 0.2.
        const float childWeight = weight * w.weight;
        const float childScale = timeScale * c.timeScale;
        if (c.tree) {
            WeighTree(*c.tree, parameters, childWeight, childScale, out);
            continue;
        }
        out.push_back({c.clip.get(), childWeight, childScale});
    }
}

// Needs at least one child, with thresholds in ascending order.
void StateMotion::Weigh1d(const BlendTree& tree, float value, std::vector<ChildWeight>& out) {
    const auto& children = tree.children;
    if (value <= children.front().threshold) return out.push_back({0, 1});
    if (value >= children.back().threshold) return out.push_back({children.size() - 1, 1});
    for (size_t i = 1; i < children.size(); ++i) {
        const BlendChild& hi = children[i];
        if (value > hi.threshold) continue;
        const BlendChild& lo = children[i - 1];
        // The value is above lo's threshold and not above hi's, so the divisor is positive even
        // when other children share a threshold. Thresholds 2 and 6 with value 3 give s = 0.25, so
        // weights 0.75 and 0.25.
        const float s = (value - lo.threshold) / (hi.threshold - lo.threshold);
        out.push_back({i - 1, 1 - s});
        out.push_back({i, s});
        return;
    }
}

// Children weighted by inverse squared distance to the parameter point; a
// child right at the point takes it all.
void StateMotion::Weigh2d(const BlendTree& tree, Vec2 value, std::vector<ChildWeight>& out) {
    float total = 0;
    for (size_t i = 0; i < tree.children.size(); ++i) {
        const Vec2 d = tree.children[i].position - value;
        const float d2 = glm::dot(d, d);
        // Also keeps 1 / d2 finite. Shares already added for earlier children are dropped.
        if (d2 < 1e-10f) {
            out.clear();
            out.push_back({i, 1});
            return;
        }
        out.push_back({i, 1 / d2});
        total += 1 / d2;
    }
    // Children at distances 1 and 2 have raw weights 1 and 0.25, which become 0.8 and 0.2.
    for (ChildWeight& w : out) w.weight /= total;
}

float StateMotion::Length(const std::vector<WeightedClip>& motion) {
    if (motion.empty()) return 1;
    float length = 0;
    // A weighted mean of playing times: 1 second at 0.75 and 3 seconds at 0.25 make 1.5 seconds,
    // and a time scale of 2 halves a clip's part.
    for (const WeightedClip& w : motion) length += w.weight * w.clip->duration() / w.timeScale;
    return length > AnimationClip::kMinLength ? length : AnimationClip::kMinLength;
}

bool StateMotion::IsLooping(const std::vector<WeightedClip>& motion) {
    // The first clip in the list decides for the whole mix, whatever its weight.
    return !motion.empty() && motion.front().clip->isLooping;
}

const AnimationClip* StateMotion::EventClip(const std::vector<WeightedClip>& motion) {
    const WeightedClip* best = nullptr;
    for (const WeightedClip& w : motion) {
        // The strict comparison gives a tie to the earlier clip.
        if (!best || w.weight > best->weight) best = &w;
    }
    return best ? best->clip : nullptr;
}

void StateMotion::Clips(const AnimatorState& state, std::vector<const AnimationClip*>& out) {
    // Appends without clearing, unlike Weigh, and a clip used by several children is listed
    // several times.
    if (state.clip) out.push_back(state.clip.get());
    TreeClips(state.blendTree, out);
}

void StateMotion::TreeClips(const BlendTree& tree, std::vector<const AnimationClip*>& out) {
    for (const BlendChild& c : tree.children) {
        if (c.clip) out.push_back(c.clip.get());
        if (c.tree) TreeClips(*c.tree, out);
    }
}

}  // namespace lf

/*
 * Reads a colour over time from two separate key lists, one for colour and one for alpha, each
 * sampled by the same walk and then joined. The walk needs its keys in time order, so SetKeys and
 * VisitFields, which fill the lists, both call SortKeys. Before the first key and after the last,
 * the end key's value holds.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {

bool IsUnitTime(float t) { return t >= 0 && t <= 1; }

// Colour and alpha keys share one walk: find the stretch holding `time`,
// then blend or hold.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float time, TypeGradientMode mode, V none, Get get) {
    if (keys.empty()) return none;
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The two checks above leave time strictly between the first and last keys, so next is neither
    // the first key nor the end, and next - 1 is valid.
    auto next = std::lower_bound(keys.begin(), keys.end(), time, [](const K& k, float t) { return k.time < t; });
    // With red at 0 and blue at 1, time 0.3 gives blue; red shows at 0 and before.
    if (mode == TypeGradientMode::Fixed) return get(*next);
    const K& prev = *(next - 1);
    const float span = next->time - prev.time;
    if (span <= 0) return get(*next);
    // Keys at 0.2 and 0.6 with time 0.3 give s = 0.25.
    const float s = (time - prev.time) / span;
    return get(prev) + (get(*next) - get(prev)) * s;
}

}  // namespace

void GradientColorKey::VisitFields(FieldVisitor& v) {
    v("color", color);
    v("time", time);
    if (!IsUnitTime(time)) v.Reject("time", "gradient key times lie in 0..1");
}

void GradientAlphaKey::VisitFields(FieldVisitor& v) {
    v("alpha", alpha);
    v("time", time);
    if (!IsUnitTime(time)) v.Reject("time", "gradient key times lie in 0..1");
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const Vec4& from, const Vec4& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortKeys();
}

void Gradient::SortKeys() {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys of equal time keep their given order: two at 0.5 between other keys make a
    // hard step, the first read at 0.5 and the second starting the stretch after it.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), byTime);
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), byTime);
}

Vec3 Gradient::EvaluateColor(float time) const {
    return Sample(colorKeys_, time, mode, Vec3(1), [](const GradientColorKey& k) { return Vec3(k.color); });
}

float Gradient::EvaluateAlpha(float time) const {
    return Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
}

Vec4 Gradient::Evaluate(float time) const {
    // NaN would slip past both end checks in Sample, and the search would return the first key,
    // which has none before it.
    if (std::isnan(time)) time = 0;
    return Vec4(EvaluateColor(time), EvaluateAlpha(time));
}

void Gradient::VisitFields(FieldVisitor& v) {
    v("colorKeys", colorKeys_);
    v("alphaKeys", alphaKeys_);
    SortKeys();
    v("mode", mode);
    if (mode != TypeGradientMode::Blend && mode != TypeGradientMode::Fixed) v.Reject("mode", "expected 0 (blend) or 1 (fixed)");
}

}  // namespace lf

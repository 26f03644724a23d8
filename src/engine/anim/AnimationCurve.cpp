/*
 * Evaluates float curves made of time-sorted keys, edits those keys, and carries them to and from
 * content. Evaluate folds a time outside the keys back into their range by the wrap mode of that
 * side, then finds the two neighbouring keys and joins them with a cubic Hermite segment. The
 * wrapping and the binary searches both need the keys in time order, so whatever replaces the
 * whole list sorts it again, and AddKey inserts at the sorted place.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lf {

namespace {

// Tangents are slopes per unit of time, so they are scaled by the span to suit s, which runs from
// 0 to 1. With keys (0, 0) and (0.25, 1) and both inner tangents 4, m0 and m1 are 1, and time
// 0.125 gives s = 0.5 and the value 0.125 - 0.125 + 0.5 = 0.5.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    // An infinite tangent on either side makes the segment a step that holds the first key's
    // value. Without this, infinity times a zero weight at s = 0 would give NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (s3 - s2) * m1 + (-2 * s3 + 3 * s2) * b.value;
}

float WrapOffset(TypeWrapMode mode, float offset, float span) {
    switch (mode) {
        case TypeWrapMode::Loop:
            return math::Repeat(offset, span);
        case TypeWrapMode::PingPong:
            return math::PingPong(offset, span);
        case TypeWrapMode::Clamp:
            break;
    }
    return std::clamp(offset, 0.0f, span);
}

bool IsWrapMode(TypeWrapMode mode) {
    // The mode may come from content as a bare number, so it can hold a value that no enumerator
    // has.
    const int i = static_cast<int>(mode);
    return i >= 0 && i <= 2;
}

// Keys travel in content as [time, value, inTangent, outTangent].
struct KeyArrayAccess final : ArrayAccess {
    explicit KeyArrayAccess(std::vector<Keyframe>& k) : keys(k) {}
    size_t Size() const override { return keys.size(); }
    bool Resize(size_t n) override {
        keys.resize(n);
        return true;
    }
    void VisitElement(size_t i, FieldVisitor& v) override {
        Keyframe& k = keys[i];
        // One path serves both reading and writing: the visitor may replace the packed value, and
        // the key is rebuilt from whatever it holds afterwards.
        Vec4 packed(k.time, k.value, Encode(k.inTangent), Encode(k.outTangent));
        v("", packed);
        k = Keyframe{packed.x, packed.y, Decode(packed.z), Decode(packed.w)};
    }
    // JSON has no infinity: a held key's tangent travels as the largest float.
    static float Encode(float t) {
        if (!std::isinf(t)) return t;
        return t > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    static float Decode(float t) {
        if (std::abs(t) < std::numeric_limits<float>::max()) return t;
        return t > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    std::vector<Keyframe>& keys;
};

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so only the start key is kept.
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    SortKeys();
}

void AnimationCurve::SortKeys() {
    // Stable, so keys that share a time keep their given order. Between the end keys such a pair
    // makes a jump: the first one ends the segment before it, and the last one gives the value at
    // that time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Refuses a second key at the same time, though SetKeys and content may still bring in such
    // pairs.
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    // The offset is measured from the first key on both sides. With keys from 1 to 3 and a clamped
    // end, time 6 has the offset 5, which is cut to the span 2 and reads at 3.
    if (time < first) return first + WrapOffset(preWrapMode, time - first, span);
    if (time > last) return first + WrapOffset(postWrapMode, time - first, span);
    return time;
}

float AnimationCurve::EvaluateInside(float time) const {
    // These two checks ensure that the search below finds a key with another one before it, so
    // both neighbours exist.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    // Infinity cannot be wrapped. NaN fails the comparison and reads the last key.
    if (!std::isfinite(time)) return time < 0 ? keys_.front().value : keys_.back().value;
    return EvaluateInside(WrapTime(time));
}

void AnimationCurve::VisitFields(FieldVisitor& v) {
    KeyArrayAccess access(keys_);
    v.VisitArray("keys", access);
    // Times are checked ahead of the sort because NaN has no place in its ordering.
    for (const Keyframe& k : keys_) {
        if (!std::isfinite(k.time) || std::isnan(k.value)) v.Reject("keys", "key times and values must be finite numbers");
    }
    SortKeys();
    v("preWrapMode", preWrapMode);
    if (!IsWrapMode(preWrapMode)) v.Reject("preWrapMode", "expected 0 (clamp), 1 (loop) or 2 (ping-pong)");
    v("postWrapMode", postWrapMode);
    if (!IsWrapMode(postWrapMode)) v.Reject("postWrapMode", "expected 0 (clamp), 1 (loop) or 2 (ping-pong)");
}

}  // namespace lf

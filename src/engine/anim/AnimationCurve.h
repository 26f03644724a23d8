#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace lf {

// How a curve reads before its first key or after its last.
enum class TypeWrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
    float outTangent = 0;  // slope leaving the key; infinite holds the key's value to the next key
};

// A float over time through keys joined by cubic Hermite segments.
// Content form: {"keys": [[time, value, inTangent, outTangent], ...],
// "preWrapMode": 0 clamp | 1 loop | 2 ping-pong, "postWrapMode": ...}; a
// tangent of 3.4028235e38 (the largest float) stands for an infinite one.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // No keys read 0; one key reads its value everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // The index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys_.size()); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    TypeWrapMode preWrapMode = TypeWrapMode::Clamp;
    TypeWrapMode postWrapMode = TypeWrapMode::Clamp;

    void VisitFields(FieldVisitor& v);

private:
    float WrapTime(float time) const;
    float EvaluateInside(float time) const;
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace lf

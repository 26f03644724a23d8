/*
 * Bends and aims a limb of two bones so that its end reaches a goal. Solve blends the goal
 * position by its weight, has Bend set the middle joint's angle from the law of cosines, and then
 * swings the upper joint. Each step reads positions back from the transforms the step before it
 * moved, so the order matters.
 */
#include "engine/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace lf {

namespace {

constexpr float kEpsilon = 1e-5f;

float AngleBetween(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The axis the middle joint bends about; a straight limb has none, so one
// is taken square to it and to the upper bone's own up.
Vec3 BendAxis(const Vec3& toUpper, const Vec3& toEnd, const Transform& upper) {
    Vec3 axis = glm::cross(toUpper, toEnd);
    if (glm::length(axis) > kEpsilon) return glm::normalize(axis);
    axis = glm::cross(toUpper, upper.up());
    if (glm::length(axis) > kEpsilon) return glm::normalize(axis);
    return glm::normalize(glm::cross(toUpper, upper.right()));
}

}  // namespace

// Bones of 3 and 4 with reach 5 give a cosine of 0, so the joint opens to 90 degrees. A bone of
// almost no length leaves the pose alone, which also avoids dividing by zero.
void TwoBoneIk::Bend(Transform& upper, Transform& lower, Transform& end, float reach) {
    const Vec3 a = upper.position();
    const Vec3 b = lower.position();
    const Vec3 c = end.position();
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    if (upperLength < kEpsilon || lowerLength < kEpsilon) return;
    // The margin keeps the limb just short of fully straight or folded.
    reach = std::clamp(reach, std::abs(upperLength - lowerLength) + kEpsilon, upperLength + lowerLength - kEpsilon);
    const float cosWanted =
        (upperLength * upperLength + lowerLength * lowerLength - reach * reach) / (2 * upperLength * lowerLength);
    const float wanted = std::acos(std::clamp(cosWanted, -1.0f, 1.0f));
    const float now = AngleBetween(a - b, c - b);
    const Vec3 axis = BendAxis(a - b, c - b, upper);
    // A positive turn about this axis opens the joint, a negative one closes it.
    const Quat turn = glm::angleAxis(wanted - now, axis);
    lower.SetRotation(glm::normalize(turn * lower.rotation()));
}

void TwoBoneIk::Solve(Transform& upper, Transform& lower, Transform& end, const Goal& goal) {
    const float wPos = std::clamp(goal.positionWeight, 0.0f, 1.0f);
    const float wRot = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
    // Read before the bones move, so the rotation blend starts from the incoming pose.
    const Quat endRotation = end.rotation();
    if (wPos > 0) {
        const Vec3 target = glm::mix(end.position(), goal.position, wPos);
        const Vec3 a = upper.position();
        Bend(upper, lower, end, glm::length(target - a));
        const Vec3 toEnd = end.position() - a;
        const Vec3 toTarget = target - a;
        if (glm::length(toEnd) > kEpsilon && glm::length(toTarget) > kEpsilon) {
            upper.SetRotation(glm::normalize(math::FromToRotation(toEnd, toTarget) * upper.rotation()));
        }
    }
    // Without a rotation goal the hand keeps its pose relative to the forearm.
    if (wRot > 0) end.SetRotation(math::Slerp(endRotation, goal.rotation, wRot));
}

}  // namespace lf

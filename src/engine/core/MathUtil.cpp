/*
 * Computes rotations, angles, steps and wrapping for floats, vectors and quaternions, with glm
 * underneath and degrees at the interface. The functions keep no state of their own; SmoothDamp
 * carries its state in the caller's velocity. Zero-length vectors and empty ranges get a fixed
 * answer, such as the identity or 0, instead of a division by zero.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace lf::math {

namespace {
constexpr float kDeg = 57.29577951308232f;
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees / kDeg, axis / len);
}

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of Ry * Rx * Rz: read the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row, col)
    float r12 = m[2][1];  // row 1, col 2 = -sin(x)
    // Rounding can push the element just past 1, where asin would give NaN.
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    // Beyond about 89.2 degrees of pitch cos(x) nears 0, so both atan2 arguments fade out and yaw
    // and roll cannot be told apart.
    if (std::abs(r12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kDeg), Wrap360(y * kDeg), Wrap360(z * kDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / len;
    // With these axes up cross forward is right; y is then rebuilt from z and x so that all three
    // are perpendicular.
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up parallel to forward: any perpendicular right will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) return Quat(1, 0, 0, 0);
    if (d < -1.0f + 1e-6f) {
        // Opposite vectors leave the axis open, so any perpendicular one serves for the half turn.
        Vec3 axis = glm::cross(std::abs(a.x) < 0.9f ? kRight : kUp, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
    }
    Vec3 c = glm::cross(a, b);
    // (1 + cos, sin * axis) normalised is the half-angle quaternion: at 90 degrees (1, 1) becomes
    // (0.707, 0.707).
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kDeg;
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle answers exactly 0 below about 0.16 degrees, so close rotations snap to the target and
    // the division is skipped.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    Vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return to;
    return from + d / len * maxDistance;
}

float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // On passing the target it stops there with zero velocity instead of swinging back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = deltaTime > 0 ? (out - target) / deltaTime : 0;
    }
    return out;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    if (length <= 0) return 0;
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 350 to 10 gives 20; from 10 to 350 gives 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies the scale before the rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace lf::math

#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Axes: x right, y up, z forward. Euler angles are degrees applied z, then x,
// then y (roll, pitch, yaw), the order content authors think in.
namespace math {

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);  // each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);      // degrees
float Angle(const Vec3& from, const Vec3& to);  // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace lf

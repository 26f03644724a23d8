#include "engine/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {

// Bullet's cone goes unstable when a span closes entirely.
constexpr float kMinSpan = 0.5f;
// Twice Bullet's default push back out of a limit: at the default a ragdoll
// lying under its own weight sags some degrees past its limits.
constexpr float kLimitBias = 0.6f;
// The share of each span that turns freely; beyond it the limit comes on
// gradually. Hard limits (1) kept a lying ragdoll twitching against them at
// a few rad/s, so it never slept; at 0.2 twenty dropped ragdolls all sleep
// within 5 s.
constexpr float kLimitSoftness = 0.2f;

bool IsLimit(float degrees) { return degrees >= 0 && degrees <= 180; }

float Span(float degrees) { return glm::radians(std::clamp(degrees, kMinSpan, 180.0f)); }

}  // namespace

void ConeTwistJoint::SetSwingAxis(const Vec3& swingAxis) {
    if (!(glm::length(swingAxis) > 0)) return;
    swingAxis_ = swingAxis;
    MarkChanged();
}

void ConeTwistJoint::SetLimits(float twist, float swing1, float swing2) {
    twistLimit_ = std::clamp(twist, 0.0f, 180.0f);
    swing1Limit_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2Limit_ = std::clamp(swing2, 0.0f, 180.0f);
    MarkChanged();
}

Quat ConeTwistJoint::FrameRotation(const Vec3& worldAxis) const {
    const Vec3 x = worldAxis;
    Vec3 y = transform().TransformDirection(swingAxis_);
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? glm::cross(math::kUp, x) : glm::cross(math::kRight, x);
    y = glm::normalize(y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::CreateConstraint(btRigidBody& a, const btTransform& frameA,
                                                                    btRigidBody& b,
                                                                    const btTransform& frameB) const {
    auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet's first span turns about the frame's z, its second about y (the swing axis).
    c->setLimit(Span(swing2Limit_), Span(swing1Limit_), Span(twistLimit_), kLimitSoftness, kLimitBias);
    return c;
}

// This side's frame against the connected side's, split into a swing of the
// twist axis followed by a twist about it: the split Bullet's limits act on.
static Quat Relative(const Quat& a, const Quat& b) { return glm::inverse(b) * a; }

float ConeTwistJoint::TwistAngle() const {
    Quat a, b;
    WorldFrames(a, b);
    const Quat q = Relative(a, b);
    float degrees = glm::degrees(2 * std::atan2(q.x, q.w));
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

float ConeTwistJoint::SwingAngle() const {
    Quat a, b;
    WorldFrames(a, b);
    const Quat q = Relative(a, b);
    const float twistLength = std::sqrt(q.w * q.w + q.x * q.x);
    if (twistLength < 1e-6f) return 180;
    const Quat twist(q.w / twistLength, q.x / twistLength, 0, 0);
    const Quat swing = q * glm::inverse(twist);
    return glm::degrees(2 * std::acos(std::clamp(std::abs(swing.w), 0.0f, 1.0f)));
}

void ConeTwistJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v("swingAxis", swingAxis_);
    if (!(glm::length(swingAxis_) > 0)) v.Reject("swingAxis", "an axis needs a direction");
    v("twistLimit", twistLimit_);
    if (!IsLimit(twistLimit_)) v.Reject("twistLimit", "limits lie in 0..180 degrees");
    v("swing1Limit", swing1Limit_);
    if (!IsLimit(swing1Limit_)) v.Reject("swing1Limit", "limits lie in 0..180 degrees");
    v("swing2Limit", swing2Limit_);
    if (!IsLimit(swing2Limit_)) v.Reject("swing2Limit", "limits lie in 0..180 degrees");
}

}  // namespace lf

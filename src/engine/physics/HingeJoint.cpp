/*
 * Supplies the hinge's share of a joint: a frame whose z lies along the hinge axis, and Bullet's
 * hinge constraint with optional limits. Joint::Build asks for the frame first and then for the
 * constraint. Limits are kept in degrees and turned into radians only when the constraint is made,
 * so SetLimits has to ask for a rebuild.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace lf {

namespace {

// Bullet's default softness; twice its default push back out of a limit, as
// for the cone twist.
constexpr float kLimitSoftness = 0.9f;
constexpr float kLimitBias = 0.6f;

// NaN fails both comparisons and so counts as no limit.
bool IsLimit(float degrees) { return degrees >= -180 && degrees <= 180; }
}  // namespace

void HingeJoint::SetLimits(bool isLimited, float minDegrees, float maxDegrees) {
    isLimited_ = isLimited;
    // Accepts the limits in either order: 200 and -30 become -30 and 180.
    minLimit_ = std::clamp(std::min(minDegrees, maxDegrees), -180.0f, 180.0f);
    maxLimit_ = std::clamp(std::max(minDegrees, maxDegrees), -180.0f, 180.0f);
    MarkChanged();
}

Quat HingeJoint::FrameRotation(const Vec3& worldAxis) const {
    const Vec3 z = worldAxis;
    // The cross product below vanishes for parallel vectors, so an axis close to vertical takes
    // the other helper.
    const Vec3 helper = std::abs(z.y) < 0.9f ? math::kUp : math::kRight;
    const Vec3 x = glm::normalize(glm::cross(helper, z));
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, const btTransform& frameA,
                                                                btRigidBody& b, const btTransform& frameB) const {
    auto c = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
    if (isLimited_) c->setLimit(glm::radians(minLimit_), glm::radians(maxLimit_), kLimitSoftness, kLimitBias);
    return c;
}

float HingeJoint::Angle() const {
    // The cast holds because CreateConstraint makes nothing but hinges; before the joint acts
    // there is none and the angle reads 0.
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

void HingeJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v("isLimited", isLimited_);
    v("minLimit", minLimit_);
    if (!IsLimit(minLimit_)) v.Reject("minLimit", "limits lie in -180..180 degrees");
    v("maxLimit", maxLimit_);
    if (!IsLimit(maxLimit_)) v.Reject("maxLimit", "limits lie in -180..180 degrees");
    if (maxLimit_ < minLimit_) v.Reject("maxLimit", "the upper limit is below the lower one");
}

}  // namespace lf

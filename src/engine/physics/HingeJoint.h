#pragma once
#include "engine/physics/Joint.h"

namespace lf {

// A joint that turns about one axis only, optionally within limits in
// degrees. For knees and elbows.
class HingeJoint final : public Joint {
public:
    LF_COMPONENT(HingeJoint)

    bool isLimited() const { return isLimited_; }
    float minLimit() const { return minLimit_; }
    float maxLimit() const { return maxLimit_; }
    void SetLimits(bool isLimited, float minDegrees, float maxDegrees);

    // The present angle about the axis from the rest pose, in degrees:
    // positive when this body turns about the axis by the right-hand rule
    // against the connected one. The limits are in the same sense.
    float Angle() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    Quat FrameRotation(const Vec3& worldAxis) const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, const btTransform& frameA, btRigidBody& b,
                                                        const btTransform& frameB) const override;

private:
    bool isLimited_ = false;
    float minLimit_ = 0;
    float maxLimit_ = 0;
};

}  // namespace lf

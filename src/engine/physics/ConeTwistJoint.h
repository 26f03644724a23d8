#pragma once
#include "engine/physics/Joint.h"

namespace lf {

// A ball joint with limits: the connected body may swing inside an elliptic
// cone around the twist axis and twist about it. For shoulders, hips and the
// neck. Limits are in degrees.
class ConeTwistJoint final : public Joint {
public:
    LF_COMPONENT(ConeTwistJoint)

    Vec3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vec3& swingAxis);
    float twistLimit() const { return twistLimit_; }
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    // `swing1` about the swing axis, `swing2` about the third axis, `twist` either way about the twist axis.
    void SetLimits(float twist, float swing1, float swing2);

    // The present angles between the two sides, in degrees.
    float SwingAngle() const;
    float TwistAngle() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    Quat FrameRotation(const Vec3& worldAxis) const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, const btTransform& frameA, btRigidBody& b,
                                                        const btTransform& frameB) const override;

private:
    Vec3 swingAxis_{0, 1, 0};
    float twistLimit_ = 20;
    float swing1Limit_ = 30;
    float swing2Limit_ = 30;
};

}  // namespace lf

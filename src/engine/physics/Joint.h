#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace lf {

class PhysicsWorld;
class Rigidbody;

// Ties the Rigidbody on its own object to `connectedBody` (or to the world
// when there is none) at `anchor`, a point in the object's local space. The
// pose of both bodies when the joint first acts is its rest pose; it is
// kept through later rebuilds of either body.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(const Vec3& anchor);
    // The main axis in the object's local space: the twist axis of a cone
    // twist, the hinge axis of a hinge.
    Vec3 axis() const { return axis_; }
    void SetAxis(const Vec3& axis);
    // Whether the two bodies still collide with each other.
    bool isCollisionEnabled() const { return isCollisionEnabled_; }
    void SetCollisionEnabled(bool isCollisionEnabled);
    // The constraint is in the world and acting.
    bool isActing() const { return constraint_ != nullptr; }

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint();
    // The joint frame in world space from the world main axis.
    virtual Quat FrameRotation(const Vec3& worldAxis) const = 0;
    // `b` is Bullet's fixed body when the joint holds on to the world.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, const btTransform& frameA,
                                                                btRigidBody& b, const btTransform& frameB) const = 0;
    btTypedConstraint* constraint() const { return constraint_.get(); }
    // After a change of a field: the world builds the constraint afresh.
    void MarkChanged();
    // The joint frame as seen by each side now, in world space.
    void WorldFrames(Quat& rotationA, Quat& rotationB) const;
    Rigidbody* OwnBody() const;

private:
    friend class PhysicsWorld;
    // Makes the constraint when both bodies are in the world; false to wait.
    bool Build();
    void Unbuild();
    bool IsReady(const Rigidbody& body) const;
    void CaptureRest(const Rigidbody* other, const Vec3& worldAnchor, const Quat& frame);
    bool IsBuiltOn(const Rigidbody& body) const { return builtA_ == &body || builtB_ == &body; }

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0, 0, 0};
    Vec3 axis_{1, 0, 0};
    bool isCollisionEnabled_ = false;
    // A connected body was given; when it is gone the joint waits rather
    // than tie its body to the world.
    bool isConnectedToBody_ = false;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    Quat frameRotationA_{1, 0, 0, 0};  // in each Bullet body's frame
    Quat frameRotationB_{1, 0, 0, 0};
    // The connected side's frame in the connected object's frame (or the
    // world's), taken when the joint first acts.
    Vec3 restPositionB_{0, 0, 0};
    Quat restRotationB_{1, 0, 0, 0};
    const Rigidbody* restBodyB_ = nullptr;
    bool hasRest_ = false;
};

}  // namespace lf

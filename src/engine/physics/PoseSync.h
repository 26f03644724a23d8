#pragma once

class btTransform;

namespace lf {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

// Moves poses between transforms and the Bullet world around each step.
// Before: bodies and colliders whose transforms changed are moved to them
// (and layer changes and colliders moved to another body are picked up).
// After: dynamic bodies' poses are written to their transforms, parents
// first, and the awake ones are listed for the rest detector.
class PoseSync {
public:
    static void Push(PhysicsWorld& world);
    static void Pull(PhysicsWorld& world);

    static btTransform ColliderPose(const Collider& collider);
    static int DepthOf(const Transform& transform);

private:
    // A kinematic body's move, due in this step.
    static void PushMove(Rigidbody& body);
    // A body whose transform was moved, put where it is now.
    static void PushBody(PhysicsWorld& world, Rigidbody& body);
    static void PushOwnObject(PhysicsWorld& world, Collider& collider);
    static void CheckLayers(PhysicsWorld& world);
    static void CheckChildColliders(PhysicsWorld& world);
    static void PullKinematic(Rigidbody& body);
    static void PullDynamic(Rigidbody& body);
};

}  // namespace lf

// Cost of the physics layer over Bullet: 20 humanoid ragdolls (11 capsules,
// 10 joints each) dropped on a plane for 3000 fixed steps of 0.02 s, once in
// a plain Bullet world built here and once through the engine's components
// and main loop. Both worlds get the same bodies, shapes, joints, limits,
// damping, sleeping and solver settings, and the plain world puts jittering
// bodies at rest to sleep by the same rule as the engine (RestDetector). It
// prints how many of the ragdolls are asleep 5 s after the drop, and last the
// engine's time over the plain time.
#include "ThreadCpuClock.h"
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RestDetector.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace lf;

double CpuSeconds() { return bench::ThreadCpuSeconds(); }

constexpr int kRagdolls = 20;
constexpr int kSteps = 3000;
constexpr int kFallSteps = 300;  // the first six seconds: falling and settling
constexpr int kSettleSteps = 250;  // five seconds after the drop, every ragdoll should sleep
constexpr float kStep = 0.02f;
// Shared out among the parts by MassOf; the masses in the Parts table are proportions, not final
// values.
constexpr float kTotalMass = 20;
// This and the softness below go only to the plain world's joints. The engine scene passes no such
// values, so the comparison holds only while these equal what its joints use.
constexpr float kLimitBias = 0.6f;
constexpr float kConeSoftness = 0.2f;

// One bone of a T-posed humanoid: its capsule runs from `from` to `to`.
struct Part {
    const char* name;
    // Index into Parts(), or -1 for the root. A parent has to stand before its children in the
    // table, because the engine scene looks up the parent bone while it is still building the
    // list.
    int parent;
    // Measured from the ragdoll's origin, not from the parent. The distance between the two is the
    // whole capsule, round ends included.
    Vec3 from, to;
    float radius;
    float mass;
};

// A joint at the child's `from`, tying the child to its parent.
struct JointPlan {
    int child;
    bool isHinge;
    Vec3 axis;       // twist axis, or hinge axis
    Vec3 swingAxis;  // cone twists only
    // In degrees. A hinge leaves c unused.
    float a, b, c;   // twist, swing1, swing2; or min, max
};

const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        {"Pelvis", -1, {0, 0, 0}, {0, 0.25f, 0}, 0.08f, 2.5f},
        {"Spine", 0, {0, 0.25f, 0}, {0, 0.57f, 0}, 0.08f, 2.5f},
        {"Head", 1, {0, 0.57f, 0}, {0, 0.74f, 0}, 0.086f, 1},
        {"LeftHips", 0, {-0.1f, -0.05f, 0}, {-0.1f, -0.5f, 0}, 0.07f, 1.5f},
        {"LeftKnee", 3, {-0.1f, -0.5f, 0}, {-0.1f, -0.92f, 0}, 0.055f, 1.5f},
        {"RightHips", 0, {0.1f, -0.05f, 0}, {0.1f, -0.5f, 0}, 0.07f, 1.5f},
        {"RightKnee", 5, {0.1f, -0.5f, 0}, {0.1f, -0.92f, 0}, 0.055f, 1.5f},
        {"LeftArm", 1, {-0.18f, 0.51f, 0}, {-0.46f, 0.51f, 0}, 0.048f, 1},
        {"LeftElbow", 7, {-0.46f, 0.51f, 0}, {-0.71f, 0.51f, 0}, 0.036f, 1},
        {"RightArm", 1, {0.18f, 0.51f, 0}, {0.46f, 0.51f, 0}, 0.048f, 1},
        {"RightElbow", 9, {0.46f, 0.51f, 0}, {0.71f, 0.51f, 0}, 0.036f, 1},
    };
    return parts;
}

// The axes are given for the unrotated T-pose, so they hold both in the world and in each bone at
// the time of building. The pelvis has no entry, since it is no one's child: 11 parts, 10 joints.
const std::vector<JointPlan>& Joints() {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    static const std::vector<JointPlan> joints = {
        {1, false, up, right, 15, 20, 15},          {2, false, up, right, 30, 30, 25},
        {3, false, -up, right, 20, 60, 30},         {4, true, right, {}, 0, 120, 0},
        {5, false, -up, right, 20, 60, 30},         {6, true, right, {}, 0, 120, 0},
        {7, false, -right, forward, 30, 70, 50},    {8, true, up, {}, 0, 120, 0},
        {9, false, right, forward, 30, 70, 50},     {10, true, -up, {}, 0, 120, 0},
    };
    return joints;
}

// The shares add up to 16, so the pelvis with 2.5 weighs 20 * 2.5 / 16 = 3.125.
float MassOf(const Part& p) {
    float shares = 0;
    for (const Part& q : Parts()) shares += q.mass;
    return kTotalMass * p.mass / shares;
}

// 0 for x, 1 for y. The arms run along x, the rest along y. No part runs along z, so that case is
// not covered.
int AxisOf(const Part& p) { return std::abs(p.to.x - p.from.x) > std::abs(p.to.y - p.from.y) ? 0 : 1; }

// Rows of five, 2 m apart and 2 m up: ragdoll 7 starts at (4, 2, 2). The spacing keeps the 1.42 m
// arm spans from touching at the start.
Vec3 Origin(int ragdoll) { return {static_cast<float>(ragdoll % 5) * 2.0f, 2.0f, static_cast<float>(ragdoll / 5) * 2.0f}; }

// The engine's joint frames: a cone twist's x along the twist axis with y
// toward the swing axis; a hinge's z along its axis.
Quat ConeFrame(const Vec3& x, const Vec3& swing) {
    // Removes from the swing axis its part along x, which leaves a perpendicular y. The swing axis
    // must not be parallel to x, or nothing is left to normalize.
    const Vec3 y = glm::normalize(swing - x * glm::dot(x, swing));
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

Quat HingeFrame(const Vec3& z) {
    // The cross product with up vanishes when the axis is itself nearly vertical, as for the
    // elbows, so x takes over as the helper there.
    const Vec3 helper = std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 x = glm::normalize(glm::cross(helper, z));
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// Bullet scales velocity by (1 - damping) ^ step. Solving for damping makes one step multiply it
// by 1 / (1 + step * drag): a drag of 0.05 means 1 / 1.001 a step and a damping of about 0.049.
float Damping(float drag) { return 1.0f - std::pow(1.0f / (1.0f + kStep * drag), 1.0f / kStep); }

// ---- plain Bullet ----------------------------------------------------------

class RawScene {
public:
    RawScene() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed for active bodies only, so sleeping ragdolls don't pay
        // for it.
        world_.setForceUpdateAllAabbs(false);
        world_.getSolverInfo().m_numIterations = 10;
        // Bullet takes half extents: this is the same 60 by 1 by 60 box that the engine scene
        // gives as a full size.
        auto ground = std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30));
        // Zero mass makes the body static.
        auto body = std::make_unique<btRigidBody>(0, nullptr, ground.get());
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(4, -0.5f, 2)));
        body->setFriction(0.6f);
        world_.addRigidBody(body.get());
        shapes_.push_back(std::move(ground));
        bodies_.push_back(std::move(body));
        // rests_ runs parallel to bodies_, and index 0 is the ground in both. That is why the
        // loops over bodies start at 1.
        rests_.resize(1);
        for (int r = 0; r < kRagdolls; ++r) AddRagdoll(Origin(r));
    }

    // The world holds bare pointers, and the vectors that own the objects are destroyed before it,
    // so the objects have to be taken out first. Constraints go before the bodies they refer to.
    ~RawScene() {
        for (auto& c : constraints_) world_.removeConstraint(c.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }

    void Step() {
        // With zero substeps allowed, Bullet advances by exactly the given time in one step
        // instead of accumulating time.
        world_.stepSimulation(kStep, 0);
        PutRestingIslandsToSleep();
    }
    int SleepingBodies() const {
        int sleeping = 0;
        for (size_t i = 1; i < bodies_.size(); ++i) sleeping += bodies_[i]->isActive() ? 0 : 1;
        return sleeping;
    }

private:
    // The pose a body was last seen to leave and how long it has stayed near it. wasAsleep starts
    // as true so that the first look at an active body counts as waking and takes its real pose as
    // the anchor.
    struct Rest {
        btVector3 anchor{0, 0, 0};
        btMatrix3x3 basis = btMatrix3x3::getIdentity();
        float seconds = 0;
        float slowSeconds = 0;
        bool wasAsleep = true;
    };
    // Flags of an island. They start out set, and one member that fails the test clears them for
    // the whole island.
    enum : uint8_t { kAtRest = 1, kSlow = 2 };

    // The engine's rule (RestDetector), written against Bullet alone.
    bool IsAtRest(btRigidBody& b, Rest& r) {
        const bool isAsleep = !b.isActive();
        const bool hasWoken = r.wasAsleep && !isAsleep;
        r.wasAsleep = isAsleep;
        if (isAsleep) return true;
        const btTransform& t = b.getCenterOfMassTransform();
        if (hasWoken) {
            // A woken body starts afresh with both timers at zero, so time gathered before it
            // slept cannot send it straight back to sleep.
            r = Rest{t.getOrigin(), t.getBasis(), 0, 0, false};
            return false;
        }
        const bool isSlow = b.getLinearVelocity().length() < RestDetector::kSettleSpeed &&
                            b.getAngularVelocity().length() < RestDetector::kSettleTurn;
        // One fast step sets the slow time back to zero; it has to be unbroken.
        r.slowSeconds = isSlow ? r.slowSeconds + kStep : 0;
        const btMatrix3x3 turn = r.basis.transposeTimes(t.getBasis());
        // The trace of a rotation is 1 + 2 cos(angle): 3 for no turn, about 2.97 for 10 degrees. A
        // minimum trace therefore limits the turn from the anchor without computing an angle.
        const float trace = turn[0][0] + turn[1][1] + turn[2][2];
        if ((t.getOrigin() - r.anchor).length() > RestDetector::kDistance || trace < RestDetector::kMinTrace) {
            // Moves the anchor and restarts the rest time but keeps the slow time, since a body
            // can creep away from its anchor and still be slow.
            r = Rest{t.getOrigin(), t.getBasis(), 0, r.slowSeconds, false};
            return false;
        }
        r.seconds += kStep;
        return r.seconds >= RestDetector::kSeconds;
    }

    // Bodies that touch or are joined sleep together, so the decision is made per island: one pass
    // lets the active members vote, and the next applies the result. Putting members to sleep
    // during the vote would decide before the rest had been heard.
    void PutRestingIslandsToSleep() {
        bool isAnyAwake = false;
        for (size_t i = 1; i < bodies_.size(); ++i) {
            if (bodies_[i]->isActive()) {
                isAnyAwake = true;
            } else {
                // Also catches bodies that Bullet itself put to sleep, so that IsAtRest later
                // notices them waking.
                rests_[i].wasAsleep = true;
            }
        }
        if (!isAnyAwake) return;
        // Indexed by island tag and filled anew each step, because islands form and break up as
        // contacts change.
        islands_.assign(bodies_.size() * 2 + 1, kAtRest | kSlow);
        for (size_t i = 1; i < bodies_.size(); ++i) {
            btRigidBody& b = *bodies_[i];
            if (!b.isActive()) continue;
            // Called before the tag is checked, so the timers keep running for a body that has no
            // island.
            const bool isAtRest = IsAtRest(b, rests_[i]);
            const int tag = b.getIslandTag();
            if (tag < 0) continue;
            if (!isAtRest) islands_[static_cast<size_t>(tag)] &= static_cast<uint8_t>(~kAtRest);
            if (b.isActive() && rests_[i].slowSeconds < RestDetector::kSettleDelay) {
                islands_[static_cast<size_t>(tag)] &= static_cast<uint8_t>(~kSlow);
            }
        }
        for (size_t i = 1; i < bodies_.size(); ++i) {
            btRigidBody& b = *bodies_[i];
            const int tag = b.getIslandTag();
            if (!b.isActive() || tag < 0) continue;
            const uint8_t island = islands_[static_cast<size_t>(tag)];
            if (island & kAtRest) {
                // Cleared so that the body doesn't resume its leftover jitter when something wakes
                // it.
                b.setLinearVelocity(btVector3(0, 0, 0));
                b.setAngularVelocity(btVector3(0, 0, 0));
                b.setActivationState(ISLAND_SLEEPING);
                rests_[i].wasAsleep = true;
            } else if (island & kSlow) {
                // Slow for long enough but still drifting: a share of the speed is taken away each
                // step so that the jitter dies out and the island can come to rest.
                b.setLinearVelocity(b.getLinearVelocity() * (1 - RestDetector::kSettleDamping));
                b.setAngularVelocity(b.getAngularVelocity() * (1 - RestDetector::kSettleDamping));
            }
        }
    }

    void AddRagdoll(const Vec3& origin) {
        // The table's indices start at 0 for each ragdoll, while bodies_ also holds the ground and
        // earlier ragdolls. The third ragdoll, for example, begins at 1 + 2 * 11 = 23.
        const size_t first = bodies_.size();
        for (const Part& p : Parts()) {
            const float length = glm::length(p.to - p.from);
            // Bullet's capsule height is the distance between the centres of its round ends. A
            // thigh of 0.45 with radius 0.07 gives 0.31; the head, 0.17 long with radius 0.086,
            // would give -0.002 and is held at 0, a sphere.
            const float span = std::max(0.0f, length - 2 * p.radius);
            std::unique_ptr<btCollisionShape> shape;
            if (AxisOf(p) == 0) {
                shape = std::make_unique<btCapsuleShapeX>(p.radius, span);
            } else {
                shape = std::make_unique<btCapsuleShape>(p.radius, span);
            }
            btVector3 inertia;
            shape->calculateLocalInertia(MassOf(p), inertia);
            auto body = std::make_unique<btRigidBody>(MassOf(p), nullptr, shape.get(), inertia);
            // Bullet centres a capsule on its body, so the body sits halfway along the bone, not
            // at the joint as the engine's bone does.
            body->setCenterOfMassTransform(
                btTransform(btQuaternion::getIdentity(), Bt(origin + (p.from + p.to) * 0.5f)));
            body->setFriction(0.6f);
            body->setDamping(0, Damping(0.05f));
            body->setSleepingThresholds(0.15f, 0.2f);
            world_.addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            bodies_.push_back(std::move(body));
            rests_.resize(bodies_.size());
        }
        for (const JointPlan& j : Joints()) {
            const Part& child = Parts()[static_cast<size_t>(j.child)];
            btRigidBody& a = *bodies_[first + static_cast<size_t>(j.child)];
            btRigidBody& b = *bodies_[first + static_cast<size_t>(child.parent)];
            const Quat frame = j.isHinge ? HingeFrame(j.axis) : ConeFrame(j.axis, j.swingAxis);
            const btTransform world(Bt(frame), Bt(origin + child.from));
            // The same world frame is expressed in both bodies, so the joint starts without error
            // in the T-pose. For the left knee that is 0.21 above the shin's centre and 0.225
            // below the thigh's.
            const btTransform frameA = a.getWorldTransform().inverse() * world;
            const btTransform frameB = b.getWorldTransform().inverse() * world;
            std::unique_ptr<btTypedConstraint> c;
            if (j.isHinge) {
                auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
                hinge->setLimit(glm::radians(j.a), glm::radians(j.b), 0.9f, kLimitBias);
                c = std::move(hinge);
            } else {
                auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
                // Bullet takes the two swings first and the twist last, the reverse of the plan:
                // the hips' 20, 60, 30 goes in as 30, 60, 20.
                cone->setLimit(glm::radians(j.c), glm::radians(j.b), glm::radians(j.a), kConeSoftness, kLimitBias);
                c = std::move(cone);
            }
            // The flag turns off collisions between the two joined bodies, whose capsules meet at
            // the joint and would push each other apart.
            world_.addConstraint(c.get(), true);
            constraints_.push_back(std::move(c));
        }
    }

    // Declared in order of dependence: the world is constructed from the four members above it and
    // has to be destroyed before them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<Rest> rests_;  // by body
    std::vector<uint8_t> islands_;
};

// ---- through the engine ------------------------------------------------------

class EngineScene {
public:
    EngineScene() {
        GameObject& ground = scene_.CreateObject("Ground");
        ground.transform().SetPosition({4, -0.5f, 2});
        ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
        for (int r = 0; r < kRagdolls; ++r) AddRagdoll(Origin(r));
        world_.SyncTransforms();  // built before the clock starts, as the plain world is
    }

    // Runs a whole engine frame, so the measured time includes the main loop as well as the
    // physics step.
    void Step() { loop_.Frame(kStep); }
    // Ragdolls every body of which is asleep.
    int SleepingRagdolls() {
        int ragdolls = 0;
        for (GameObject* r : scene_.roots()) {
            const auto parts = r->GetComponentsInChildren<Rigidbody>();
            // The ground is a root too, and all_of is true for an empty list, so without this it
            // would count as a sleeping ragdoll.
            if (parts.empty()) continue;
            ragdolls += std::all_of(parts.begin(), parts.end(), [](Rigidbody* rb) { return rb->IsSleeping(); }) ? 1 : 0;
        }
        return ragdolls;
    }
    int SleepingBodies() {
        int sleeping = 0;
        for (GameObject* r : scene_.roots()) {
            for (Rigidbody* rb : r->GetComponentsInChildren<Rigidbody>()) sleeping += rb->IsSleeping() ? 1 : 0;
        }
        return sleeping;
    }

private:
    void AddRagdoll(const Vec3& origin) {
        GameObject& root = scene_.CreateObject("Ragdoll");
        root.transform().SetPosition(origin);
        std::vector<GameObject*> bones;
        for (const Part& p : Parts()) {
            Transform* parent = p.parent < 0 ? &root.transform() : &bones[static_cast<size_t>(p.parent)]->transform();
            GameObject& bone = scene_.CreateObject(p.name, parent);
            // A world position, hence the ragdoll's origin plus the offset, even though the bone
            // hangs below its parent. It puts the bone's own origin at the joint.
            bone.transform().SetPosition(origin + p.from);
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            capsule.SetDirection(AxisOf(p));
            capsule.SetRadius(p.radius);
            capsule.SetHeight(glm::length(p.to - p.from));
            // The bone's origin is at one end of the capsule, so the centre lies half a length
            // along. The height above includes the round ends, unlike the span given to Bullet.
            capsule.SetCenter((p.to - p.from) * 0.5f);
            bone.AddComponent<Rigidbody>().SetMass(MassOf(p));
            bones.push_back(&bone);
        }
        for (const JointPlan& j : Joints()) {
            GameObject& child = *bones[static_cast<size_t>(j.child)];
            // The joint component sits on the child and connects to the parent's body, which
            // exists already because the bones were finished in the loop above.
            Rigidbody* parent = bones[static_cast<size_t>(Parts()[static_cast<size_t>(j.child)].parent)]
                                    ->GetComponent<Rigidbody>();
            if (j.isHinge) {
                auto& hinge = child.AddComponent<HingeJoint>();
                hinge.SetAxis(j.axis);
                hinge.SetLimits(true, j.a, j.b);
                hinge.SetConnectedBody(parent);
            } else {
                auto& cone = child.AddComponent<ConeTwistJoint>();
                cone.SetAxis(j.axis);
                cone.SetSwingAxis(j.swingAxis);
                cone.SetLimits(j.a, j.b, j.c);
                cone.SetConnectedBody(parent);
            }
        }
    }

    Scene scene_;
    PhysicsWorld& world_ = scene_.AddSubsystem<PhysicsWorld>();
    MainLoop loop_{scene_};
};

struct Timing {
    double fall = 0;  // processor seconds over the first kFallSteps
    double rest = 0;  // seconds over the others
    int sleeping = 0;  // bodies asleep at the end
    double total() const { return fall + rest; }
};

// Works for either scene, which needs only Step and SleepingBodies. Construction happens before
// the clock is read, so building the ragdolls is not timed.
template <class S>
Timing Run() {
    S scene;
    Timing t;
    double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) {
        // Closes the first span and starts the second from the same reading, so no time is lost or
        // counted twice between them.
        if (i == kFallSteps) {
            const double now = CpuSeconds();
            t.fall = now - start;
            start = now;
        }
        scene.Step();
    }
    t.rest = CpuSeconds() - start;
    t.sleeping = scene.SleepingBodies();
    return t;
}

// Seconds over all ragdolls to microseconds for one: 1.2 s for 3000 steps of 20 ragdolls is 20 us.
double PerRagdollStep(double seconds, int steps) { return seconds * 1e6 / (static_cast<double>(steps) * kRagdolls); }

void Print(const char* label, const Timing& t) {
    std::printf("%-7s %6.2f us per ragdoll per step (first %d steps %6.2f, then %6.2f), %7.1f ms, %d bodies asleep\n",
                label, PerRagdollStep(t.total(), kSteps), kFallSteps, PerRagdollStep(t.fall, kFallSteps),
                PerRagdollStep(t.rest, kSteps - kFallSteps), t.total() * 1e3, t.sleeping);
}

// Picks a whole run by its total, so the fall and rest figures printed side by side come from the
// same run.
Timing Faster(const Timing& a, const Timing& b) { return a.total() <= b.total() ? a : b; }

}  // namespace

int main() {
    Log::SetQuiet(true);
    PhysicsSettings::ResetToDefaults();
    // Alternating rounds, each side's best kept, so that a busy moment on the
    // machine does not decide the ratio.
    Timing raw = Run<RawScene>();
    Timing engine = Run<EngineScene>();
    for (int round = 1; round < 4; ++round) {
        raw = Faster(raw, Run<RawScene>());
        engine = Faster(engine, Run<EngineScene>());
    }
    std::printf("%d ragdolls, %d steps of %.2f s\n", kRagdolls, kSteps, kStep);
    Print("bullet", raw);
    Print("engine", engine);
    // A fresh scene, since the timed ones ran far past the settling time and are gone. It runs
    // after the measurements and doesn't enter the ratio.
    EngineScene dropped;
    for (int i = 0; i < kSettleSteps; ++i) dropped.Step();
    std::printf("ragdolls asleep after settling: %d of %d\n", dropped.SleepingRagdolls(), kRagdolls);
    // Above 1, the engine's layer costs more than plain Bullet: 1.25 would be a quarter more time
    // for the same steps.
    std::printf("ragdoll overhead ratio: %.2f\n", engine.total() / raw.total());
    return 0;
}

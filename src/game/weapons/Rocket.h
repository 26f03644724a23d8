#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AimMarker;
class MobParameter;
class TargetMarker;

// A homing rocket of the rocket whip. It is a mob of its own with one hit
// zone, so a whip can grip and pull it like any other; flying, it turns
// toward its target's grip point every physics step (harder the nearer it
// is) and moves straight on; when its mob dies it bursts into the blast
// effect. Its mob's events call Dead and RefreshRagdol.
class Rocket : public Component {
public:
    LF_COMPONENT(Rocket)

    Ref<GameObject> rocketGo;
    Ref<MobParameter> mobParameter;  // its typeDO is Rocket
    Ref<AimMarker> aimMarker;        // objectT is the flying body
    Ref<AimMarker> target;           // homed in on, or none
    Ref<TargetMarker> targetMarker;  // shows the target, or none
    float speedMove = 0;             // units per second
    float speedRotation = 0;         // homing gain
    float speedSize = 0;             // kept for content; nothing reads it
    float damage = 0;                // dealt through the mob on impact
    float stepTime = 0;              // kept for content; nothing reads it
    float currentStepTime = 0;       // kept for content; nothing reads it
    Ref<GameObject> explosionGo;     // the blast spawned on death
    std::vector<Ref<AimMarker>> targets;  // candidates of the last search
    int iterationFind = 0;
    Ref<AimMarker> findTarget;
    Ref<AimMarker> prevTarget;

    static constexpr float kViewDistance = 25;
    static constexpr float kTurnNear = 10;    // within this the turn grows
    static constexpr float kTurnMax = 5;      // the turn's factor at the target
    static constexpr int kMaxIterations = 24;
    // A rocket that meets nothing bursts in the air this long after its launch
    // rather than flying on for ever.
    static constexpr float kFlightSeconds = 6;

    float Size() const;
    void SetSize(float value);
    float TurnKof() const;

    void Initialize();
    void SetTarget(AimMarker* target, TargetMarker* targetMarker);
    void UpdateLayer();
    void UpdateDirection();
    AimMarker* FindTargetAll(float distanceView);
    bool isDublicate(const AimMarker& aimMarker) const;
    AimMarker* NearestTarget(const std::vector<Ref<AimMarker>>& targets) const;
    void Dead();
    void RefreshRagdol();

    void FixedUpdate() override;
    // A flying rocket that reaches the mob it homes in on bursts on it, be it
    // an enemy or anything else (a bullet, a barrel): homing in on a mob and
    // passing through it harmlessly would be no rocket at all.
    void OnCollisionEnter(const Collision& collision) override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Transform* Body() const;
    bool isFlying() const;
    void Fly(Transform& body, float dt);
    void CollectCandidates(float distanceView);

    float flightTime_ = 0;  // seconds flown since the last launch
};

}  // namespace lf

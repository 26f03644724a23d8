#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Template.h"
#include "game/weapons/Weapon.h"

namespace lf {

class Animator;
class MobParameter;

// The base whip. A strike swings the lash toward a point or a hit zone; the
// strike animation marks the strike aimed, calls SetTarget at the frame the
// lash arrives (a single strike hits and ends, a drag grips), holds the
// pose while a drag lasts, and clears the aim once the lash is back. Every
// physics step the whip turns and reaches toward its target and pulls a
// gripped part after the finger; a wide enough drag tears off armour.
class Whip : public Weapon {
public:
    LF_COMPONENT(Whip)

    // The reach measured from the lash's first bone: Length() is 0 this far
    // from the target and 1 at kReachMin + kReachSpan.
    static constexpr float kReachMin = 1.403825f;
    static constexpr float kReachSpan = 8.51118f;

    Ref<Transform> whipT;  // the whip's root; turned and moved every physics step
    Ref<Animator> whipAnim;
    Ref<Transform> whipStartDirT;  // its rotation is the rest orientation
    float rotationSpeed = 0;
    Quat aimDirection{1, 0, 0, 0};
    Vec3 velocity{0, 0, 0};  // drag direction fed to the animator
    float targetVelocity = 0;
    float targetSpeed = 0;
    float targetKofMin = 0;
    float targetKofMax = 0;
    float whipMoveSpeed = 0;
    Ref<Transform> forearmT;
    Ref<Transform> whipPositionT;  // rest position of the root
    Vec3 nextWhipPosition{0, 0, 0};
    int damage = 0;
    Vec3 damageDirection{0, 0, 0};
    Asset<Template> effectHit0Go;  // an ordinary hit
    Asset<Template> effectHit1Go;  // a killing hit on a slow-motion zone
    Ref<Transform> whipBone0T;
    bool isTarget = false;  // the strike aims at something the ray hit
    bool isEndAttack = false;
    Vec3 offsethitPoint{0, 0, 0};
    bool isSetTarget = false;  // this strike's contact has happened
    Ref<GameObject> currentEffectHitGo;
    bool isTakeOffArmor = false;
    bool isTakeOffDOObject = false;
    Vec3 offsetTargetPosition{0, 0, 0};
    Ref<Transform> endWhipT;
    Ref<Transform> pointT;  // marks the target point
    bool isLive = false;    // the physics-step routine runs

    float targetKof() const override;
    float Length() const override;
    void Active() override;
    void StartAttack(const Vec3& targetPosition, bool isTarget) override;
    void StartAttack(AimMarker& targetAimMarker, const Vec3& hitPoint) override;
    void EndAttack() override;
    // The moment of contact, called by the strike animation.
    virtual void SetTarget();
    void TakeOffArmor();
    void TakeOffDOObject();

    float angleTarget() const { return angleTarget_; }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

protected:
    // A struck switch (trap, coin) is pressed and the strike ends.
    void PressSwitch();
    // The moments the elemental kinds add to, each a no-op here.
    // A strike at a hit zone has just marked the zone's mob as aimed at.
    virtual void OnStrikeAtZone(MobParameter& mob) { (void)mob; }
    // A drag has just gripped an enemy or object (after isLock, before the
    // armour and carried-object flags are set).
    virtual void OnGrip(AimMarker& zone, MobParameter& mob) {
        (void)zone;
        (void)mob;
    }
    // A hit is about to deal its damage.
    virtual void OnHitBeforeDamage(MobParameter& mob) { (void)mob; }
    // A hit has dealt its damage.
    virtual void OnHitAfterDamage(AimMarker& zone, MobParameter& mob) {
        (void)zone;
        (void)mob;
    }
    // Every physics step of a drag, before the armour test.
    virtual void OnPullBeforeTakeOff() {}
    // The damage branch of contact; a kind may replace it whole.
    virtual void Hit();
    // Whether contact plays the impact sound before it reaches a hit zone's hit.
    virtual bool isContactSound() const { return true; }
    // The armour and carried-object tests run at the start of each physics
    // step, on the previous step's drag angle, whenever a zone is held.
    virtual bool isTakeOffFirst() const { return false; }
    // What the turn writes to the animator's "Length".
    virtual float LengthParameter() const { return Length(); }
    // The animator's speed for the step, from the slow-motion pace `s`.
    virtual float AnimatorSpeed(float s) const { return s; }
    // The end of each physics step of the whip's routine.
    virtual void OnStepEnd() {}
    // Every physics step of a drag on a held zone: the grip follows the finger.
    virtual void Pull(float dt);
    // The kinds' own fields, in the places they take in the field list.
    virtual void VisitEffectFields(FieldVisitor& v) { (void)v; }
    virtual void VisitStateFields(FieldVisitor& v) { (void)v; }

    // The rest of a hit once its damage is dealt: a kill through a
    // slow-motion zone is a headshot, anything else a light pulse and the
    // ordinary effect; then the release.
    void FinishHit(Ref<AimMarker> zone, MobParameter* mob, bool wasAlive);
    void Headshot(AimMarker& zone);
    // Where a hit pushes: from the whip's root to the pull target, lifted.
    Vec3 HitDirection(float liftShare = 1) const;
    // One strike's damage with the worn gem's share added: every kind's
    // ordinary hit takes it, so a gem strengthens whichever whip is held.
    float StrikeDamage() const;
    bool isZoneThere(const Ref<AimMarker>& zone) const;
    void SpawnEffect(const Asset<Template>& effect, const AimMarker* zone);
    // The grip moves to another zone, which is shown, held and pulled.
    void HoldZone(AimMarker& zone);
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    // The root turns toward the target (or its rest) and moves to the
    // forearm's reach (or its rest), at real-time pace `s`.
    void Turn(float dt, float s);
    void Reach(float dt, float s);

    float angleTarget_ = 0;  // degrees between the whip's forward and the gripped part

private:
    Routine Live();
    void StepLive(float dt, float s);
    void CheckTakeOff();
    void BeginSwing();
    void Grip();
    void SpawnEffectAt(const Asset<Template>& effect, const Vec3& position);
};

}  // namespace lf

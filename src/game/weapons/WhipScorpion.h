#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Routine.h"
#include "game/weapons/Whip.h"

namespace lf {

class AudioSource;
class CurvedChain;

// A chain with a sting instead of a lash, and no animator: shooting the chain
// out, reeling a caught body in and retracting are routines that move the
// chain's end (the sting) and middle, and `chain` draws the links between
// them. A tap stings like the base whip's strike. A hold shoots the chain,
// stings an enemy with twice its remaining life, tears off its armour and
// carried objects at once, reels the body in to just in front of the player
// and lets the finger drag it; the release throws it. The scorpion drives
// IsAim and IsDrag itself. The lash's animator, bones and drag direction of
// the base whip stay empty here.
class WhipScorpion : public Whip {
public:
    LF_COMPONENT(WhipScorpion)

    Ref<Transform> endChainT;    // the sting; local to whipT
    Ref<Transform> midleChainT;  // the chain's middle control point; local to whipT
    Ref<CurvedChain> chain;
    Ref<AudioSource> kickAs;  // the sting and the throw
    Asset<AudioClip> endKickAc;
    float timeAnimKof = 0;  // seconds of reeling per unit of Length()
    bool isStartAttackAnim = false;
    bool isSetDrag = false;  // the reeling may go on; a release clears it
    bool isDragAnim = false;
    float forceKof = 0;  // strength of the throw
    bool isEndAttackAnim = false;

    // A tenth of the distance from the root to the target.
    float Length() const override;
    void Active() override;
    void StartAttack(const Vec3& targetPosition, bool isTarget) override;
    void StartAttack(AimMarker& targetAimMarker, const Vec3& hitPoint) override;
    void EndAttack() override;
    // Contact, one physics step after the shot.
    void SetTarget() override;

protected:
    // The chain draws the grip itself: the zones' rings stay as they are.
    bool isRingShown() const override { return false; }
    // The held body follows the finger, the sting on it.
    void Pull(float dt) override;
    // The chain's links follow its end and middle.
    void OnStepEnd() override;
    void VisitEffectFields(FieldVisitor& v) override;
    void VisitStateFields(FieldVisitor& v) override;

private:
    Routine SetStartAttackAnim();
    Routine SetDragAnim();
    Routine SetEndAttackAnim(bool isForce);
    // Contact of a hold on an enemy or an object: the sting.
    void Sting(AimMarker& zone, MobParameter& mob);
    // The reel carries the held body with the sting.
    void Carry();
    void SetChainEnd(const Vec3& localPosition);
    void SetChainMiddle(float localZ);
    void SetStingForward(const Vec3& forward);
    Vec3 RootPosition() const;
};

}  // namespace lf

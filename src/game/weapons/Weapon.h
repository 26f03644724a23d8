#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "game/weapons/TypeAttack.h"
#include "game/weapons/TypeWeapon.h"

namespace lf {

class AimMarker;
class AudioSource;
class MobParameter;
class Parameter;

// The weapon the player holds: its identity in the collection, its kind,
// the strike mode the input layer sets and the strike state the game flow
// waits on. Every kind of whip derives from it and carries out the strike.
class Weapon : public Component {
public:
    Ref<Parameter> parameter;   // the weapon's identity in the collection
    Ref<GameObject> weaponGo;   // the object SetWeapon of Player copies
    Ref<Transform> weaponT;
    Ref<Transform> weaponHandT;  // where the right hand grips; the centre of a drag
    TypeWeapon typeWeapon = TypeWeapon::Base;
    TypeAttack typeAttack = TypeAttack::Attack;
    Ref<AudioSource> whipAs;
    Asset<AudioClip> whoostAc;
    Asset<AudioClip> kickAc;
    Asset<AudioClip> dragAc;
    Ref<AimMarker> targetAimMarker;  // the hit zone of the strike, or none
    bool isLock = false;             // the target may not be pulled
    bool _isAim = false;             // a strike is in progress
    bool _isDrag = false;            // the whip is in its hold pose
    Vec3 _nextTargetPosition{0, 0, 0};
    Vec3 currentTargetPosition{0, 0, 0};  // where a gripped part is pulled; follows the next target

    // Drag sensitivity at the present reach.
    virtual float targetKof() const = 0;
    // The reach toward the next target: 0 at the shortest lash, 1 at the longest.
    virtual float Length() const = 0;
    // Called once when the weapon is equipped.
    virtual void Active() = 0;
    // A strike at a world point with no hit zone; `isTarget` when the ray hit something.
    virtual void StartAttack(const Vec3& targetPosition, bool isTarget) = 0;
    // A strike at a hit zone, which the ray met at `hitPoint`.
    virtual void StartAttack(AimMarker& targetAimMarker, const Vec3& hitPoint) = 0;
    virtual void EndAttack() = 0;

    bool IsAim() const { return _isAim; }
    // Releasing the aim asks the game flow for a section check a second later:
    // a cleared section waits for the strike to end.
    void SetIsAim(bool isAim);
    bool IsDrag() const { return _isDrag; }
    void SetIsDrag(bool isDrag) { _isDrag = isDrag; }
    Vec3 NextTargetPosition() const { return _nextTargetPosition; }
    void SetNextTargetPosition(const Vec3& position) { _nextTargetPosition = position; }

    // Lets go of the hit zone the strike holds, if any: the mob is no longer
    // aimed at, dragged or in a requested ragdoll, its part turns freely again
    // and the view looks at its body. A shield the strike met may move again.
    void ReleaseTarget();
    // Lets go of whatever the strike holds whether or not its contact came:
    // used when the weapon is put away mid-strike, so no mob stays held by a
    // weapon that no longer exists.
    void ReleaseForGood();

protected:
    // Moments of the release the whip kinds add to: the ring has just been
    // hidden (the mob is still marked as held), and the mob has just been let
    // go (no longer aimed at nor dragged).
    virtual void OnReleaseRingHidden(MobParameter& mob) { (void)mob; }
    virtual void OnReleaseLetGo(MobParameter& mob) { (void)mob; }
    // Whether the weapon shows the ring on the zone it holds and hides it
    // when it lets go or the grip moves; a kind drawing its own grip leaves
    // rings alone.
    virtual bool isRingShown() const { return true; }

public:

    // The name that keys the weapon in the collection; empty without one.
    std::string Name() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

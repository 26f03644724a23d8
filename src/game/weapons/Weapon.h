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
class Parameter;

// The weapon the player holds. The strike itself (swing, contact, grip,
// drag) belongs to the whip kinds; here are the identity, the kind and the
// aim flag the game flow waits on.
class Weapon : public Component {
public:
    LF_COMPONENT(Weapon)

    Ref<Parameter> parameter;   // the weapon's identity in the collection
    Ref<GameObject> weaponGo;   // the object SetWeapon of Player copies
    Ref<Transform> weaponT;
    Ref<Transform> weaponHandT;  // where the right hand grips
    TypeWeapon typeWeapon = TypeWeapon::Base;
    TypeAttack typeAttack = TypeAttack::Attack;
    Ref<AudioSource> whipAs;
    Asset<AudioClip> whoostAc;
    Asset<AudioClip> kickAc;
    Asset<AudioClip> dragAc;
    Ref<AimMarker> targetAimMarker;
    bool isLock = false;
    bool _isAim = false;  // a strike is in progress
    bool _isDrag = false;
    Vec3 _nextTargetPosition{0, 0, 0};
    Vec3 currentTargetPosition{0, 0, 0};

    bool IsAim() const { return _isAim; }
    // Releasing the aim asks the game flow for a section check a second later:
    // a cleared section waits for the strike to end.
    void SetIsAim(bool isAim);
    bool IsDrag() const { return _isDrag; }
    void SetIsDrag(bool isDrag) { _isDrag = isDrag; }

    // The name that keys the weapon in the collection; empty without one.
    std::string Name() const;

    // Called once when the weapon is equipped.
    virtual void Active();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

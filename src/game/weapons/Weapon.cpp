/*
 * Holds the strike state that weapons share and undoes a strike's hold on a mob. ReleaseTarget
 * restores the mob and the player's aim but leaves the weapon's own fields alone; ReleaseForGood
 * calls it and then clears those as well. Derived kinds join in through two hooks called during
 * the release.
 */
#include "game/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/EnumField.h"
#include "game/flow/GameLogic.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/Parameter.h"
#include "game/player/Player.h"

namespace lf {

void Weapon::SetIsAim(bool isAim) {
    _isAim = isAim;
    // Only a release asks for the check; starting an aim just sets the flag.
    if (isAim || !GameLogic::ins) return;
    GameLogic::ins->CheckDoneTask(1);
}

void Weapon::ReleaseTarget() {
    AimMarker* zone = targetAimMarker.get();
    MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
    // Switch mobs skip the whole release, including the hooks and the clearing of the player's
    // aim.
    if (mob && mob->typeMob != TypeMarker::Switch) {
        if (zone->objectRb) zone->objectRb->SetFreezeRotation(false);
        mob->SetRagdoll(false);
        if (isRingShown() && zone->whipCircleGo) zone->whipCircleGo->SetActive(false);
        // This hook must run before isAim and the drag are cleared, since overrides may count on
        // the mob still being marked as held.
        OnReleaseRingHidden(*mob);
        mob->camTargetT = mob->bodyT;
        mob->isAim = false;
        mob->SetDrag(false);
        OnReleaseLetGo(*mob);
        Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
        if (player && player->aimMobParameter) {
            // The shield is told to move before the reference to it is dropped.
            if (player->aimMobParameter->IsShield()) player->aimMobParameter->onMove.Invoke(true);
            player->aimMobParameter = nullptr;
        }
    }
}

void Weapon::ReleaseForGood() {
    ReleaseTarget();
    targetAimMarker = nullptr;
    isLock = false;
    _isDrag = false;
    // The guard avoids asking for a section check when no strike was in progress.
    if (_isAim) SetIsAim(false);
}

std::string Weapon::Name() const { return parameter ? parameter->name : std::string(); }

void Weapon::VisitFields(FieldVisitor& v) {
    v("parameter", parameter);
    v("weaponGo", weaponGo);
    v("weaponT", weaponT);
    v("weaponHandT", weaponHandT);
    VisitEnum(v, "typeWeapon", typeWeapon, TypeWeapon::Rocket);
    VisitEnum(v, "typeAttack", typeAttack, TypeAttack::Drag);
    v("whipAs", whipAs);
    v("whoostAc", whoostAc);
    v("kickAc", kickAc);
    v("dragAc", dragAc);
    v("targetAimMarker", targetAimMarker);
    v("isLock", isLock);
    v("_isAim", _isAim);
    v("_isDrag", _isDrag);
    v("_nextTargetPosition", _nextTargetPosition);
    v("currentTargetPosition", currentTargetPosition);
}

void Weapon::VisitOperations(OperationVisitor& v) {
    // These operation names match the getters, but they are bound to the setters.
    v("IsAim", this, &Weapon::SetIsAim);
    v("IsDrag", this, &Weapon::SetIsDrag);
}

}  // namespace lf

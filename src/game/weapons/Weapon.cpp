#include "game/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/flow/EnumField.h"
#include "game/flow/GameLogic.h"
#include "game/mobs/AimMarker.h"
#include "game/persistence/Parameter.h"

namespace lf {

void Weapon::SetIsAim(bool isAim) {
    _isAim = isAim;
    if (isAim || !GameLogic::ins) return;
    GameLogic::ins->CheckDoneTask(1);
}

std::string Weapon::Name() const { return parameter ? parameter->name : std::string(); }

void Weapon::Active() { Log::Info("weapon equipped: {}", gameObject().name); }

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
    v("IsAim", this, &Weapon::SetIsAim);
    v("IsDrag", this, &Weapon::SetIsDrag);
}

}  // namespace lf

/*
 * Picks a random weapon from the manager's list of locked ones, puts a copy of its model in the
 * chest and then lets the base unit open. The name is stored before CurrencyUnit::Active, so it is
 * in place when the opening starts. With nothing to pick the chest still opens, without a new
 * model.
 */
#include "game/collection/ChestWeapon.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/weapons/Weapon.h"

namespace lf {

void ChestWeapon::GetLockWeapon() {
    lockWeapon.clear();
    GameLogic* logic = GameLogic::ins.get();
    if (logic && logic->weaponManager) lockWeapon = logic->weaponManager->GetLockWeaponList();
    // Active dereferences whichever entry it draws, so empty references must go first.
    std::erase_if(lockWeapon, [](const Ref<Weapon>& w) { return !w; });
}

void ChestWeapon::Active() {
    GetLockWeapon();
    if (!lockWeapon.empty()) {
        ShowWeapon(*lockWeapon[static_cast<size_t>(Random::Range(0, static_cast<int>(lockWeapon.size())))]);
    }
    CurrencyUnit::Active();
    Log::Info("weapon chest opens on '{}'", weaponName);
}

void ChestWeapon::ShowWeapon(Weapon& chosen) {
    // Copies weaponGo where the weapon has one, otherwise the weapon's own object.
    GameObject& source = chosen.weaponGo ? *chosen.weaponGo : chosen.gameObject();
    GameObject& shown = Instantiate(source, weaponParent.get());
    weapon = shown.GetComponentInChildren<Weapon>(true);
    weaponName = chosen.Name();
    SetStringValue(weaponName);
    shown.transform().SetLocalPosition(Vec3(0));
    shown.SetActive(true);
}

void ChestWeapon::VisitFields(FieldVisitor& v) {
    CurrencyUnit::VisitFields(v);
    v("weaponParent", weaponParent);
    v("weapon", weapon);
    v("weaponName", weaponName);
    v("lockWeapon", lockWeapon);
}

void ChestWeapon::VisitOperations(OperationVisitor& v) {
    CurrencyUnit::VisitOperations(v);
    v("GetLockWeapon", this, &ChestWeapon::GetLockWeapon);
}

}  // namespace lf

/*
 * Shows the chest's weapon and hands out either the weapon or money. The unit's string value names
 * the weapon, and both the icon and the grant look it up through the weapon manager. Money goes
 * through the HUD's animation, while the weapon path schedules Action itself to continue the won
 * level.
 */
#include "game/collection/ChestWeaponUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
WeaponManager* Manager() { return GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr; }
}  // namespace

void ChestWeaponUI::Active() {
    WeaponManager* manager = Manager();
    const Weapon* weapon = manager ? manager->GetWeapon(StringValue()) : nullptr;
    // A weapon without a drawn icon leaves the panel's own picture.
    if (iconWeapon && weapon && weapon->parameter && weapon->parameter->icon) iconWeapon->SetSprite(weapon->parameter->icon);
    if (currencyTextUI) currencyTextUI->SetText(std::to_string(addMoney));
    CurrencyUnitUI::Active();
}

void ChestWeaponUI::GetCurrency(bool isRv) {
    if (!isRv) {
        if (UiManager::ins) UiManager::ins->AddMoneyAnim(addMoney);
        return;
    }
    GrantWeapon();
    // Scheduled even when GrantWeapon finds no weapon, so the player still moves on after half a
    // second.
    Invoke<&ChestWeaponUI::Action>(kActionDelay);
}

void ChestWeaponUI::GrantWeapon() {
    WeaponManager* manager = Manager();
    Weapon* weapon = manager ? manager->GetWeapon(StringValue()) : nullptr;
    if (!weapon || !weapon->parameter) {
        Log::Warn("weapon chest: no weapon named '{}' to grant", StringValue());
        return;
    }
    Parameter& record = *weapon->parameter;
    // Raises progress to the maximum but never lowers it: 40 of 100 becomes 100, and 120 stays
    // 120. Done before SelectWeapon, so the weapon is already owned when it is equipped.
    record.progress = std::max(record.progress, record.maxProgress);
    manager->SelectWeapon(StringValue());
    Haptics::Success();
}

void ChestWeaponUI::Action() { ContinueWonLevel(); }

void ChestWeaponUI::VisitFields(FieldVisitor& v) {
    CurrencyUnitUI::VisitFields(v);
    v("addMoney", addMoney);
    v("iconWeapon", iconWeapon);
}

void ChestWeaponUI::VisitOperations(OperationVisitor& v) {
    CurrencyUnitUI::VisitOperations(v);
    v("Action", this, &ChestWeaponUI::Action);
}

}  // namespace lf

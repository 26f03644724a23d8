#include "game/collection/WeaponManager.h"

#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

void WeaponManager::SetIsActive(bool isActive) {
    if (buttonShopGo) buttonShopGo->SetActive(isActive);
}

void WeaponManager::Initialize() {
    ActiveAlert();
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (player && startWeapon && !player->gameWeapon) player->SetWeapon(*startWeapon);
}

Weapon* WeaponManager::GetWeapon(const std::string& name) const {
    (void)name;
    return nullptr;
}

std::vector<Ref<Weapon>> WeaponManager::GetLockWeaponList() const { return {}; }

void WeaponManager::ActiveAlert() {
    // With no group there is nothing to buy.
    if (alertGo) alertGo->SetActive(false);
}

void WeaponManager::ActiveUnlockPanel(bool isActive) {
    currentUnlockGroupId = GetUnlockGroupId();
    if (currentUnlockGroupId != -1 || !isActive) return;
    // No group to fill: the world map screen is not part of the game yet,
    // so the next level follows at once.
    if (UiManager::ins) UiManager::ins->Transition1Play();
}

void WeaponManager::VisitFields(FieldVisitor& v) {
    v("wmPanelGo", wmPanelGo);
    v("alertGo", alertGo);
    v("buttonShopGo", buttonShopGo);
    v("currentUnlockGroupId", currentUnlockGroupId);
    v("unlockKof", unlockKof);
    v("startWeapon", startWeapon);
}

void WeaponManager::VisitOperations(OperationVisitor& v) {
    v("IsActive", this, &WeaponManager::SetIsActive);
    v("ActiveUnlockPanel", this, &WeaponManager::ActiveUnlockPanel);
}

}  // namespace lf

#include "game/collection/ArmsManager.h"

#include "game/collection/Arms.h"
#include "game/flow/GameLogic.h"
#include "game/player/Player.h"

namespace lf {

void ArmsManager::SetIsActive(bool isActive) {
    if (buttonShopGo) buttonShopGo->SetActive(isActive);
}

void ArmsManager::Initialize() {
    ActiveAlert();
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (player && startArms && !player->gameArms) player->SetArms(*startArms);
}

void ArmsManager::ActiveAlert() {
    if (alertGo) alertGo->SetActive(false);
}

void ArmsManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("alertGo", alertGo);
    v("buttonShopGo", buttonShopGo);
    v("startArms", startArms);
}

void ArmsManager::VisitOperations(OperationVisitor& v) { v("IsActive", this, &ArmsManager::SetIsActive); }

}  // namespace lf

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
    if (!player || !startArms || player->gameArms) return;
    // A scene built without the binding still dresses the player.
    if (onSelectArms.listenerCount() == 0) return player->SetArms(*startArms);
    onSelectArms.Invoke(startArms.get());
}

void ArmsManager::ActiveAlert() {
    if (alertGo) alertGo->SetActive(false);
}

void ArmsManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("alertGo", alertGo);
    v("buttonShopGo", buttonShopGo);
    v("startArms", startArms);
    v("onSelectArms", onSelectArms);
}

void ArmsManager::VisitOperations(OperationVisitor& v) { v("IsActive", this, &ArmsManager::SetIsActive); }

}  // namespace lf

#include "game/collection/ArmsManager.h"

namespace lf {

void ArmsManager::SetIsActive(bool isActive) {
    if (buttonShopGo) buttonShopGo->SetActive(isActive);
}

void ArmsManager::Initialize() { ActiveAlert(); }

void ArmsManager::ActiveAlert() {
    if (alertGo) alertGo->SetActive(false);
}

void ArmsManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("alertGo", alertGo);
    v("buttonShopGo", buttonShopGo);
}

void ArmsManager::VisitOperations(OperationVisitor& v) { v("IsActive", this, &ArmsManager::SetIsActive); }

}  // namespace lf

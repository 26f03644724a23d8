#include "game/collection/MissionManager.h"

namespace lf {

void MissionManager::SetIsActive(bool isActive) {
    if (buttonMissionGo) buttonMissionGo->SetActive(isActive);
}

void MissionManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("buttonMissionGo", buttonMissionGo);
}

void MissionManager::VisitOperations(OperationVisitor& v) { v("IsActive", this, &MissionManager::SetIsActive); }

}  // namespace lf

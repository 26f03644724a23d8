#include "game/collection/OpenChestManager.h"

#include "engine/anim/Animator.h"

namespace lf {

void OpenChestManager::Deactive() {
    if (panelAnim) panelAnim->SetBool("isActive", false);
}

void OpenChestManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("panelAnim", panelAnim);
    v("isMoneyState", isMoneyState);
}

void OpenChestManager::VisitOperations(OperationVisitor& v) { v("Deactive", this, &OpenChestManager::Deactive); }

}  // namespace lf

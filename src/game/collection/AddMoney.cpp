/*
 * Sends a money grant to UiManager, multiplied by XRv for a video with saturating arithmetic;
 * without a UiManager instance nothing is granted.
 */
#include "game/collection/AddMoney.h"

#include "engine/core/Saturating.h"
#include "game/flow/UiManager.h"

namespace lf {

void AddMoney::GetCurrency(bool isRv) {
    if (!UiManager::ins) return;
    UiManager::ins->AddMoneyAnim(isRv ? Saturating::Mul(addMoney, XRv) : addMoney);
}

void AddMoney::VisitFields(FieldVisitor& v) {
    v("addMoney", addMoney);
    v("XRv", XRv);
}

void AddMoney::VisitOperations(OperationVisitor& v) { v("GetCurrency", this, &AddMoney::GetCurrency); }

}  // namespace lf

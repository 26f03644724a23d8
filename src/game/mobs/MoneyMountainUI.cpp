/*
 * Works out the pile's amount in one place, Amount(), so the figure shown and the money granted
 * follow the same bonus rule.
 */
#include "game/mobs/MoneyMountainUI.h"

#include "engine/core/Saturating.h"
#include "engine/ui/Text.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"

namespace lf {

int MoneyMountainUI::Amount() const {
    const bool isBonus = GameLogic::ins && GameLogic::ins->isExclusiveLevel();
    return isBonus ? Saturating::Mul(addMoney, kBonusLevelFactor) : addMoney;
}

void MoneyMountainUI::Active() {
    if (currencyTextUI) currencyTextUI->SetText(std::to_string(Amount()));
    CurrencyUnitUI::Active();
}

void MoneyMountainUI::GetCurrency(bool isRv) {
    if (!UiManager::ins) return;
    // With addMoney 50 and XRv 3, a bonus level grants 500, or 1500 for the video.
    UiManager::ins->AddMoneyAnim(isRv ? Saturating::Mul(Amount(), XRv) : Amount());
}

void MoneyMountainUI::VisitFields(FieldVisitor& v) {
    CurrencyUnitUI::VisitFields(v);
    v("addMoney", addMoney);
    v("XRv", XRv);
}

}  // namespace lf

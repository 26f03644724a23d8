#pragma once
#include "game/collection/CurrencyUnitUI.h"

namespace lf {

// The money pile's panel: shows and grants `addMoney`, `XRv` times as much
// for the video, and ten times either in a bonus level.
class MoneyMountainUI : public CurrencyUnitUI {
public:
    LF_COMPONENT(MoneyMountainUI)

    int addMoney = 0;
    int XRv = 1;

    static constexpr int kBonusLevelFactor = 10;

    void Active() override;
    void GetCurrency(bool isRv) override;
    // What the plain button grants here.
    int Amount() const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

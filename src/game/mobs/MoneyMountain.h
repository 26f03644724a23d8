#pragma once
#include "game/collection/CurrencyUnit.h"

namespace lf {

// The money pile at a level's finish: a heap of coins that bursts open after
// the win. Its panel (MoneyMountainUI) holds the amount.
class MoneyMountain : public CurrencyUnit {
public:
    LF_COMPONENT(MoneyMountain)

    void Initialize(const Vec3& position, const Vec3& direction) override;
    void Active() override;
};

}  // namespace lf

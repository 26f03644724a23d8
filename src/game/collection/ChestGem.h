#pragma once
#include "game/collection/CurrencyUnit.h"

namespace lf {

// The gem chest: opens like any treasure; its panel is the base one, and
// the gem it holds is granted through the scene's bindings of the unit.
class ChestGem : public CurrencyUnit {
public:
    LF_COMPONENT(ChestGem)

    void Initialize(const Vec3& position, const Vec3& direction) override;
    void Active() override;
};

}  // namespace lf

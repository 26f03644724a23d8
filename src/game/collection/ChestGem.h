#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/collection/CurrencyUnit.h"

namespace lf {

// The gem chest: opens like any treasure; its panel is the base one, and
// the gem it holds is granted through the scene's bindings of the unit.
// The stone rising from it takes the colour of the gem its piece is for
// (`gemColors`, one per gem in the gem panel's order), so the chest and
// the panel show the same gem.
class ChestGem : public CurrencyUnit {
public:
    LF_COMPONENT(ChestGem)

    std::vector<Vec4> gemColors;

    void Initialize(const Vec3& position, const Vec3& direction) override;
    void Active() override;

    void VisitFields(FieldVisitor& v) override;

private:
    void PaintNextGem();
};

}  // namespace lf

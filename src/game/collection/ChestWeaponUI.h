#pragma once
#include "game/collection/CurrencyUnitUI.h"

namespace lf {

class Image;

// The weapon chest's panel: the weapon's icon and the money offered
// instead. The video makes the weapon owned and equips it; the plain
// button takes the money.
class ChestWeaponUI : public CurrencyUnitUI {
public:
    LF_COMPONENT(ChestWeaponUI)

    int addMoney = 0;
    Ref<Image> iconWeapon;

    static constexpr float kActionDelay = 0.5f;

    void Active() override;
    void GetCurrency(bool isRv) override;
    // After the weapon is in hand: what a fly-in's end would do.
    void Action();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void GrantWeapon();
};

}  // namespace lf

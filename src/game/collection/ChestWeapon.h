#pragma once
#include <string>
#include <vector>

#include "game/collection/CurrencyUnit.h"

namespace lf {

class Weapon;

// The weapon chest: opens on a weapon the player does not own yet, drawn
// from the owned groups, and shows its model rising out of the chest. Its
// panel offers the weapon for a video, or money without one.
class ChestWeapon : public CurrencyUnit {
public:
    LF_COMPONENT(ChestWeapon)

    Ref<Transform> weaponParent;
    Ref<Weapon> weapon;  // the model shown in the chest
    std::string weaponName;
    std::vector<Ref<Weapon>> lockWeapon;

    void Active() override;
    void GetLockWeapon();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void ShowWeapon(Weapon& chosen);
};

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Weapon;

// The weapon collection. Its groups, draws and unlock panel arrive with the
// collection screens; until then the collection holds no group, so no
// weapon is found, none is locked, and the unlock panel has nothing to fill
// and passes straight on to the transition to the next level.
class WeaponManager : public Component {
public:
    LF_COMPONENT(WeaponManager)

    Ref<GameObject> wmPanelGo;
    Ref<GameObject> alertGo;      // badge: something can be bought
    Ref<GameObject> buttonShopGo;  // the shop button of the menu
    int currentUnlockGroupId = -1;
    int unlockKof = 10;
    // Equipped at start while no group selects a weapon, so that a level is
    // never played bare-handed.
    Ref<Weapon> startWeapon;

    // Shows or hides the shop button (menus on, play off).
    void SetIsActive(bool isActive);
    void Initialize();
    // The weapon whose collection name is `name`; none when no group holds it.
    Weapon* GetWeapon(const std::string& name) const;
    // Weapons not owned inside owned groups.
    std::vector<Ref<Weapon>> GetLockWeaponList() const;
    void ActiveAlert();
    void ActiveUnlockPanel(bool isActive);
    int GetUnlockGroupId() const { return -1; }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

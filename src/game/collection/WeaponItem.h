#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/ItemView.h"

namespace lf {

class Parameter;
class Weapon;

// One weapon of a group in the shop. The record is the weapon template's
// own Parameter, so the equipped copy and the shop agree on its name.
class WeaponItem : public ItemView {
public:
    LF_COMPONENT(WeaponItem)

    int id = 0;  // the item's id inside its group
    Ref<Weapon> weapon;

    Parameter* parameter() const;
    bool isOwned() const;
    bool isSelect() const;
    void SetSelect(bool isSelect) const;
    void MakeOwned() const;

    void UpdateInfo();
    // The card was tapped: the shop equips this weapon if it is owned.
    void Click();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

#pragma once
#include <string>

#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/Arms.h"
#include "game/collection/ItemView.h"
#include "game/collection/TypeItem.h"
#include "game/weapons/Weapon.h"

namespace lf {

class Parameter;

// One item of a generic collection, standing for a weapon or a hand skin.
// Its record is the template's own Parameter, bound by Initialize, so the
// worn copy and the screen agree on its name. Selecting it tells its hook,
// which content binds to what wears or carries it.
class Item : public ItemView {
public:
    LF_COMPONENT(Item)

    TypeItem typeItem = TypeItem::Arms;
    Ref<Parameter> parameter;
    Ref<Weapon> weapon;
    Ref<Arms> arms;
    EventHook<Weapon*> onSelectWeapon;
    EventHook<Arms*> onSelectArms;

    // Binds `parameter` to the record of the weapon or the skin.
    void Initialize();
    std::string Name() const;
    bool isUnlock() const;
    bool isSelect() const;
    Weapon* GetWeapon() const { return weapon.get(); }
    Arms* GetArms() const { return arms.get(); }

    void Select();
    void UnSelect();
    void Unlock(int value);
    void MakeOwned();
    void UpdateInfo();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

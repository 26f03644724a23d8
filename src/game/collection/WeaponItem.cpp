/*
 * Backs a weapon's shop card with the weapon's own Parameter: ownership and selection are read
 * from that record and written to it, so the card holds no second copy. A missing weapon or record
 * reads as neither owned nor selected, and writes to it are dropped.
 */
#include "game/collection/WeaponItem.h"

#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/persistence/Parameter.h"
#include "game/weapons/Weapon.h"

namespace lf {

Parameter* WeaponItem::parameter() const { return weapon ? weapon->parameter.get() : nullptr; }

bool WeaponItem::isOwned() const {
    const Parameter* p = parameter();
    return p && p->isUnlock();
}

bool WeaponItem::isSelect() const {
    const Parameter* p = parameter();
    return p && p->isSelect;
}

void WeaponItem::SetSelect(bool isSelect) const {
    if (Parameter* p = parameter()) p->isSelect = isSelect;
}

void WeaponItem::MakeOwned() const {
    if (Parameter* p = parameter()) p->progress = p->maxProgress;
}

void WeaponItem::UpdateInfo() { ShowItem(parameter(), isOwned(), isSelect()); }

// The manager looks the id up in the selected group, since ids are unique only inside one.
void WeaponItem::Click() {
    // A locked card answers with the refusal the manager gives.
    if (WeaponManager* manager = GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr) manager->SelectWeapon(id);
}

void WeaponItem::VisitOperations(OperationVisitor& v) { v("Click", this, &WeaponItem::Click); }

void WeaponItem::VisitFields(FieldVisitor& v) {
    v("id", id);
    v("weapon", weapon);
    VisitView(v);
}

}  // namespace lf

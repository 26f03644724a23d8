#include "game/collection/WeaponItem.h"

#include "engine/ui/Image.h"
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

void WeaponItem::UpdateInfo() {
    if (iconIm) {
        iconIm->color = isOwned() ? unlockIconCol : lockIconCol;
        if (const Parameter* p = parameter()) iconIm->SetSprite(p->icon);
    }
    SelectUI(isSelect());
}

void WeaponItem::SelectUI(bool isSelect) {
    if (panelIm) panelIm->color = isSelect ? selectPanelCol : unselectPanelCol;
    if (selectIm) selectIm->color = isSelect ? selectSelectCol : unselectSelectCol;
}

void WeaponItem::VisitFields(FieldVisitor& v) {
    v("id", id);
    v("weapon", weapon);
    v("iconIm", iconIm);
    v("panelIm", panelIm);
    v("selectIm", selectIm);
    v("lockIconCol", lockIconCol);
    v("unlockIconCol", unlockIconCol);
    v("selectPanelCol", selectPanelCol);
    v("unselectPanelCol", unselectPanelCol);
    v("selectSelectCol", selectSelectCol);
    v("unselectSelectCol", unselectSelectCol);
}

}  // namespace lf

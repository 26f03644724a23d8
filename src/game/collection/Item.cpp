/*
 * Acts on the Parameter record that an item shares with its weapon or hand skin. Initialize must
 * run first, because without a record the queries give empty or false and the changes do nothing
 * to it. Select and UnSelect redraw the item, while Unlock and MakeOwned change progress only, so
 * the caller follows them with UpdateInfo.
 */
#include "game/collection/Item.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/persistence/Parameter.h"

namespace lf {

// Replaces any record set earlier, and clears it when the matching template is missing.
void Item::Initialize() {
    if (typeItem == TypeItem::Arms) parameter = arms ? arms->parameter : Ref<Parameter>();
    if (typeItem == TypeItem::Weapon) parameter = weapon ? weapon->parameter : Ref<Parameter>();
}

std::string Item::Name() const { return parameter ? parameter->name : std::string(); }

bool Item::isUnlock() const { return parameter && parameter->isUnlock(); }

bool Item::isSelect() const { return parameter && parameter->isSelect; }

void Item::Select() {
    if (parameter) parameter->isSelect = true;
    if (typeItem == TypeItem::Arms) {
        if (arms) Log::Info("hand skin worn: {}", Name());
        // The arms hook fires even without a skin and then passes null; the weapon hook fires only
        // with a weapon.
        onSelectArms.Invoke(arms.get());
    } else if (weapon) {
        onSelectWeapon.Invoke(weapon.get());
    }
    UpdateInfo();
}

void Item::UnSelect() {
    if (parameter) parameter->isSelect = false;
    UpdateInfo();
}

void Item::Unlock(int value) {
    if (parameter) parameter->progress = Saturating::Add(parameter->progress, value);
}

void Item::MakeOwned() {
    if (parameter) parameter->progress = parameter->maxProgress;
}

void Item::UpdateInfo() { ShowItem(parameter.get(), isUnlock(), isSelect()); }

void Item::VisitFields(FieldVisitor& v) {
    v("typeItem", typeItem);
    v("parameter", parameter);
    v("weapon", weapon);
    v("arms", arms);
    VisitView(v);
    v("onSelectWeapon", onSelectWeapon);
    v("onSelectArms", onSelectArms);
}

void Item::VisitOperations(OperationVisitor& v) {
    v("Select", this, &Item::Select);
    v("UnSelect", this, &Item::UnSelect);
    v("Unlock", this, &Item::Unlock);
    v("UpdateInfo", this, &Item::UpdateInfo);
    // The cast picks the bool form and turns the base class member pointer into one of Item, to
    // match this.
    v("SelectUI", this, static_cast<void (Item::*)(bool)>(&ItemView::SelectUI));
}

}  // namespace lf

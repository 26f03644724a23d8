/*
 * Manages one group's own record and the selection among its items. Group selection and item
 * selection are separate: Select and UnSelect mark the group and toggle its page, while SelectItem
 * moves the mark between items. Both kinds of state live in Parameter records, so the lookups read
 * them afresh on each call and nothing is cached. Unset entries in items are skipped, but they
 * still take up an index.
 */
#include "game/collection/ItemGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "game/collection/Item.h"
#include "game/collection/UpdateGroup.h"
#include "game/persistence/Parameter.h"

namespace lf {

std::string ItemGroup::Name() const { return parameter ? parameter->name : std::string(); }

bool ItemGroup::isUnlock() const { return parameter && parameter->isUnlock(); }

bool ItemGroup::isSelect() const { return parameter && parameter->isSelect; }

// False for a group without items.
bool ItemGroup::HasLockedItem() const {
    return std::any_of(items.begin(), items.end(), [](const Ref<Item>& i) { return i && !i->isUnlock(); });
}

void ItemGroup::Select() {
    if (parameter) parameter->isSelect = true;
    UpdateInfo();
}

void ItemGroup::UnSelect() {
    if (parameter) parameter->isSelect = false;
    UpdateInfo();
}

void ItemGroup::UpdateInfo() {
    // The group's view needs a record to draw, but the page is switched regardless; without a
    // record it is hidden.
    if (updateGroup && parameter) updateGroup->UpdateInfo(*parameter, GetSelectItem());
    if (panelGo) panelGo->SetActive(isSelect());
}

void ItemGroup::Unlock(int value) {
    if (parameter) parameter->progress = Saturating::Add(parameter->progress, value);
    UpdateInfo();
}

// Names are not checked for duplicates; the first match wins, and GetItemId follows the same rule.
Item* ItemGroup::GetItem(const std::string& name) const {
    for (const auto& item : items) {
        if (item && item->Name() == name) return item.get();
    }
    return nullptr;
}

Item* ItemGroup::GetItem(int id) const {
    if (id < 0 || id >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(id)].get();
}

int ItemGroup::GetItemId(const std::string& name) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->Name() == name) return static_cast<int>(i);
    }
    return -1;
}

Item* ItemGroup::GetSelectItem() const {
    for (const auto& item : items) {
        if (item && item->isSelect()) return item.get();
    }
    return nullptr;
}

Item* ItemGroup::GetRandomLockItem() const {
    std::vector<Item*> locked;
    for (const auto& item : items) {
        if (item && !item->isUnlock()) locked.push_back(item.get());
    }
    if (locked.empty()) return nullptr;
    // Relies on Random::Range leaving out its upper bound: with 3 locked items the index must be 0
    // to 2.
    return locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))];
}

void ItemGroup::SelectItem(const std::string& name) { SelectItem(GetItem(name)); }

void ItemGroup::SelectItem(Item* item) {
    // An unknown name arrives here as null and leaves the current selection untouched.
    if (!item) return;
    // Clearing comes first; the other way round, the new item would lose its mark again. The
    // group's own UpdateInfo is not called here, so a caller that needs its view redrawn must do
    // that.
    UnSelectItems();
    item->Select();
}

void ItemGroup::UnSelectItems() {
    for (auto& item : items) {
        if (item) item->UnSelect();
    }
}

void ItemGroup::VisitFields(FieldVisitor& v) {
    v("parameter", parameter);
    v("isGetToUnlock", isGetToUnlock);
    v("unlockMoney", unlockMoney);
    v("items", items);
    v("panelGo", panelGo);
    v("updateGroup", updateGroup);
}

void ItemGroup::VisitOperations(OperationVisitor& v) {
    v("Select", this, &ItemGroup::Select);
    v("UnSelect", this, &ItemGroup::UnSelect);
    v("UpdateInfo", this, &ItemGroup::UpdateInfo);
    v("Unlock", this, &ItemGroup::Unlock);
    // SelectItem is overloaded, so the cast picks the form that takes a name.
    v("SelectItem", this, static_cast<void (ItemGroup::*)(const std::string&)>(&ItemGroup::SelectItem));
    v("UnSelectItems", this, &ItemGroup::UnSelectItems);
}

}  // namespace lf

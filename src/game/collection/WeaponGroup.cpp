/*
 * Keeps a weapon group's rules and draws its look. Progress and selection live in the group's
 * record, which the setters write and the queries read, so a change shows only once UpdateInfo
 * runs. A click is passed to the manager, which selects by index.
 */
#include "game/collection/WeaponGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/WeaponItem.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/ProgressPanel.h"
#include "game/persistence/Parameter.h"

namespace lf {

// Ownership is tested first, so an owned group is never reported as merely Reached. With a
// maxProgress of 100 and unlockKof of 10, a group not owned is Locked at 89 and Reached at 90.
TypeGroupState WeaponGroup::State(int unlockKof) const {
    if (!parameter) return TypeGroupState::Locked;
    if (parameter->isUnlock()) return TypeGroupState::Owned;
    if (parameter->progress >= parameter->maxProgress - unlockKof) return TypeGroupState::Reached;
    return TypeGroupState::Locked;
}

bool WeaponGroup::isSelect() const { return parameter && parameter->isSelect; }

void WeaponGroup::SetSelect(bool isSelect) const {
    if (parameter) parameter->isSelect = isSelect;
}

void WeaponGroup::MakeOwned() const {
    if (parameter) parameter->progress = parameter->maxProgress;
}

// This is the progress at which State leaves Locked, held at zero when unlockKof exceeds
// maxProgress: 100 and 120 give 0, not -20.
int WeaponGroup::FillLimit(int unlockKof) const {
    return parameter ? std::max(0, parameter->maxProgress - unlockKof) : 0;
}

// Empty slots are skipped, so a group without items has nothing locked.
bool WeaponGroup::HasLockedItem() const {
    return std::any_of(weaponItems.begin(), weaponItems.end(), [](const Ref<WeaponItem>& i) { return i && !i->isOwned(); });
}

// If several items are marked selected, the last one in the list wins.
WeaponItem* WeaponGroup::SelectedItem() const {
    WeaponItem* found = nullptr;
    for (const auto& item : weaponItems) {
        if (item && item->isSelect()) found = item.get();
    }
    return found;
}

WeaponItem* WeaponGroup::FindItem(int id) const {
    for (const auto& item : weaponItems) {
        if (item && item->id == id) return item.get();
    }
    return nullptr;
}

void WeaponGroup::UpdateInfo() {
    if (!parameter) return;
    // The look uses the fixed kViewBand, whereas State takes its width from the caller; the two
    // agree only while both widths are equal.
    const bool isInBand = parameter->progress >= parameter->maxProgress - kViewBand;
    const bool isShown = isSelect();
    if (panelIm) panelIm->color = isInBand && isShown ? unlockPanelCol : lockPanelCol;
    if (weaponGroupPanelRt) weaponGroupPanelRt->sizeDelta = isShown ? Vec2(200, 250) : Vec2(175, 225);
    if (weaponGroupPanelGo) weaponGroupPanelGo->SetActive(isShown);
    if (progress) {
        progress->Active(!isInBand);
        if (!isInBand) progress->SetProgress(static_cast<float>(parameter->progress), static_cast<float>(parameter->maxProgress - kViewBand));
    }
    if (!iconIm) return;
    iconIm->color = isInBand ? unlockIconCol : lockIconCol;
    const WeaponItem* selected = isInBand ? SelectedItem() : nullptr;
    // The group's record is the fallback and was checked on entry, so there is always a record to
    // take the icon from.
    const Parameter* shown = selected && selected->parameter() ? selected->parameter() : parameter.get();
    iconIm->SetSprite(shown->icon);
}

// The group doesn't store its own index, so it finds itself in the manager's list by address; a
// group not listed there ignores the click.
void WeaponGroup::Click() {
    WeaponManager* manager = GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr;
    if (!manager) return;
    for (size_t i = 0; i < manager->weaponGroups.size(); ++i) {
        if (manager->weaponGroups[i].get() == this) return manager->SelectGroup(static_cast<int>(i));
    }
}

void WeaponGroup::VisitOperations(OperationVisitor& v) { v("Click", this, &WeaponGroup::Click); }

void WeaponGroup::VisitFields(FieldVisitor& v) {
    v("parameter", parameter);
    v("isGetToUnlock", isGetToUnlock);
    v("unlockMoney", unlockMoney);
    v("weaponItems", weaponItems);
    v("weaponGroupPanelGo", weaponGroupPanelGo);
    v("weaponGroupPanelRt", weaponGroupPanelRt);
    v("iconIm", iconIm);
    v("panelIm", panelIm);
    v("lockIconCol", lockIconCol);
    v("unlockIconCol", unlockIconCol);
    v("lockPanelCol", lockPanelCol);
    v("unlockPanelCol", unlockPanelCol);
    v("progress", progress);
}

}  // namespace lf

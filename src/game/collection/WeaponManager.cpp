/*
 * Runs the weapon shop and the panel that fills a locked group after a level. Initialize builds
 * the groups and items from content, lays the save over them and puts a weapon in the player's
 * hand; the rest works on those groups. Progress and selection live in Parameter records on the
 * groups and weapon templates, so a change goes to the records first, then to the widgets and the
 * save. The random draw and the unlock fill are coroutines: isUnlockItemRandomAnim holds off shop
 * clicks while a draw plays, and isAnimUnlock keeps a second fill from starting beside a running
 * one.
 */
#include "game/collection/WeaponManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponItem.h"
#include "game/flow/ConvertFormat.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/RewardedVideoAds.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

constexpr auto PlayUi = &CollectionUi::Play;
constexpr auto Refuse = &CollectionUi::Refuse;
constexpr auto Money = &CollectionUi::Money;
constexpr auto Show = &CollectionUi::Show;

bool IsVideoAvailable() { return AdsManager::IsRewardedVideoAvailable(); }

void SetBool(const Ref<Animator>& anim, const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

// Names the place of a bad weapon in the content file: group 1, item 2 gives
// "groups[1].items[2].weapon".
std::string Where(size_t group, size_t item) {
    return "groups[" + std::to_string(group) + "].items[" + std::to_string(item) + "].weapon";
}

}  // namespace

void WeaponManager::SetIsActive(bool isActive) { Show(buttonShopGo, isActive); }

// ---- start and records ----

void WeaponManager::Initialize() {
    // The order matters: loading walks the records that building creates, and the selected group
    // can be read only after the save has had its chance to override the content's first-launch
    // values.
    BuildGroups();
    LoadRecords();
    const int id = GetSelectedGroupId();
    WeaponGroup* group = Group(id);
    // The start only puts the remembered weapon in hand: no sound, no save.
    for (auto& g : weaponGroups) {
        // Leaves at most one group selected. If several records say selected, the first in array
        // order wins; if none does, group is null and no group ends up selected.
        if (g) g->SetSelect(g.get() == group);
    }
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    Weapon* carried = CarriedWeapon();
    // The command line's whip wins for this run without touching the collection.
    if (player && startWeapon) {
        player->SetWeapon(*startWeapon);
    } else if (player && carried) {
        player->SetWeapon(*carried);
    }
    ActiveButtonUnlockRVRandom();
    UpdateInfo();
}

// Finds the weapon to put in hand at the start: the selected item of the shown group if that group
// is owned, otherwise of the first owned group. The result is null when no group is owned, or when
// the selected item is missing or not owned itself.
Weapon* WeaponManager::CarriedWeapon() const {
    const WeaponGroup* shown = Group(GetSelectedGroupId());
    const WeaponGroup* carrying = shown && shown->State(unlockKof) == TypeGroupState::Owned ? shown : nullptr;
    // A shown group that is only reached has nothing to carry: the first owned group's choice is.
    for (size_t i = 0; !carrying && i < weaponGroups.size(); ++i) {
        if (weaponGroups[i] && weaponGroups[i]->State(unlockKof) == TypeGroupState::Owned) carrying = weaponGroups[i].get();
    }
    const WeaponItem* item = carrying ? carrying->SelectedItem() : nullptr;
    return item && item->isOwned() ? item->weapon.get() : nullptr;
}

void WeaponManager::BuildGroups() {
    // Building twice would create every object again, so the flag is set on the first call,
    // whether or not there is content to build from.
    if (isBuilt_) return;
    isBuilt_ = true;
    // Without content, whatever weaponGroups already holds stays in use; it is a visited field and
    // can be filled that way.
    if (!groupsData) return;
    weaponGroups.clear();
    for (size_t g = 0; g < groupsData->groups.size(); ++g) BuildGroup(groupsData->groups[g], g);
    // Centring needs the final number of groups, so the layout waits until all of them are built.
    LayOutWidgets();
}

// Templates without a Parameter are passed over, because BuildGroup writes to the found weapon's
// record without testing it.
Weapon* WeaponManager::FindTemplate(const std::string& name) const {
    for (const auto& w : weapons) {
        if (w && w->parameter && w->Name() == name) return w.get();
    }
    return nullptr;
}

WeaponGroup& WeaponManager::MakeGroupObject(const std::string& name) {
    // With no template the group is a bare object with a WeaponGroup and no widgets, so the code
    // using it has to cope with empty widget references.
    if (!groupTemplate) {
        GameObject& go = gameObject().scene().CreateObject(name, &transform());
        return go.AddComponent<WeaponGroup>();
    }
    GameObject& go = Instantiate(*groupTemplate, groupsRt ? &groupsRt->transform() : &transform());
    go.name = name;
    WeaponGroup* group = go.GetComponent<WeaponGroup>();
    // A template with no WeaponGroup on its root is a content error, reported with the template's
    // path.
    if (!group) throw ContentError(groupTemplate.path(), "", "the root of a group's widgets carries a WeaponGroup");
    return *group;
}

WeaponItem& WeaponManager::MakeItemObject(WeaponGroup& group, const std::string& name) {
    // Cards go on the group's own page if it has one, otherwise straight under the group.
    Transform* page = group.weaponGroupPanelGo ? &group.weaponGroupPanelGo->transform() : &group.transform();
    if (!itemTemplate) {
        GameObject& go = gameObject().scene().CreateObject(name, page);
        return go.AddComponent<WeaponItem>();
    }
    GameObject& go = Instantiate(*itemTemplate, page);
    go.name = name;
    WeaponItem* item = go.GetComponent<WeaponItem>();
    if (!item) throw ContentError(itemTemplate.path(), "", "the root of an item's card carries a WeaponItem");
    return *item;
}

void WeaponManager::BuildGroup(const WeaponGroupsData::Group& data, size_t index) {
    WeaponGroup& group = MakeGroupObject(data.name);
    GameObject& go = group.gameObject();
    // A template may already carry a Parameter. It is reused, and one is added only if it is
    // absent, so that the group does not get a second record.
    Parameter* found = go.GetComponent<Parameter>();
    Parameter& record = found ? *found : go.AddComponent<Parameter>();
    record.name = data.name;
    record.progress = data.progress;
    record.maxProgress = data.maxProgress;
    record.isSelect = data.isSelect;
    if (!data.icon.empty()) record.icon = Assets::Load<Sprite>(data.icon);
    group.parameter = &record;
    group.isGetToUnlock = data.isGetToUnlock;
    group.unlockMoney = data.unlockMoney;
    for (size_t i = 0; i < data.items.size(); ++i) {
        const auto& itemData = data.items[i];
        Weapon* weapon = FindTemplate(itemData.weapon);
        if (!weapon) throw ContentError(groupsData.path(), Where(index, i), "\"" + itemData.weapon + "\" is none of the game's whips");
        Parameter& p = *weapon->parameter;
        // The record belongs to the weapon template, so this sets the state that the shop card
        // reads as well. Items start all or nothing: full progress when owned, otherwise 0.
        p.progress = itemData.isOwned ? p.maxProgress : 0;
        p.isSelect = itemData.isSelect;
        WeaponItem& item = MakeItemObject(group, itemData.weapon);
        item.id = itemData.id;
        item.weapon = weapon;
        group.weaponItems.emplace_back(&item);
    }
    weaponGroups.emplace_back(&group);
}

// Cards in one centred row; items in centred rows on their page.
void WeaponManager::LayOutWidgets() {
    // Empty slots count too, so a missing group leaves a gap in the row instead of shifting the
    // others.
    const float count = static_cast<float>(weaponGroups.size());
    for (size_t g = 0; g < weaponGroups.size(); ++g) {
        WeaponGroup* group = weaponGroups[g].get();
        if (!group) continue;
        if (groupTemplate && group->weaponGroupPanelRt) {
            RectTransform& card = *group->weaponGroupPanelRt;
            // Offsets are taken from the middle of the row. With a spacing of 200, three cards
            // stand at -200, 0 and 200, and four at -300, -100, 100 and 300. The card keeps its
            // own height.
            card.SetAnchoredPosition(Vec2((static_cast<float>(g) - (count - 1) / 2) * groupSpacing, card.anchoredPosition.y));
        }
        if (!itemTemplate) continue;
        const int items = static_cast<int>(group->weaponItems.size());
        // At least one column, since the row and column below come from dividing by it.
        const int columns = std::max(1, itemColumns);
        for (int i = 0; i < items; ++i) {
            WeaponItem* item = group->weaponItems[static_cast<size_t>(i)].get();
            auto* rt = item ? item->gameObject().GetComponent<RectTransform>() : nullptr;
            if (!rt) continue;
            const int row = i / columns;
            // A short last row is centred by its own length. Seven items in three columns make
            // rows of 3, 3 and 1: item 6 is in row 2 with inRow 1, so its column offset is 0,
            // while item 3 starts row 1 at offset -1. Rows go downwards, hence the negative y.
            const int inRow = std::min(columns, items - row * columns);
            const float column = static_cast<float>(i % columns) - static_cast<float>(inRow - 1) / 2;
            rt->SetAnchoredPosition(Vec2(column * itemSpacing.x, -static_cast<float>(row) * itemSpacing.y));
        }
    }
}

// Gathers the records that loading and saving both walk, so the two cover the same set. Each
// group's record comes before those of its items, and a group without a record is skipped together
// with its items. The pointers are borrowed from the components that hold the records.
std::vector<Parameter*> WeaponManager::Records() const {
    std::vector<Parameter*> records;
    for (const auto& group : weaponGroups) {
        if (!group || !group->parameter) continue;
        records.push_back(group->parameter.get());
        for (const auto& item : group->weaponItems) {
            if (item && item->parameter()) records.push_back(item->parameter());
        }
    }
    return records;
}

void WeaponManager::LoadRecords() {
    SaveSystem* store = SaveSystem::ins.get();
    // Without a save system the values from the content simply stand.
    if (!store) return;
    for (Parameter* record : Records()) store->LoadOrRegister(*record);
}

void WeaponManager::RefreshSaveParameters() {
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) return;
    // Every record is written back before the file is saved once, so the file gets the groups and
    // weapons in a matching state.
    for (Parameter* record : Records()) store->WriteBack(*record);
    store->SaveJson();
}

// ---- queries ----

WeaponGroup* WeaponManager::Group(int id) const {
    // The lookups below return -1 for "not found", which becomes null here. Callers can therefore
    // pass a looked-up id straight in and test only the pointer, which may also be null for an
    // empty slot.
    if (id < 0 || id >= static_cast<int>(weaponGroups.size())) return nullptr;
    return weaponGroups[static_cast<size_t>(id)].get();
}

Weapon* WeaponManager::GetWeapon(const std::string& name) const {
    for (const auto& group : weaponGroups) {
        if (!group) continue;
        for (const auto& item : group->weaponItems) {
            if (item && item->weapon && item->weapon->Name() == name) return item->weapon.get();
        }
    }
    return nullptr;
}

// Lists the weapons still to be won, but only from owned groups; those of a group that is merely
// reached are left out.
std::vector<Ref<Weapon>> WeaponManager::GetLockWeaponList() const {
    std::vector<Ref<Weapon>> list;
    for (const auto& group : weaponGroups) {
        if (!group || group->State(unlockKof) != TypeGroupState::Owned) continue;
        for (const auto& item : group->weaponItems) {
            if (item && item->weapon && !item->isOwned()) list.emplace_back(item->weapon);
        }
    }
    return list;
}

// The first selected group in array order, or -1 if none is. Initialize, SelectGroup and
// SelectWeapon by name keep the selection to a single group.
int WeaponManager::GetSelectedGroupId() const {
    for (size_t i = 0; i < weaponGroups.size(); ++i) {
        if (weaponGroups[i] && weaponGroups[i]->isSelect()) return static_cast<int>(i);
    }
    return -1;
}

WeaponGroup* WeaponManager::GetWeaponGroup(const std::string& value) const {
    for (const auto& group : weaponGroups) {
        if (group && group->parameter && group->parameter->name == value) return group.get();
    }
    return nullptr;
}

WeaponGroup* WeaponManager::GetWeaponGroup(const Weapon& weapon) const { return Group(GetGroupId(weapon.Name())); }

int WeaponManager::GetGroupId(const std::string& name) const {
    for (size_t i = 0; i < weaponGroups.size(); ++i) {
        const WeaponGroup* group = weaponGroups[i].get();
        if (!group) continue;
        for (const auto& item : group->weaponItems) {
            if (item && item->weapon && item->weapon->Name() == name) return static_cast<int>(i);
        }
    }
    return -1;
}

// An item id means something only together with its group, so the search is confined to the
// selected one. Select the group before asking for its item.
WeaponItem* WeaponManager::GetWeaponItem(int id) const {
    const WeaponGroup* group = Group(GetSelectedGroupId());
    return group ? group->FindItem(id) : nullptr;
}

// True for a reached group as well as an owned one, so it tells whether a group may be shown, not
// whether its weapons may be carried.
bool WeaponManager::IsUnlockGroup(int id) const {
    const WeaponGroup* group = Group(id);
    return group && group->State(unlockKof) != TypeGroupState::Locked;
}

// Picks the group the unlock panel works on: the first in array order that is flagged for it and
// still locked. As soon as a fill brings that group to Reached, the next call moves on to a later
// group or returns -1.
int WeaponManager::GetUnlockGroupId() const {
    for (size_t i = 0; i < weaponGroups.size(); ++i) {
        const WeaponGroup* group = weaponGroups[i].get();
        if (group && group->isGetToUnlock && group->State(unlockKof) == TypeGroupState::Locked) return static_cast<int>(i);
    }
    return -1;
}

// ---- selection ----

void WeaponManager::EquipWeapon(const WeaponItem& item) const {
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (player && item.weapon) player->SetWeapon(*item.weapon);
}

void WeaponManager::SelectGroup(int id) {
    if (isUnlockItemRandomAnim) return;
    WeaponGroup* group = Group(id);
    if (!group || !IsUnlockGroup(id)) {
        Refuse();
        Log::Info("weapon group {} cannot be selected", id);
        return;
    }
    // The group's selection has to move first, because SelectWeapon below looks its id up in the
    // selected group.
    for (auto& g : weaponGroups) {
        if (g) g->SetSelect(g.get() == group);
    }
    ActiveButtonUnlockRVRandom();
    // For an owned group SelectWeapon takes over the sound, the refresh and the save, hence the
    // early return. A reached group has nothing to equip and only changes what is on show.
    if (group->State(unlockKof) == TypeGroupState::Owned) {
        const WeaponItem* item = group->SelectedItem();
        // With no item selected, id 0 is tried; SelectWeapon refuses it if that item is missing or
        // not owned.
        SelectWeapon(item ? item->id : 0);
        return;
    }
    PlayUi(&UiManager::clickAc);
    Haptics::Light();
    UpdateInfo();
}

void WeaponManager::StepGroup(int direction) {
    if (isUnlockItemRandomAnim) return;
    const int count = static_cast<int>(weaponGroups.size());
    const int from = GetSelectedGroupId();
    // Visits the other groups once and stops before coming back to the start. If none of them may
    // be shown, the step is refused.
    for (int step = 1; step < count; ++step) {
        // The second modulo folds negative results back into range, as % keeps the sign in C++.
        // With four groups, one step back from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
        const int id = ((from + direction * step) % count + count) % count;
        if (IsUnlockGroup(id)) return SelectGroup(id);
    }
    Refuse();
}

void WeaponManager::SelectNextGroup() { StepGroup(1); }
void WeaponManager::SelectPreviousGroup() { StepGroup(-1); }

void WeaponManager::SelectWeapon(int id) {
    if (isUnlockItemRandomAnim) return;
    WeaponItem* item = GetWeaponItem(id);
    // Only an owned group's weapons are carried: a reached group is only on show.
    const bool isGroupOwned = Group(GetSelectedGroupId()) && Group(GetSelectedGroupId())->State(unlockKof) == TypeGroupState::Owned;
    if (!item || !item->isOwned() || !isGroupOwned) {
        Refuse();
        return;
    }
    PlayUi(&UiManager::selectAc);
    Haptics::Light();
    // Clearing the whole group before setting the new item keeps the rule that one weapon per
    // group is selected.
    for (auto& other : Group(GetSelectedGroupId())->weaponItems) {
        if (other) other->SetSelect(false);
    }
    item->SetSelect(true);
    EquipWeapon(*item);
    UpdateInfo();
    RefreshSaveParameters();
}

// Searches all groups, not just the selected one, and moves the group selection along with the
// weapon. Unlike the form that takes an id, it plays no sound and does not test ownership.
void WeaponManager::SelectWeapon(const std::string& name) {
    const int id = GetGroupId(name);
    if (id < 0) {
        Log::Warn("no weapon named '{}' in the collection: the selection stays as it is", name);
        return;
    }
    for (auto& g : weaponGroups) {
        if (g) g->SetSelect(g.get() == Group(id));
    }
    const WeaponItem* chosen = nullptr;
    for (auto& item : Group(id)->weaponItems) {
        if (!item) continue;
        // Only the first item with the name is chosen; the others in the group, any of the same
        // name included, are deselected in the same pass.
        const bool isChosen = !chosen && item->weapon && item->weapon->Name() == name;
        item->SetSelect(isChosen);
        if (isChosen) chosen = item.get();
    }
    // chosen cannot be null here: GetGroupId found this group by the same test on the item's name.
    EquipWeapon(*chosen);
    UpdateInfo();
    RefreshSaveParameters();
}

// The shop panel and the button that opens it are shown in turn, never together. The cards are
// redrawn only on opening.
void WeaponManager::ActiveWMP(bool isActive) {
    if (isUnlockItemRandomAnim) return;
    PlayUi(&UiManager::clickAc);
    Haptics::Light();
    ActiveButtonUnlockRVRandom();
    Show(buttonShopGo, !isActive);
    Show(wmPanelGo, isActive);
    if (isActive) UpdateInfo();
}

// ---- views ----

void WeaponManager::ActiveButtonUnlockRVRandom() {
    const WeaponGroup* group = Group(GetSelectedGroupId());
    // With no group selected the buttons stay as they were.
    if (!group) return;
    if (buttonUnlockMoneyTextUI) buttonUnlockMoneyTextUI->SetText(ConvertFormat::Number(static_cast<float>(group->unlockMoney)));
    const bool isOwned = group->State(unlockKof) == TypeGroupState::Owned;
    const bool hasLocked = group->HasLockedItem();
    // Three cases exclude each other. An owned group with weapons left shows both draw buttons, an
    // owned group with none left shows the "all unlocked" text, and a group not yet owned shows
    // the button that takes it for a video.
    Show(buttonUnlockRVGo, isOwned && hasLocked);
    Show(buttonUnlockGo, isOwned && hasLocked);
    Show(buttonUnlockGroupRVGo, !isOwned);
    Show(unlockAllTextGo, isOwned && !hasLocked);
}

// Redraws groups and items from the records, so it has to follow a change to them. The alert is
// refreshed last, as it depends on what is owned.
void WeaponManager::UpdateInfo() {
    for (auto& group : weaponGroups) {
        if (!group) continue;
        group->UpdateInfo();
        for (auto& item : group->weaponItems) {
            if (item) item->UpdateInfo();
        }
    }
    ActiveAlert();
}

void WeaponManager::ActiveAlert() {
    // Hidden first and shown again at the first item that qualifies, so the alert also goes away
    // when nothing does.
    Show(alertGo, false);
    const int money = Money();
    for (const auto& group : weaponGroups) {
        if (!group) continue;
        for (const auto& item : group->weaponItems) {
            if (!item || item->isOwned() || money <= group->unlockMoney) continue;
            Show(alertGo, true);
            return;
        }
    }
}

// ---- random draw ----

WeaponItem* WeaponManager::DrawWinner() {
    // Null when there are no candidates. Otherwise the number is used as an index, so it has to
    // stay below count.
    if (lockWeaponItems.empty()) return nullptr;
    const int count = static_cast<int>(lockWeaponItems.size());
    return lockWeaponItems[static_cast<size_t>(Random::Range(0, count))].get();
}

void WeaponManager::UnlockItemRandom(bool isAd) {
    if (isUnlockItemRandomAnim) return;
    WeaponGroup* group = Group(GetSelectedGroupId());
    // A watched video stands in for the price, so the money is compared only for a paid draw.
    const bool isPaid = group && (isAd || Money() >= group->unlockMoney);
    // Nothing to win: a late reward or a stale button must not take money.
    const bool isDrawable = group && group->State(unlockKof) == TypeGroupState::Owned && group->HasLockedItem();
    if (!isPaid || !isDrawable) {
        Refuse();
        // The offer to get money appears only when the price was the obstacle, not when the group
        // has nothing left to win.
        if (group && !isPaid) CollectionUi::AskForMoney();
        return;
    }
    PlayUi(&UiManager::clickAc);
    Haptics::Success();
    lockWeaponItems.clear();
    for (auto& item : group->weaponItems) {
        if (!item) continue;
        // This takes the highlight off the card only; the record keeps its selection until the
        // winner replaces it below.
        if (item->isSelect()) item->SelectUI(false);
        // The list serves the highlight routine too, which indexes it across many frames, so it
        // has to stay unchanged until the routine ends.
        if (!item->isOwned()) lockWeaponItems.emplace_back(item);
    }
    // The HasLockedItem test above stands for a non-empty list; the winner is used from here on
    // without a null test.
    WeaponItem* winner = DrawWinner();
    // The winner is owned, selected and saved with the price before the
    // highlight plays, so that closing the game meanwhile loses nothing.
    winner->MakeOwned();
    for (auto& item : group->weaponItems) {
        if (item) item->SetSelect(item.get() == winner);
    }
    SaveSystem* store = SaveSystem::ins.get();
    // All items of the group are written back, since the old choice lost its selection and the
    // winner gained both selection and ownership. This must come before the file is written below.
    for (auto& item : group->weaponItems) {
        if (store && item && item->parameter()) store->WriteBack(*item->parameter());
    }
    if (!isAd && UiManager::ins) {
        UiManager::ins->SetMoney(Money() - group->unlockMoney);  // writes the file, records included
    } else if (store) {
        // A draw won by video changes no money, so the file has to be written here.
        store->SaveJson();
    }
    Log::Info("weapon draw won: {}", winner->weapon ? winner->weapon->Name() : std::string());
    StartRoutine(UnlockItemRandomAnim(winner));
}

Routine WeaponManager::UnlockItemRandomAnim(WeaponItem* winnerItem) {
    // Held as a Ref across the waits and tested again before use, because many frames pass before
    // the end.
    const Ref<WeaponItem> winner = winnerItem;
    isUnlockItemRandomAnim = true;
    co_await WaitSeconds{minTimeUnlockItem};
    const int count = static_cast<int>(lockWeaponItems.size());
    // A single candidate needs just one step. Otherwise the upper bound is raised above the lower
    // one: 5 and 5 become Range(5, 6). The result is at least 1, which also keeps the division by
    // steps below valid.
    const int steps = count < 2 ? 1 : std::max(1, Random::Range(minIteration, std::max(minIteration + 1, maxIteration)));
    size_t shown = 0;
    for (int i = 0; i < steps; ++i) {
        PlayUi(&UiManager::clickAc);
        Haptics::Light();
        // The previous card goes dark before another lights up, so this routine keeps one
        // highlight at a time.
        if (shown < lockWeaponItems.size() && lockWeaponItems[shown]) lockWeaponItems[shown]->SelectUI(false);
        shown = static_cast<size_t>(Random::Range(0, count));
        // The last step lands on the winner drawn before the highlight began.
        if (i == steps - 1) {
            // If the winner is not in the list, shown becomes the list's size and the bounds test
            // below skips the highlight.
            const auto it = std::find(lockWeaponItems.begin(), lockWeaponItems.end(), winner);
            shown = static_cast<size_t>(it - lockWeaponItems.begin());
        }
        if (shown < lockWeaponItems.size() && lockWeaponItems[shown]) lockWeaponItems[shown]->SelectUI(true);
        // The pauses grow, so the highlight slows down. With four steps the blend is 0, 0.25, 0.5
        // and 0.75 of the way from the shortest to the longest time.
        co_await WaitSeconds{math::Lerp(minTimeUnlockItem, maxTimeUnlockItem, static_cast<float>(i) / static_cast<float>(steps))};
    }
    // Must be cleared before SelectWeapon, which returns at once while the flag is set.
    isUnlockItemRandomAnim = false;
    Haptics::Success();
    // The record has been selected since the draw; this call puts the weapon in the player's hand
    // and refreshes the cards.
    if (winner) SelectWeapon(winner->id);
    ActiveButtonUnlockRVRandom();
}

// ---- unlock panel ----

namespace {

constexpr float kMapAfterPanel = 0.5f;  // the unlock panel's hide, then the map

// Null whenever a link on the way to the map is missing, so callers need just one test.
Map* WorldMap() {
    GameLogic* logic = GameLogic::ins.get();
    return logic && logic->progressionManager ? logic->progressionManager->map.get() : nullptr;
}

}  // namespace

// The world map follows the unlock panel; without one the next level does.
void WeaponManager::ShowWorldMapOrTransition() const {
    if (Map* map = WorldMap(); map && map->IsShow()) {
        map->Active(0, true);
        return;
    }
    if (UiManager::ins) UiManager::ins->Transition1Play();
}

void WeaponManager::SetFill(const WeaponGroup& group, int progress) {
    const int limit = group.FillLimit(unlockKof);
    // The share is taken of the fill limit, not of maxProgress, so the picture is full when the
    // group is reached. With a limit of 80, progress 40 shows 50%. A limit of 0 counts as full.
    const float fill = limit > 0 ? static_cast<float>(progress) / static_cast<float>(limit) : 1.0f;
    if (progressUnlockIm) progressUnlockIm->SetFillAmount(fill);
    // Halves round to even, as the display always has.
    if (unlockTextUi) unlockTextUi->SetText(std::to_string(static_cast<int>(std::nearbyint(fill * 100.0f))) + "%");
}

void WeaponManager::ActiveUnlockPanel(bool isActive) {
    // Chosen anew on every call, closing included. After a group has been reached, closing the
    // panel already moves this field to the next locked group or to -1, so anything that needs the
    // old group must run before that.
    currentUnlockGroupId = GetUnlockGroupId();
    WeaponGroup* group = Group(currentUnlockGroupId);
    if (!group) {
        if (isActive) {
            // The inner call finds no group either, switches the panel off and returns, so the
            // recursion goes one level deep. The game then carries on as if the panel had been
            // closed.
            ActiveUnlockPanel(false);
            ShowWorldMapOrTransition();
        }
        if (unlockPanelAnim && unlockPanelAnim->GetBool("isActive")) unlockPanelAnim->SetBool("isActive", false);
        return;
    }
    if (isActive && !unlockPanelAnim) {
        // No panel to show the fill on: grant it at once and go on.
        group->parameter->progress = std::min(group->parameter->progress + (groupsData && UiManager::ins ? groupsData->UnlockValue(UiManager::ins->Level()) : 0), group->FillLimit(unlockKof));
        RefreshSaveParameters();
        ShowWorldMapOrTransition();
        return;
    }
    if (isActive) {
        if (iconUnlockIm) iconUnlockIm->SetSprite(group->parameter->icon);
        // The fill is the same picture in colour rising over its silhouette.
        if (progressUnlockIm && isFillIcon) progressUnlockIm->SetSprite(group->parameter->icon);
        SetFill(*group, group->parameter->progress);
        // The chosen group is still locked at this point, so this resets the flag that an earlier
        // fill may have left on.
        SetBool(unlockPanelAnim, "isUnlock", IsUnlockGroup(currentUnlockGroupId));
        ActiveButtonEquip();
    }
    SetBool(unlockPanelAnim, "isActive", isActive);
}

// A call during a running fill starts no second routine. The running one reads addValue on each
// frame and heads for the new value from its old starting point.
void WeaponManager::AddUnlock(int value) {
    isAddUnlockRV = false;
    addValue = value;
    if (!isAnimUnlock) StartRoutine(AddUnlockAnim());
}

void WeaponManager::AddUnlockRV(int value) {
    AddUnlock(value);
    // Set after the call, because AddUnlock clears the flag. The routine reads it at the end of
    // the fill to decide which button to show.
    isAddUnlockRV = true;
}

void WeaponManager::AddUnlockLevel() {
    if (groupsData && UiManager::ins) AddUnlock(groupsData->UnlockValue(UiManager::ins->Level()));
}

Routine WeaponManager::AddUnlockAnim() {
    // Copied because the field may move to another group while the fill runs; the check at the end
    // must ask about the group that was filled.
    const int id = currentUnlockGroupId;
    const Ref<WeaponGroup> group = Group(id);
    if (!group || !group->parameter) co_return;
    currentTimeUnlockAnim = 0;
    isAnimUnlock = true;
    // Each frame is computed from this fixed start, so rounding does not add up from frame to
    // frame.
    const int start = group->parameter->progress;
    // The group is tested again after each wait, as it may be gone by then.
    while (isAnimUnlock && currentTimeUnlockAnim <= timeUnlockAnim && group) {
        currentTimeUnlockAnim += Time::deltaTime();
        // A duration of zero or less goes straight to the end value instead of dividing by it.
        const float t = timeUnlockAnim > 0 ? currentTimeUnlockAnim / timeUnlockAnim : 1.0f;
        const float value = math::Lerp(static_cast<float>(start), static_cast<float>(start + addValue), t);
        // Rounded to whole points and held to the fill limit. From 40 with addValue 30, half the
        // time gives 55; with a limit of 60 the fill stops at 60, and the rest has to come from
        // MakeOwned.
        const int progress = std::clamp(static_cast<int>(std::lround(value)), 0, group->FillLimit(unlockKof));
        group->parameter->progress = progress;
        SetFill(*group, progress);
        // Spaces out the sound and the vibration: they come once timeHaptic has passed, not on
        // every frame.
        if (currentTimeHaptic < timeHaptic) {
            currentTimeHaptic += Time::deltaTime();
        } else {
            if (UiManager::ins) Sound::Play(UiManager::ins->menuAs.get(), progressAc);
            Haptics::Light();
            currentTimeHaptic = 0;
        }
        co_await WaitFrame{};
    }
    isAnimUnlock = false;
    if (!group) co_return;
    ActiveButtonEquip();
    const bool isReached = IsUnlockGroup(id);
    SetBool(unlockPanelAnim, "isUnlock", isReached);
    if (isReached) Haptics::Success();
    // One video per fill: after it, or once the group is reached, only the way on is left.
    // Otherwise the extra video is offered if one is available.
    if (isAddUnlockRV || isReached) {
        Show(buttonNextGo, true);
        Show(buttonAdd20RVGo, false);
        isAddUnlockRV = false;
    } else {
        ActiveNextButton();
    }
    // Saved once when the fill is over, not on every frame.
    RefreshSaveParameters();
}

void WeaponManager::ActiveNextButton() { ActiveNextButton(IsVideoAvailable()); }

void WeaponManager::ActiveNextButton(bool value) {
    // The two buttons take turns: while the video is offered, the way on is hidden.
    Show(buttonNextGo, !value);
    Show(buttonAdd20RVGo, value);
}

void WeaponManager::ActiveButtonEquip() {
    const WeaponGroup* group = Group(currentUnlockGroupId);
    if (!group) return;
    // The group can be taken here only when it is reached and a video can be played; in all other
    // cases the progress display holds the place.
    const bool isOffered = group->State(unlockKof) == TypeGroupState::Reached && IsVideoAvailable();
    Show(equipButtonGo, isOffered);
    Show(progessGo, !isOffered);
}

void WeaponManager::ClickNextButton() {
    PlayUi(&UiManager::clickAc);
    Haptics::Light();
    CloseUnlockPanelAndGoOn();
}

void WeaponManager::CloseUnlockPanelAndGoOn() {
    Show(buttonNextGo, false);
    Show(buttonAdd20RVGo, false);
    // This picks a new currentUnlockGroupId, so whoever still needs the old group, such as Equip,
    // has to be done with it by now.
    ActiveUnlockPanel(false);
    // The map opens once the panel has gone.
    if (Map* map = WorldMap(); map && map->IsShow()) {
        Invoke<&WeaponManager::ActiveTimer>(kMapAfterPanel);
        return;
    }
    if (UiManager::ins) UiManager::ins->Transition1Play();
}

// The map is looked up again after the delay, so if it has closed meanwhile the transition plays
// instead.
void WeaponManager::ActiveTimer() { ShowWorldMapOrTransition(); }

// ---- rewarded videos ----

bool WeaponManager::ShowVideo(const std::string& placement, int kind) {
    RewardedVideoAds* video = AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr;
    // The click is passed on before availability is tested, so it is sent even when no video can
    // be shown.
    if (video) video->ClickShowAds(placement);
    // False tells the caller that nothing was started; the player has already been given the sound
    // and the alarm.
    if (!video || !IsVideoAvailable()) {
        PlayUi(&UiManager::alertAc);
        Haptics::Light();
        if (UiManager::ins) UiManager::ins->ActiveNoInternetAlarm();
        return false;
    }
    PlayUi(&UiManager::clickAc);
    Haptics::Light();
    video->ShowAds(placement, kind);
    return true;
}

void WeaponManager::ClickAdd20RVButton() {
    // The buttons are hidden only once a video has started; after a failure they stay, so that the
    // player can try again or go on.
    if (!ShowVideo("add20", 0)) return;
    Show(buttonNextGo, false);
    Show(buttonAdd20RVGo, false);
}

void WeaponManager::ClickEquipButton() { ShowVideo("unlock_gruop_0", 2); }
void WeaponManager::ClickUnlockItemRandomButton() { ShowVideo("unlock_skin", 4); }
void WeaponManager::ClickUnlockGroupButton() { ShowVideo("unlock_gruop_1", 5); }

void WeaponManager::SendUnlockEvent(const WeaponGroup& group) const {
    const std::string name = "unlock_weaponGroup_" + (group.parameter ? group.parameter->name : std::string());
    Analytics::DesignEvent(name);
    // The second event waits for the config to be ready and is dropped, not queued, if it is not.
    if (Config::ins && Config::ins->isConfigReady) Analytics::AppEvent(name);
}

bool WeaponManager::TakeGroup(int id) {
    WeaponGroup* group = Group(id);
    if (!group) return false;
    Haptics::Light();
    // Ownership comes first: SelectGroup refuses a locked group and equips a weapon only from an
    // owned one.
    group->MakeOwned();
    SelectGroup(id);
    // The group is the player's even when its remembered weapon could not be equipped.
    RefreshSaveParameters();
    SendUnlockEvent(*group);
    return true;
}

void WeaponManager::Equip() {
    // The group is taken before the panel closes, because closing changes currentUnlockGroupId. If
    // there is no such group, the panel stays open.
    if (!TakeGroup(currentUnlockGroupId)) return;
    // Taking the group is the panel's way on too: closing it alone would
    // leave the won level with nothing on the screen to carry on.
    CloseUnlockPanelAndGoOn();
}

void WeaponManager::UnlockGroup() { TakeGroup(GetSelectedGroupId()); }

// Grants a group by its record's name and leaves the selection and the weapon in hand alone. An
// unknown name gives only the vibration.
void WeaponManager::UnlockGroup(const std::string& nameGroup) {
    Haptics::Light();
    WeaponGroup* group = GetWeaponGroup(nameGroup);
    if (!group) return;
    group->MakeOwned();
    SendUnlockEvent(*group);
}

// The strings are the names the fields are visited under, so they must match the data that uses
// them, "progessGo" included. Working state of the two routines, such as lockWeaponItems and
// addValue, is not listed.
void WeaponManager::VisitFields(FieldVisitor& v) {
    v("wmPanelGo", wmPanelGo);
    v("weaponGroups", weaponGroups);
    v("alertGo", alertGo);
    v("wmAs", wmAs);
    v("progressAc", progressAc);
    v("buttonShopGo", buttonShopGo);
    v("minIteration", minIteration);
    v("maxIteration", maxIteration);
    v("minTimeUnlockItem", minTimeUnlockItem);
    v("maxTimeUnlockItem", maxTimeUnlockItem);
    v("buttonUnlockGo", buttonUnlockGo);
    v("buttonUnlockRVGo", buttonUnlockRVGo);
    v("buttonUnlockGroupRVGo", buttonUnlockGroupRVGo);
    v("unlockAllTextGo", unlockAllTextGo);
    v("buttonUnlockMoneyTextUI", buttonUnlockMoneyTextUI);
    v("currentUnlockGroupId", currentUnlockGroupId);
    v("unlockKof", unlockKof);
    v("unlockPanelAnim", unlockPanelAnim);
    v("progressUnlockIm", progressUnlockIm);
    v("iconUnlockIm", iconUnlockIm);
    v("unlockTextUi", unlockTextUi);
    v("timeUnlockAnim", timeUnlockAnim);
    v("timeHaptic", timeHaptic);
    v("buttonNextGo", buttonNextGo);
    v("buttonAdd20RVGo", buttonAdd20RVGo);
    v("equipButtonGo", equipButtonGo);
    v("progessGo", progessGo);
    v("startWeapon", startWeapon);
    v("groupsData", groupsData);
    v("weapons", weapons);
    v("groupTemplate", groupTemplate);
    v("itemTemplate", itemTemplate);
    v("groupsRt", groupsRt);
    v("groupSpacing", groupSpacing);
    v("itemColumns", itemColumns);
    v("itemSpacing", itemSpacing);
    v("isFillIcon", isFillIcon);
}

void WeaponManager::VisitOperations(OperationVisitor& v) {
    using Self = WeaponManager;
    v("IsActive", this, &Self::SetIsActive);
    v("ActiveWMP", this, &Self::ActiveWMP);
    v("SelectGroup", this, &Self::SelectGroup);
    v("SelectNextGroup", this, &Self::SelectNextGroup);
    v("SelectPreviousGroup", this, &Self::SelectPreviousGroup);
    // The overloads need the cast to tell the compiler which one is meant, and each gets a name of
    // its own so that both can be reached.
    v("SelectWeapon", this, static_cast<void (Self::*)(int)>(&Self::SelectWeapon));
    v("SelectWeapon(string)", this, static_cast<void (Self::*)(const std::string&)>(&Self::SelectWeapon));
    v("ActiveUnlockPanel", this, &Self::ActiveUnlockPanel);
    v("AddUnlock", this, &Self::AddUnlock);
    v("AddUnlockRV", this, &Self::AddUnlockRV);
    v("AddUnlockLevel", this, &Self::AddUnlockLevel);
    v("ActiveNextButton", this, static_cast<void (Self::*)()>(&Self::ActiveNextButton));
    v("ActiveNextButton(bool)", this, static_cast<void (Self::*)(bool)>(&Self::ActiveNextButton));
    v("ActiveButtonEquip", this, &Self::ActiveButtonEquip);
    v("ActiveButtonUnlockRVRandom", this, &Self::ActiveButtonUnlockRVRandom);
    v("UpdateInfo", this, &Self::UpdateInfo);
    v("ActiveAlert", this, &Self::ActiveAlert);
    v("ClickUnlockItemRandomButton", this, &Self::ClickUnlockItemRandomButton);
    v("UnlockItemRandom", this, &Self::UnlockItemRandom);
    v("ClickNextButton", this, &Self::ClickNextButton);
    v("ClickAdd20RVButton", this, &Self::ClickAdd20RVButton);
    v("ClickEquipButton", this, &Self::ClickEquipButton);
    v("ClickUnlockGroupButton", this, &Self::ClickUnlockGroupButton);
    v("Equip", this, &Self::Equip);
    v("UnlockGroup", this, static_cast<void (Self::*)()>(&Self::UnlockGroup));
    v("UnlockGroup(string)", this, static_cast<void (Self::*)(const std::string&)>(&Self::UnlockGroup));
    v("ActiveTimer", this, &Self::ActiveTimer);
}

}  // namespace lf

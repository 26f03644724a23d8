/*
 * Builds the hand-skin screen from content, passes its records through the save store, and handles
 * selecting, wearing and drawing skins. Initialize depends on its order: building creates the
 * tabs, cards and records, loading brings the records up to date, and only then can the selection
 * be applied and the views painted. The selection lives in the groups and records; itemGroup is
 * just the result of the last GetSelectedGroup call. A draw settles its result in the records
 * first and then plays a highlight, during which isUnlockRandom turns clicks away.
 */
#include "game/collection/ArmsManager.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionUi.h"
#include "game/collection/Item.h"
#include "game/collection/ItemGroup.h"
#include "game/collection/UpdateArmsGroup.h"
#include "game/flow/ConvertFormat.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf {

namespace {

constexpr auto Play = &CollectionUi::Play;
constexpr auto Show = &CollectionUi::Show;

// The highlight of a draw: its first wait, the bounds of its step count
// (upper bound exclusive) and the lengths its steps fall between.
constexpr float kFirstWait = 0.5f;
constexpr int kMinSteps = 5;
constexpr int kMaxSteps = 10;
constexpr float kSlowStep = 0.5f;
constexpr float kFastStep = 0.1f;

// Path of a skin's name inside the groups data, for an error message. Indexes count from zero:
// Where(1, 2) gives "groups[1].items[2].arms", the third skin of the second group.
std::string Where(size_t group, size_t item) {
    return "groups[" + std::to_string(group) + "].items[" + std::to_string(item) + "].arms";
}

}  // namespace

void ArmsManager::SetIsActive(bool isActive) { Show(buttonShopGo, isActive); }

// ---- start and records ----

void ArmsManager::Initialize() {
    BuildGroups();
    LoadRecords();
    SelectGroup();
    WearFallback();
    ActiveButtonUnlock();
    UpdateInfo();
}

// Runs after SelectGroup in Initialize, so a skin worn through the selection comes first: a player
// who already has gameArms is left alone.
void ArmsManager::WearFallback() {
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (!player || !startArms || player->gameArms) return;
    // A scene built without the binding still dresses the player.
    if (onSelectArms.listenerCount() == 0) return player->SetArms(*startArms);
    onSelectArms.Invoke(startArms.get());
}

void ArmsManager::BuildGroups() {
    // Later calls stop here, so the tabs and cards are built once. Without groupsData, itemGroups
    // keeps what it already holds; with it, the list is emptied and refilled.
    if (isBuilt_) return;
    isBuilt_ = true;
    if (!groupsData) return;
    itemGroups.clear();
    for (size_t g = 0; g < groupsData->groups.size(); ++g) BuildGroup(groupsData->groups[g], g);
}

// The first match wins. Templates without a record are passed over, so BuildItem can use the
// returned skin's parameter without testing it; null means no template has the name.
Arms* ArmsManager::FindTemplate(const std::string& name) const {
    for (const auto& a : arms) {
        if (a && a->parameter && a->parameter->name == name) return a.get();
    }
    return nullptr;
}

// Anchors at (0, 0) and (1, 1) with a zero size delta stretch the page over its whole parent.
// Without pagesT the page hangs under the manager itself.
GameObject& ArmsManager::MakePage(const std::string& name) {
    GameObject& page = gameObject().scene().CreateObject(name, pagesT ? pagesT.get() : &transform());
    RectTransform& rt = page.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 0), Vec2(1, 1));
    rt.SetSizeDelta(Vec2(0, 0));
    return page;
}

void ArmsManager::BuildGroup(const ArmsGroupsData::Group& data, size_t index) {
    Scene& scene = gameObject().scene();
    Transform* tabParent = groupsT ? groupsT.get() : &transform();
    GameObject& go = groupTemplate ? Instantiate(*groupTemplate, tabParent) : scene.CreateObject(data.name, tabParent);
    go.name = data.name;
    Parameter& record = go.AddComponent<Parameter>();
    record.name = data.name;
    record.progress = data.progress;
    record.maxProgress = data.maxProgress;
    record.isSelect = data.isSelect;
    if (!data.icon.empty()) record.icon = Assets::Load<Sprite>(data.icon);
    ItemGroup& group = go.AddComponent<ItemGroup>();
    group.parameter = &record;
    group.unlockMoney = data.unlockMoney;
    group.updateGroup = go.GetComponent<UpdateArmsGroup>();
    if (UpdateArmsGroup* view = go.GetComponent<UpdateArmsGroup>(); view && view->textUI) view->textUI->SetText(data.label);
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        // Centres the row of tabs on 0: three groups at a spacing of 270 get offsets -1, 0 and 1,
        // so x is -270, 0 and 270; two groups get -135 and 135. At least one group exists here, so
        // the unsigned size minus 1 cannot wrap.
        const float offset = static_cast<float>(index) - static_cast<float>(groupsData->groups.size() - 1) / 2.0f;
        rt->SetAnchoredPosition(Vec2(offset * groupSpacing, rt->anchoredPosition.y));
    }
    const Ref<ArmsManager> self = this;
    const Ref<ItemGroup> tab = &group;
    if (Button* button = go.GetComponent<Button>()) {
        button->onClick.AddListener([self, tab] {
            if (self && tab) self->ClickSelectGroup(*tab);
        });
    }
    // BuildItem hangs the cards on panelGo when there is one, so the page has to exist before the
    // loop. Without a card template no page is made here.
    if (itemTemplate) group.panelGo = &MakePage(data.name + "_page");
    for (size_t i = 0; i < data.items.size(); ++i) BuildItem(group, data, index, i);
    // Added last: if BuildItem throws for a skin name without a template, the list does not hold a
    // half-built group.
    itemGroups.emplace_back(&group);
}

void ArmsManager::BuildItem(ItemGroup& group, const ArmsGroupsData::Group& groupData, size_t groupIndex, size_t index) {
    const ArmsGroupsData::Item& data = groupData.items[index];
    Arms* skin = FindTemplate(data.arms);
    if (!skin) throw ContentError(groupsData.path(), Where(groupIndex, index), "\"" + data.arms + "\" is none of the game's hand skins");
    // The record belongs to the skin template, not to the card, so content's starting state is
    // written there. Ownership is kept as progress: an owned skin starts at its maxProgress,
    // another at 0.
    Parameter& p = *skin->parameter;
    p.progress = data.isOwned ? p.maxProgress : 0;
    p.isSelect = data.isSelect;
    Transform* parent = group.panelGo ? &group.panelGo->transform() : &group.transform();
    GameObject& go = itemTemplate ? Instantiate(*itemTemplate, parent) : gameObject().scene().CreateObject(data.arms, parent);
    go.name = data.arms;
    Item* found = go.GetComponent<Item>();
    Item& item = found ? *found : go.AddComponent<Item>();
    item.typeItem = TypeItem::Arms;
    item.arms = skin;
    // Needs typeItem and arms set above, since the item's record comes from its skin.
    item.Initialize();
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        // Keeps the division and remainder below valid when content sets itemColumns to 0 or less.
        const int columns = std::max(1, itemColumns);
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        // The number of cards in this card's row, smaller in a short last row. With 5 skins in 3
        // columns and a spacing of (300, 330), index 4 has column 1, row 1 and inRow min(3, 5 - 3)
        // = 2, so x is (1 - 0.5) * 300 = 150 and y is -330; index 3 gets x -150.
        const int inRow = std::min(columns, static_cast<int>(groupData.items.size()) - row * columns);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * itemSpacing.x;
        rt->SetAnchoredPosition(Vec2(x, -static_cast<float>(row) * itemSpacing.y));
    }
    const Ref<ArmsManager> self = this;
    const Ref<Item> card = &item;
    item.onSelectArms.AddListener([self](Arms* worn) {
        if (self) self->onSelectArms.Invoke(worn);
    });
    if (Button* button = go.GetComponent<Button>()) {
        button->onClick.AddListener([self, card] {
            if (self && card) self->ClickSelectItem(*card);
        });
    }
    group.items.emplace_back(&item);
}

std::vector<Parameter*> ArmsManager::Records() const {
    std::vector<Parameter*> records;
    for (const auto& group : itemGroups) {
        if (!group) continue;
        if (group->parameter) records.push_back(group->parameter.get());
        for (const auto& item : group->items) {
            if (item && item->parameter) records.push_back(item->parameter.get());
        }
    }
    return records;
}

// Comes after BuildGroups, so the records already hold content's starting values when they are
// handed to the store. Without a store they simply keep those values.
void ArmsManager::LoadRecords() {
    // A skin's record is its template's, known only once the item is set up.
    for (auto& group : itemGroups) {
        if (!group) continue;
        for (auto& item : group->items) {
            if (item) item->Initialize();
        }
    }
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) return;
    for (Parameter* record : Records()) store->LoadOrRegister(*record);
}

void ArmsManager::RefreshSaveParameters() {
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) return;
    // Every record goes back before the single SaveJson, so one save covers them all.
    for (Parameter* record : Records()) store->WriteBack(*record);
    store->SaveJson();
}

// ---- selection ----

ItemGroup* ArmsManager::GetSelectedGroup() {
    // Cleared first so that no earlier group lingers when none is selected. UpdateInfo relies on
    // this field right after its call.
    itemGroup = nullptr;
    for (auto& group : itemGroups) {
        if (group && group->isSelect()) {
            itemGroup = group;
            break;
        }
    }
    return itemGroup.get();
}

// When no group is selected, SelectItem is not called from here, and Initialize leaves the skin to
// WearFallback.
void ArmsManager::SelectGroup() {
    if (isUnlockRandom) return;
    for (auto& group : itemGroups) {
        if (!group) continue;
        if (!group->isSelect()) {
            group->UnSelect();
            continue;
        }
        group->Select();
        SelectItem();
    }
}

void ArmsManager::SelectItem() {
    if (isUnlockRandom) return;
    for (auto& group : itemGroups) {
        if (group && group->isSelect()) group->SelectItem(group->GetSelectItem());
    }
}

void ArmsManager::ClickSelectGroup(ItemGroup& group) {
    if (isUnlockRandom) return;
    if (!group.isUnlock()) return CollectionUi::Refuse();
    Play(&UiManager::selectAc);
    Haptics::Light();
    // Every tab is unselected first because GetSelectedGroup takes the first selected group in the
    // list: one left selected ahead of the clicked tab would win over it.
    for (auto& g : itemGroups) {
        if (g) g->UnSelect();
    }
    group.Select();
    // Has to follow Select, because it acts on selected groups only. Changing the tab therefore
    // also applies that group's own skin.
    SelectItem();
    ActiveButtonUnlock();
    RefreshSaveParameters();
}

void ArmsManager::ClickSelectItem(Item& item) {
    if (isUnlockRandom) return;
    ItemGroup* group = GetSelectedGroup();
    // Only a skin on the shown page can be worn from it.
    const bool isOnShownPage = group && std::find(group->items.begin(), group->items.end(), Ref<Item>(&item)) != group->items.end();
    if (!item.isUnlock() || !isOnShownPage) return CollectionUi::Refuse();
    Play(&UiManager::selectAc);
    Haptics::Light();
    group->SelectItem(&item);
    RefreshSaveParameters();
}

// ---- screen and views ----

void ArmsManager::Active() {
    if (isUnlockRandom) return;
    Play(&UiManager::clickAc);
    Haptics::Light();
    Log::Info("hand-skin screen opened");
    // The views are refreshed before the panel appears, as the money may have changed while it was
    // closed.
    UpdateInfo();
    ActiveButtonUnlock();
    Show(panelGo, true);
}

void ArmsManager::Deactive() {
    // A running draw blocks closing as well, so the screen stays up until the highlight has ended.
    if (isUnlockRandom) return;
    Play(&UiManager::clickAc);
    Haptics::Light();
    Log::Info("hand-skin screen closed");
    ActiveAlert();
    Show(panelGo, false);
}

void ArmsManager::UpdateInfo() {
    if (ItemGroup* group = GetSelectedGroup()) {
        group->UpdateInfo();
        for (auto& item : group->items) {
            if (item) item->UpdateInfo();
        }
    }
    // The tabs of the other groups show them unselected.
    for (auto& group : itemGroups) {
        // GetSelectedGroup has just set itemGroup, so the selected tab is not refreshed twice.
        // With none selected it is null, and every tab is refreshed here.
        if (group && group != itemGroup) group->UpdateInfo();
    }
    ActiveAlert();
}

void ArmsManager::ActiveButtonUnlock() {
    const ItemGroup* group = GetSelectedGroup();
    if (!group) return;
    if (buttonUnlockMoneyTextUI) buttonUnlockMoneyTextUI->SetText(ConvertFormat::Number(static_cast<float>(group->unlockMoney)));
    const bool hasLocked = group->HasLockedItem();
    // The button needs an unlocked group with something left to win, while the text needs only
    // that nothing is left. A locked group that still has locked skins shows neither.
    Show(buttonUnlockGo, group->isUnlock() && hasLocked);
    Show(unlockAllTextGo, !hasLocked);
}

void ArmsManager::ActiveAlert() {
    // Hidden first, so that running through the loops without a find leaves it off. Groups other
    // than the selected one count too.
    Show(alertGo, false);
    const int money = CollectionUi::Money();
    for (const auto& group : itemGroups) {
        if (!group) continue;
        for (const auto& item : group->items) {
            if (!item || item->isUnlock() || money <= group->unlockMoney) continue;
            Show(alertGo, true);
            return;
        }
    }
}

// ---- random draw ----

void ArmsManager::ClickUnlockGroupItemRandom() {
    if (isUnlockRandom) return;
    ItemGroup* group = GetSelectedGroup();
    if (!group) return;
    // Read before the records change below, because from then on the selected skin is the winner
    // and the highlight would lose its starting point.
    Item* start = group->GetSelectItem();
    // The highlight starts on the worn skin, and nothing locked means nothing
    // to win: either way the money stays where it is.
    if (!start || !group->HasLockedItem()) {
        CollectionUi::Refuse();
        Log::Info("hand-skin draw refused in {}: {}", group->Name(), start ? "every skin owned" : "no skin worn");
        return;
    }
    if (CollectionUi::Money() < group->unlockMoney) {
        CollectionUi::Refuse();
        CollectionUi::AskForMoney();
        return;
    }
    Play(&UiManager::clickAc);
    Haptics::Success();
    // Gathered before the winner is made owned, so the highlight can also pass over the winner on
    // its way. The list cannot be empty, since HasLockedItem was tested above.
    std::vector<Ref<Item>> candidates;
    for (auto& item : group->items) {
        if (item && !item->isUnlock()) candidates.push_back(item);
    }
    Item* winner = group->GetRandomLockItem();
    // The winner is owned and worn in the records, and saved with the price,
    // before the highlight plays: closing the game meanwhile loses nothing.
    winner->MakeOwned();
    // Moves the worn mark in the records only; the group's SelectItem is called when the highlight
    // ends.
    for (auto& item : group->items) {
        if (item && item->parameter) item->parameter->isSelect = item.get() == winner;
    }
    SaveSystem* store = SaveSystem::ins.get();
    // Has to come before SetMoney, so that the file it writes holds the won skin together with the
    // paid price.
    for (auto& item : group->items) {
        if (store && item && item->parameter) store->WriteBack(*item->parameter);
    }
    // Without a HUD Money() is 0 and a positive price was refused above, so the other branch is
    // reached only by a draw that costs nothing.
    if (UiManager::ins) {
        UiManager::ins->SetMoney(CollectionUi::Money() - group->unlockMoney);  // writes the file, records included
    } else if (store) {
        store->SaveJson();
    }
    Log::Info("hand-skin draw won: {}", winner->Name());
    StartRoutine(UnlockGroupItemAnim(group, start, winner, std::move(candidates)));
}

// The candidates are taken by value because the routine outlives the call that starts it; a
// reference to the caller's list would dangle after the first wait.
Routine ArmsManager::UnlockGroupItemAnim(ItemGroup* groupPtr, Item* startPtr, Item* winnerPtr, std::vector<Ref<Item>> candidates) {
    const Ref<ItemGroup> group = groupPtr;
    const Ref<Item> winner = winnerPtr;
    Ref<Item> shown = startPtr;
    // While this is set, the clicks, opening, closing, SelectGroup and SelectItem all return at
    // once. It is cleared only on the routine's last line, so a new early exit would have to clear
    // it too.
    isUnlockRandom = true;
    if (shown) shown->SelectUI(false);
    co_await WaitSeconds{kFirstWait};
    // The upper bound is exclusive, so this gives 5 to 9 steps.
    const int steps = Random::Range(kMinSteps, kMaxSteps);
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < steps; ++i) {
        Play(&UiManager::clickAc);
        Haptics::Light();
        if (shown) shown->SelectUI(false);
        // The last step lands on the winner drawn before the highlight began.
        shown = i == steps - 1 ? winner : candidates[static_cast<size_t>(Random::Range(0, count))];
        if (shown) shown->SelectUI(true);
        // The waits shorten as the highlight runs: with 5 steps they are 0.5, 0.42, 0.34, 0.26 and
        // 0.18 seconds. The fraction stays below 1, so kFastStep itself is not reached.
        co_await WaitSeconds{math::Lerp(kSlowStep, kFastStep, static_cast<float>(i) / static_cast<float>(steps))};
    }
    if (group && winner) {
        // Called on the group directly, because the manager's own SelectItem returns while
        // isUnlockRandom is set.
        group->SelectItem(winner.get());
        ActiveButtonUnlock();
        RefreshSaveParameters();
    }
    Haptics::Success();
    isUnlockRandom = false;
}

// itemGroup, isUnlockRandom and isBuilt_ are left out, as they are state the code sets while
// running.
void ArmsManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("itemGroups", itemGroups);
    v("alertGo", alertGo);
    v("buttonShopGo", buttonShopGo);
    v("buttonUnlockGo", buttonUnlockGo);
    v("unlockAllTextGo", unlockAllTextGo);
    v("buttonUnlockMoneyTextUI", buttonUnlockMoneyTextUI);
    v("startArms", startArms);
    v("groupsData", groupsData);
    v("arms", arms);
    v("groupTemplate", groupTemplate);
    v("itemTemplate", itemTemplate);
    v("groupsT", groupsT);
    v("pagesT", pagesT);
    v("groupSpacing", groupSpacing);
    v("itemColumns", itemColumns);
    v("itemSpacing", itemSpacing);
    v("onSelectArms", onSelectArms);
}

// The strings are the names the operations are bound by, and they can differ from the method:
// "IsActive" calls SetIsActive.
void ArmsManager::VisitOperations(OperationVisitor& v) {
    using Self = ArmsManager;
    v("IsActive", this, &Self::SetIsActive);
    v("Active", this, &Self::Active);
    v("Deactive", this, &Self::Deactive);
    v("ClickSelectGroup", this, &Self::ClickSelectGroup);
    v("ClickSelectItem", this, &Self::ClickSelectItem);
    v("ClickUnlockGroupItemRandom", this, &Self::ClickUnlockGroupItemRandom);
    v("SelectGroup", this, &Self::SelectGroup);
    v("SelectItem", this, &Self::SelectItem);
    v("UpdateInfo", this, &Self::UpdateInfo);
    v("ActiveButtonUnlock", this, &Self::ActiveButtonUnlock);
    v("ActiveAlert", this, &Self::ActiveAlert);
    v("RefreshSaveParameters", this, &Self::RefreshSaveParameters);
}

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/collection/Arms.h"
#include "game/collection/ArmsGroupsData.h"

namespace lf {

class Parameter;

class Item;
class ItemGroup;
class Text;

// The hand-skin collection: owned groups of skins, the skin worn from the
// selected group, and random draws of a group's locked skins for its price.
// Every change is written back to the save store at once.
//
// Content gives the groups as `groupsData` (collection/arms_groups.json) and
// the skin templates they name as `arms`; Initialize builds one tab per
// group from `groupTemplate` under `groupsT`, a page per group under
// `pagesT`, and a card per skin from `itemTemplate` on it. Without the
// templates it builds bare objects, which keep every rule but draw nothing.
class ArmsManager : public Component {
public:
    LF_COMPONENT(ArmsManager)

    Ref<GameObject> panelGo;  // the screen
    std::vector<Ref<ItemGroup>> itemGroups;
    Ref<GameObject> alertGo;       // badge: a skin can be bought
    Ref<GameObject> buttonShopGo;  // the screen's button in the menu
    Ref<ItemGroup> itemGroup;      // the group last looked up as selected
    bool isUnlockRandom = false;   // a draw is running
    Ref<GameObject> buttonUnlockGo;
    Ref<GameObject> unlockAllTextGo;
    Ref<Text> buttonUnlockMoneyTextUI;
    // Worn at start while no group selects a skin.
    Ref<Arms> startArms;
    Asset<ArmsGroupsData> groupsData;
    std::vector<Ref<Arms>> arms;  // the templates groupsData names
    Asset<Template> groupTemplate;
    Asset<Template> itemTemplate;
    Ref<Transform> groupsT;
    Ref<Transform> pagesT;
    float groupSpacing = 270;  // between the tabs' middles
    int itemColumns = 3;
    Vec2 itemSpacing{300, 330};  // between the cards' middles; a short last row is centred
    // Told of the skin to wear; content binds it to SetArms of the player.
    // Every skin card's own hook passes its skin on to it.
    EventHook<Arms*> onSelectArms;

    // Shows or hides the menu button (menus on, play off).
    void SetIsActive(bool isActive);
    void Initialize();
    void Active();
    void Deactive();

    void ClickSelectGroup(ItemGroup& group);
    void ClickSelectItem(Item& item);
    void ClickUnlockGroupItemRandom();

    void SelectGroup();
    void SelectItem();
    void UpdateInfo();
    void ActiveButtonUnlock();
    void ActiveAlert();
    void RefreshSaveParameters();
    ItemGroup* GetSelectedGroup();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void BuildGroups();
    void BuildGroup(const ArmsGroupsData::Group& data, size_t index);
    void BuildItem(ItemGroup& group, const ArmsGroupsData::Group& groupData, size_t groupIndex, size_t index);
    GameObject& MakePage(const std::string& name);
    Arms* FindTemplate(const std::string& name) const;
    // Every group's and skin's save record, each group before its skins.
    std::vector<Parameter*> Records() const;
    void LoadRecords();
    void WearFallback();
    Routine UnlockGroupItemAnim(ItemGroup* group, Item* start, Item* winner, std::vector<Ref<Item>> candidates);

    bool isBuilt_ = false;
};

}  // namespace lf

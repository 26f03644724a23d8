#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class GameObject;
class Item;
class Parameter;
class UpdateGroup;

// A group of a generic collection: its record, the price of one draw, its
// items, the page that shows them while the group is selected and the view
// that draws the group itself.
class ItemGroup : public Component {
public:
    LF_COMPONENT(ItemGroup)

    Ref<Parameter> parameter;
    bool isGetToUnlock = false;  // kept for groups shared with the weapon screen; unused here
    int unlockMoney = 0;         // price of one draw
    std::vector<Ref<Item>> items;
    Ref<GameObject> panelGo;
    Ref<UpdateGroup> updateGroup;

    std::string Name() const;
    bool isUnlock() const;
    bool isToUnlock() const { return !isUnlock(); }
    bool isSelect() const;
    bool HasLockedItem() const;

    void Select();
    void UnSelect();
    void UpdateInfo();
    void Unlock(int value);

    Item* GetItem(const std::string& name) const;
    Item* GetItem(int id) const;
    int GetItemId(const std::string& name) const;
    Item* GetSelectItem() const;
    // A uniformly random item among those not owned; none when every item is.
    Item* GetRandomLockItem() const;
    void SelectItem(const std::string& name);
    void SelectItem(Item* item);
    void UnSelectItems();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

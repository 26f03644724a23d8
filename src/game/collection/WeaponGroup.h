#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/UpdateGroup.h"

namespace lf {

class GameObject;
class Image;
class Parameter;
class ProgressPanel;
class RectTransform;
class WeaponItem;

// How far a group is: locked below the reached band, reached inside the
// last `unlockKof` points (shown, takeable for a video, nothing drawable),
// owned at maxProgress.
enum class TypeGroupState { Locked = 0, Reached = 1, Owned = 2 };

// A group of weapons in the shop: its record, the price of a draw, its items.
class WeaponGroup : public Component {
public:
    LF_COMPONENT(WeaponGroup)

    static constexpr int kViewBand = UpdateGroup::kViewBand;

    Ref<Parameter> parameter;
    bool isGetToUnlock = false;  // filled by the unlock panel after won levels
    int unlockMoney = 0;         // price of one draw
    std::vector<Ref<WeaponItem>> weaponItems;
    Ref<GameObject> weaponGroupPanelGo;
    Ref<RectTransform> weaponGroupPanelRt;
    Ref<Image> iconIm;
    Ref<Image> panelIm;
    Vec4 lockIconCol{0.2f, 0.2f, 0.2f, 1};
    Vec4 unlockIconCol{1, 1, 1, 1};
    Vec4 lockPanelCol{0.6f, 0.6f, 0.6f, 1};
    Vec4 unlockPanelCol{1, 1, 1, 1};
    Ref<ProgressPanel> progress;  // how far a locked group is; may be absent

    TypeGroupState State(int unlockKof) const;
    bool isSelect() const;
    void SetSelect(bool isSelect) const;
    void MakeOwned() const;
    // The highest progress a fill may reach: the rest is only ever granted whole.
    int FillLimit(int unlockKof) const;
    bool HasLockedItem() const;
    // The last item, in array order, whose weapon is selected; none if none.
    WeaponItem* SelectedItem() const;
    WeaponItem* FindItem(int id) const;

    void UpdateInfo();
    // The group's card was tapped: the shop shows this group.
    void Click();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

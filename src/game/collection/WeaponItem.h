#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

class Image;
class Parameter;
class Weapon;

// One weapon of a group in the shop. The record is the weapon template's
// own Parameter, so the equipped copy and the shop agree on its name.
class WeaponItem : public Component {
public:
    LF_COMPONENT(WeaponItem)

    int id = 0;  // the item's id inside its group
    Ref<Weapon> weapon;
    Ref<Image> iconIm;
    Ref<Image> panelIm;
    Ref<Image> selectIm;
    Vec4 lockIconCol{0.2f, 0.2f, 0.2f, 1};
    Vec4 unlockIconCol{1, 1, 1, 1};
    Vec4 selectPanelCol{1, 0.85f, 0.3f, 1};
    Vec4 unselectPanelCol{1, 1, 1, 1};
    Vec4 selectSelectCol{1, 1, 1, 1};
    Vec4 unselectSelectCol{1, 1, 1, 0};

    Parameter* parameter() const;
    bool isOwned() const;
    bool isSelect() const;
    void SetSelect(bool isSelect) const;
    void MakeOwned() const;

    void UpdateInfo();
    void SelectUI(bool isSelect);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

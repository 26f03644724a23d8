#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "game/collection/UpdateGroup.h"

namespace lf {

class Image;
class RectTransform;

// A weapon group's look: colours and size by its band and selection, the
// selected item's icon from the band on, the group's own icon below it.
class UpdateWeaponGroup : public UpdateGroup {
public:
    LF_COMPONENT(UpdateWeaponGroup)

    Ref<RectTransform> panelRt;
    Ref<Image> iconIm;
    Ref<Image> panelIm;
    Vec4 lockIconCol{0.2f, 0.2f, 0.2f, 1};
    Vec4 unlockIconCol{1, 1, 1, 1};
    Vec4 lockPanelCol{0.6f, 0.6f, 0.6f, 1};
    Vec4 unlockPanelCol{1, 1, 1, 1};

    void UpdateInfo(const Parameter& parameter, const Item* item) override;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

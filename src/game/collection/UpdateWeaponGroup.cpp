/*
 * Draws a weapon group from its record and its selected item. Being in the band decides the icon
 * and its colour, while selection alone decides the size.
 */
#include "game/collection/UpdateWeaponGroup.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/Item.h"
#include "game/persistence/Parameter.h"

namespace lf {

void UpdateWeaponGroup::UpdateInfo(const Parameter& parameter, const Item* item) {
    const bool isInBand = parameter.progress >= parameter.maxProgress - kViewBand;
    // A selected group below the band grows but keeps the locked panel colour.
    if (panelIm) panelIm->color = isInBand && parameter.isSelect ? unlockPanelCol : lockPanelCol;
    if (panelRt) panelRt->sizeDelta = parameter.isSelect ? Vec2(200, 250) : Vec2(175, 225);
    ShowProgress(parameter, isInBand);
    if (!iconIm) return;
    iconIm->color = isInBand ? unlockIconCol : lockIconCol;
    // Without an item, or with one that has no record, the group's own icon stands in.
    const Parameter* shown = isInBand && item ? item->parameter.get() : nullptr;
    iconIm->SetSprite(shown ? shown->icon : parameter.icon);
}

void UpdateWeaponGroup::VisitFields(FieldVisitor& v) {
    UpdateGroup::VisitFields(v);
    v("panelRt", panelRt);
    v("iconIm", iconIm);
    v("panelIm", panelIm);
    v("lockIconCol", lockIconCol);
    v("unlockIconCol", unlockIconCol);
    v("lockPanelCol", lockPanelCol);
    v("unlockPanelCol", unlockPanelCol);
}

}  // namespace lf

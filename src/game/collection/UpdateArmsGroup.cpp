/*
 * Draws a group's tab from its record alone. Progress decides the label's colour, selection
 * decides the size, and the panel's colour needs both.
 */
#include "game/collection/UpdateArmsGroup.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/Parameter.h"

namespace lf {

void UpdateArmsGroup::UpdateInfo(const Parameter& parameter, const Item* item) {
    (void)item;
    // With a maxProgress of 100 and a band of 10, the band starts at 90: 89 is still drawn locked.
    const bool isInBand = parameter.progress >= parameter.maxProgress - kViewBand;
    if (textUI) textUI->color = isInBand ? unlockTextCol : lockTextCol;
    if (panelIm) panelIm->color = isInBand && parameter.isSelect ? unlockPanelCol : lockPanelCol;
    if (panelRt) panelRt->sizeDelta = parameter.isSelect ? Vec2(250, 150) : Vec2(200, 125);
    ShowProgress(parameter, isInBand);
}

void UpdateArmsGroup::VisitFields(FieldVisitor& v) {
    UpdateGroup::VisitFields(v);
    v("panelRt", panelRt);
    v("textUI", textUI);
    v("panelIm", panelIm);
    v("lockTextCol", lockTextCol);
    v("unlockTextCol", unlockTextCol);
    v("lockPanelCol", lockPanelCol);
    v("unlockPanelCol", unlockPanelCol);
}

}  // namespace lf

/*
 * Paints a collection card from two flags: ownership picks the picture's tint and cutoff and shows
 * the lock, while selection picks the panel and mark colours. ShowItem applies both and ends in
 * SelectUI, which can also be called alone when only the selection changes. Parts that are not set
 * are skipped.
 */
#include "game/collection/ItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/persistence/Parameter.h"

namespace lf {

void ItemView::SelectUI(bool isSelect) {
    if (panelIm) panelIm->color = isSelect ? selectPanelCol : unselectPanelCol;
    if (selectIm) selectIm->color = isSelect ? selectSelectCol : unselectSelectCol;
    if (checkGo) checkGo->SetActive(isSelect);
}

void ItemView::ShowItem(const Parameter* record, bool isOwned, bool isSelect) {
    if (iconIm) {
        iconIm->color = isOwned ? unlockIconCol : lockIconCol;
        iconIm->alphaCutoff = isOwned ? 0.0f : lockIconCutoff;
        if (record) iconIm->SetSprite(record->icon);
    }
    if (lockGo) lockGo->SetActive(!isOwned);
    SelectUI(isSelect);
}

void ItemView::VisitView(FieldVisitor& v) {
    v("iconIm", iconIm);
    v("panelIm", panelIm);
    v("selectIm", selectIm);
    v("lockIconCol", lockIconCol);
    v("unlockIconCol", unlockIconCol);
    v("selectPanelCol", selectPanelCol);
    v("unselectPanelCol", unselectPanelCol);
    v("selectSelectCol", selectSelectCol);
    v("unselectSelectCol", unselectSelectCol);
    v("lockIconCutoff", lockIconCutoff);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(lockIconCutoff >= 0 && lockIconCutoff < 1)) v.Reject("lockIconCutoff", "expected 0 (off) up to, not including, 1");
    v("lockGo", lockGo);
    v("checkGo", checkGo);
}

}  // namespace lf

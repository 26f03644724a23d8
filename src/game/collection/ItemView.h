#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

class Image;
class Parameter;

// The card of one item in a collection screen, weapon or hand skin alike:
// its picture tinted by ownership, and the panel and mark that show it selected.
class ItemView : public Component {
public:
    Ref<Image> iconIm;
    Ref<Image> panelIm;
    Ref<Image> selectIm;
    Vec4 lockIconCol{0.2f, 0.2f, 0.2f, 1};
    Vec4 unlockIconCol{1, 1, 1, 1};
    Vec4 selectPanelCol{1, 0.85f, 0.3f, 1};
    Vec4 unselectPanelCol{1, 1, 1, 1};
    Vec4 selectSelectCol{1, 1, 1, 1};
    Vec4 unselectSelectCol{1, 1, 1, 0};
    // The picture of a card not owned is cut out at this coverage, so its
    // silhouette carries no sparks or shadow; 0 tints the whole picture.
    float lockIconCutoff = 0;
    Ref<GameObject> lockGo;   // the lock over a card not owned; may be absent
    Ref<GameObject> checkGo;  // the tick on the selected card, and on a draw's highlighted one; may be absent

    void SelectUI(bool isSelect);

protected:
    // The record's picture, tinted by `isOwned`, and the selection look.
    void ShowItem(const Parameter* record, bool isOwned, bool isSelect);
    // The view's fields, in their declared order, for the card's own visitor.
    void VisitView(FieldVisitor& v);
};

}  // namespace lf

#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "game/collection/UpdateGroup.h"

namespace lf {

class Image;
class RectTransform;
class Text;

// A hand-skin group's tab: its label and panel coloured by its band and
// selection, larger while selected.
class UpdateArmsGroup : public UpdateGroup {
public:
    LF_COMPONENT(UpdateArmsGroup)

    Ref<RectTransform> panelRt;
    Ref<Text> textUI;
    Ref<Image> panelIm;
    Vec4 lockTextCol{0.5f, 0.5f, 0.5f, 1};
    Vec4 unlockTextCol{1, 1, 1, 1};
    Vec4 lockPanelCol{0.6f, 0.6f, 0.6f, 1};
    Vec4 unlockPanelCol{1, 1, 1, 1};

    void UpdateInfo(const Parameter& parameter, const Item* item) override;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

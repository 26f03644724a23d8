#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Sprite.h"

namespace lf {

class Image;
class RectTransform;

// One level's unit on the menu's progress bar: a coloured block whose height
// tells the current level, and the icon of the level's event above it.
class ProgressUnit : public Component {
public:
    LF_COMPONENT(ProgressUnit)

    Ref<GameObject> unitGo;
    Ref<RectTransform> unitRt;
    Ref<Image> unitIm;
    Ref<Image> iconIm;
    Ref<GameObject> iconGo;  // shown only with an icon

    ProgressUnit() { SkipFrameHooks(); }

    // Keeps the unit's width.
    void SetUnit(const Vec4& color, float height, const Asset<Sprite>& sprite);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

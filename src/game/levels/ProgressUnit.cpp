/*
 * Applies a colour, a height and an icon to one unit of the bar, skipping any part that is not
 * assigned.
 */
#include "game/levels/ProgressUnit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf {

void ProgressUnit::SetUnit(const Vec4& color, float height, const Asset<Sprite>& sprite) {
    if (unitIm) unitIm->color = color;
    if (unitRt) unitRt->SetSizeWithCurrentAnchors(1, height);
    if (iconIm) iconIm->SetSprite(sprite);
    // An empty sprite switches the icon object off, so a redrawn unit doesn't keep showing an
    // earlier icon.
    if (iconGo) iconGo->SetActive(static_cast<bool>(sprite));
}

void ProgressUnit::VisitFields(FieldVisitor& v) {
    v("unitGo", unitGo);
    v("unitRt", unitRt);
    v("unitIm", unitIm);
    v("iconIm", iconIm);
    v("iconGo", iconGo);
}

}  // namespace lf

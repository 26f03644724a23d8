/*
 * Switches a gem panel slot between filled and empty through gemGo, setting the picture before the
 * object is shown.
 */
#include "game/collection/GemSlot.h"

#include "engine/ui/Image.h"

namespace lf {

void GemSlot::Active(const Asset<Sprite>& icon) {
    if (iconIm) iconIm->SetSprite(icon);
    if (gemGo) gemGo->SetActive(true);
}

void GemSlot::Deactive() {
    if (gemGo) gemGo->SetActive(false);
}

void GemSlot::VisitFields(FieldVisitor& v) {
    v("gemGo", gemGo);
    v("iconIm", iconIm);
}

bool GemSlot::isShown() const { return gemGo && gemGo->activeSelf(); }

}  // namespace lf

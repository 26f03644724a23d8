/*
 * Colours a star's image with onCol or offCol, as RateUsManager asks for each rating; without an
 * image nothing happens.
 */
#include "game/collection/RateStar.h"

#include "engine/ui/Image.h"

namespace lf {

void RateStar::SetActive(bool isActive) {
    if (starIm) starIm->color = isActive ? onCol : offCol;
}

void RateStar::VisitFields(FieldVisitor& v) {
    v("starIm", starIm);
    v("offCol", offCol);
    v("onCol", onCol);
}

void RateStar::VisitOperations(OperationVisitor& v) { v("SetActive", this, &RateStar::SetActive); }

}  // namespace lf

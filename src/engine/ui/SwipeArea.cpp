/*
 * Turns a finished drag into a left or right swipe event. The press and end positions held by the
 * pointer data decide it, so the path between them does not matter.
 */
#include "engine/ui/SwipeArea.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/PointerEventData.h"

namespace lf {

void SwipeArea::OnDrag(PointerEventData& eventData) { (void)eventData; }

void SwipeArea::OnEndDrag(PointerEventData& eventData) {
    const Vec2 travel = eventData.position - eventData.pressPosition;
    // A tie counts as vertical: travel of (70, 70) raises nothing.
    if (std::abs(travel.x) < minDistance || std::abs(travel.x) <= std::abs(travel.y)) return;
    if (travel.x < 0) {
        onSwipeLeft.Invoke();
    } else {
        onSwipeRight.Invoke();
    }
}

void SwipeArea::VisitFields(FieldVisitor& v) {
    v("minDistance", minDistance);
    if (minDistance < 0) v.Reject("minDistance", "a distance is 0 or more pixels");
    v("onSwipeLeft", onSwipeLeft);
    v("onSwipeRight", onSwipeRight);
}

}  // namespace lf

#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/ui/DragHandler.h"

namespace lf {

// A sideways swipe over this object or anything below it: a drag that ends
// at least `minDistance` screen pixels left or right of where it began, and
// more sideways than up or down, raises onSwipeLeft or onSwipeRight (pages
// of a screen turned by a finger). It needs a graphic to be hit, which may
// be see-through.
class SwipeArea : public Component, public DragHandler {
public:
    LF_COMPONENT(SwipeArea)

    float minDistance = 60;
    EventHook<> onSwipeLeft;   // the finger went left: the next page
    EventHook<> onSwipeRight;  // the finger went right: the previous page

    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

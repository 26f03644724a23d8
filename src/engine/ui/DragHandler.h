#pragma once
#include "engine/ui/PointerEventData.h"

namespace lf {

// Implemented by UI components that follow a pointer held and moved: the
// drag begins once the pointer has moved past the event system's threshold,
// then every move is a drag, and lifting the pointer ends it.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) { (void)eventData; }
    virtual void OnDrag(PointerEventData& eventData) = 0;
    virtual void OnEndDrag(PointerEventData& eventData) { (void)eventData; }
};

}  // namespace lf

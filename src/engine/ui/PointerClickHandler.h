#pragma once
#include "engine/ui/PointerEventData.h"

namespace lf {

// Implemented by UI components that take clicks: a press and a lift over the
// same handler, found on the object hit or above it.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace lf

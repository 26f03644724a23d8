#pragma once
#include "engine/ui/PointerEventData.h"

namespace lf {

// Implemented by UI components that take a pointer going down on them: the
// UI event system sends it to the first one found on the object hit or above it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace lf

#pragma once
#include "engine/ui/PointerEventData.h"

namespace lf {

// Implemented by UI components that took a press: the pointer's lifting goes
// to the object that took the press, wherever the pointer is by then.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace lf

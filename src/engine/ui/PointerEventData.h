#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class GameObject;

// One pointer's state as a handler sees it. Positions are screen pixels,
// origin bottom left. Pointer 0 is the primary one (the first finger, the
// left mouse button).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};          // since the previous event of this pointer
    Vec2 pressPosition{0};  // where it went down
    Ref<GameObject> pointerEnter;  // the object hit under the pointer now
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    bool isDragging = false;
    bool isEligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last click
};

}  // namespace lf

#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace lf {

// The touch area: tells a tap (the finger lifted within timeCheckHold) from
// a hold (still down when it runs out) and reports the finger's screen
// position. A tap raises onDown then onUp, in the frame the finger lifts; a
// hold raises onHoldDown, then onDrag for every move and onHoldUp on lifting.
// A touch that went down before play began (the one that starts it, on the
// same area) reports neither: it starts the level, it does not strike.
class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    LF_COMPONENT(Joystick)

    Ref<GameObject> joyGo;
    Vec2 input{0, 0};  // the finger's last screen position, pixels
    Vec2 pos0{0, 0};   // where the touch went down
    EventHook<Vec2> onDown;
    EventHook<Vec2> onHoldDown;
    EventHook<Vec2> onDrag;
    EventHook<Vec2> onUp;
    EventHook<Vec2> onHoldUp;
    bool isCheckHold = false;  // the hold check runs
    float timeCheckHold = 0;   // seconds
    float currentTimeCheckHold = 0;

    void StartCheckHold();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    static bool IsPrimary(const PointerEventData& eventData);
    static bool isPlaying();
    Routine CheckHold();

    bool isPressBeforePlay_ = false;
};

}  // namespace lf

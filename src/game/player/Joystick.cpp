#include "game/player/Joystick.h"

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/GameLogic.h"

namespace lf {

// Only the primary pointer (the first finger, the mouse) strikes: a second
// finger landing mid-drag must not restart the hold check or end the drag.
bool Joystick::IsPrimary(const PointerEventData& eventData) { return eventData.pointerId == 0; }

// Without a game flow (a bare touch area) every touch counts.
bool Joystick::isPlaying() { return !GameLogic::ins || GameLogic::ins->isGame; }

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    input = eventData.position;
    pos0 = eventData.position;
    isPressBeforePlay_ = !isPlaying();
    StartCheckHold();
}

void Joystick::StartCheckHold() {
    currentTimeCheckHold = 0;
    if (isCheckHold) return;
    StartRoutine(CheckHold());
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    input = eventData.position;
    onDrag.Invoke(input);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    if (isCheckHold) {
        isCheckHold = false;  // the check then reports a tap
        return;
    }
    if (isPressBeforePlay_) return;
    onHoldUp.Invoke(input);
    input = Vec2(0);
}

// The finger's time down is counted in game time, a frame at a time; the
// frame it lifts in reports the tap, so the whip answers in that same frame.
Routine Joystick::CheckHold() {
    isCheckHold = true;
    currentTimeCheckHold = 0;
    while (isCheckHold && currentTimeCheckHold <= timeCheckHold) {
        currentTimeCheckHold += Time::deltaTime();
        co_await WaitFrame{};
    }
    if (isPressBeforePlay_) {
        isCheckHold = false;
        co_return;
    }
    if (isCheckHold) {
        onHoldDown.Invoke(input);
    } else {
        onDown.Invoke(input);
        onUp.Invoke(input);
    }
    isCheckHold = false;
}

void Joystick::VisitFields(FieldVisitor& v) {
    v("joyGo", joyGo);
    v("input", input);
    v("pos0", pos0);
    v("onDown", onDown);
    v("onHoldDown", onHoldDown);
    v("onDrag", onDrag);
    v("onUp", onUp);
    v("onHoldUp", onHoldUp);
    v("isCheckHold", isCheckHold);
    v("timeCheckHold", timeCheckHold);
    if (timeCheckHold < 0) v.Reject("timeCheckHold", "must be 0 or above");
    v("currentTimeCheckHold", currentTimeCheckHold);
}

void Joystick::VisitOperations(OperationVisitor& v) { v("StartCheckHold", this, &Joystick::StartCheckHold); }

}  // namespace lf

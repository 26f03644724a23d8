/*
 * Sends pointer clicks and direct presses down one path, Press, which invokes onClick only while
 * the button is interactable. The pressed flag is kept apart and does not decide whether a click
 * counts.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace lf {

void Button::VisitFields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("onClick", onClick);
}

void Button::VisitOperations(OperationVisitor& v) {
    v("Press", this, &Button::Press);
    // The method is private, so outside callers reach it by this name.
    v("SetInteractable", this, &Button::SetInteractable);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) isPressed_ = true;
}

void Button::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    // Cleared without asking IsInteractable(), or a button disabled while held would stay pressed.
    isPressed_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    Press();
}

}  // namespace lf

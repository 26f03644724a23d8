#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace lf {

class Graphic;

// Raises onClick when clicked while interactable (its own flag and every
// canvas group above it). Pointer hits reach it through a graphic on its
// object or below it.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    LF_COMPONENT(Button)

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    EventHook<> onClick;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

    bool IsInteractable() const;
    bool isPressed() const { return isPressed_; }
    // A click as the pointer would give it.
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void SetInteractable(bool value) { interactable = value; }
    bool isPressed_ = false;
};

}  // namespace lf

#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

namespace lf {

// A panel shown and hidden by its animator: the bool "isActive" plays the
// show and hide states, triggers play one-off effects. The operations let
// buttons and other event hooks drive a panel from content.
class UiPanel : public Component {
public:
    LF_COMPONENT(UiPanel)

    Ref<Animator> panelAnim;  // none: the Animator on this object
    std::string activeParameter = "isActive";
    // Raised by the show and hide clips' closing events.
    EventHook<> onShown;
    EventHook<> onHidden;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

    bool IsActive() const;
    void SetIsActive(bool isActive);
    void Active() { SetIsActive(true); }
    void Deactive() { SetIsActive(false); }
    void Trigger(std::string name);
    void OnPanelShown() { onShown.Invoke(); }
    void OnPanelHidden() { onHidden.Invoke(); }

private:
    Animator* animator() const;
};

}  // namespace lf

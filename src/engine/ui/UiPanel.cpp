/*
 * Drives a panel's visibility through one animator bool and passes its closing events on to hooks.
 * The panel keeps no shown flag of its own: SetIsActive writes the animator's parameter and
 * IsActive reads it back. Content reaches the same methods by the names given in VisitOperations.
 */
#include "engine/ui/UiPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

void UiPanel::VisitFields(FieldVisitor& v) {
    v("panelAnim", panelAnim);
    v("activeParameter", activeParameter);
    v("onShown", onShown);
    v("onHidden", onHidden);
}

void UiPanel::VisitOperations(OperationVisitor& v) {
    v("Active", this, &UiPanel::Active);
    v("Deactive", this, &UiPanel::Deactive);
    v("SetIsActive", this, &UiPanel::SetIsActive);
    v("Trigger", this, &UiPanel::Trigger);
    v("OnPanelShown", this, &UiPanel::OnPanelShown);
    v("OnPanelHidden", this, &UiPanel::OnPanelHidden);
}

Animator* UiPanel::animator() const {
    // The assigned animator wins; the one on this object is only the fallback.
    if (Animator* a = panelAnim.get()) return a;
    return GetComponent<Animator>();
}

bool UiPanel::IsActive() const {
    Animator* a = animator();
    // Without an animator the panel counts as hidden.
    return a && a->GetBool(activeParameter);
}

void UiPanel::SetIsActive(bool isActive) {
    Animator* a = animator();
    if (!a) {
        Log::Warn("panel '{}' has no animator", gameObject().Path());
        return;
    }
    a->SetBool(activeParameter, isActive);
}

void UiPanel::Trigger(std::string name) {
    if (Animator* a = animator()) a->SetTrigger(name);
}

}  // namespace lf

/*
 * Switches the gem's animator bool and passes two calls outward, one to the UI manager's sell
 * button and one to the onDeactive listeners.
 */
#include "game/levels/LevelGem.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UiManager.h"

namespace lf {

void LevelGem::Active() {
    if (gemAnim) gemAnim->SetBool("isActive", true);
}

void LevelGem::Deactive() {
    if (gemAnim) gemAnim->SetBool("isActive", false);
}

void LevelGem::ActiveSell() {
    if (UiManager::ins) UiManager::ins->ActiveSellButton();
}

// Hiding takes two steps: Deactive only clears the animator bool, and listeners hear nothing until
// this is called.
void LevelGem::DeactiveAction() { onDeactive.Invoke(); }

void LevelGem::VisitFields(FieldVisitor& v) {
    v("gemRt", gemRt);
    v("gemAnim", gemAnim);
    v("iconIm", iconIm);
    v("onDeactive", onDeactive);
}

void LevelGem::VisitOperations(OperationVisitor& v) {
    v("Active", this, &LevelGem::Active);
    v("Deactive", this, &LevelGem::Deactive);
    v("ActiveSell", this, &LevelGem::ActiveSell);
    v("DeactiveAction", this, &LevelGem::DeactiveAction);
}

}  // namespace lf

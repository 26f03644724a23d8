/*
 * Moves the button and the thorns together through one pair of animator triggers. Active sends
 * "On" and starts a coroutine that sends "Off" through Deactive after timeActive seconds; the
 * isActive flag turns a repeated call to either into a no-op.
 */
#include "game/mobs/SwitchThorn.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "game/flow/Sound.h"

namespace lf {

// Button and thorns get the same trigger name, so each animator needs both "On" and "Off"; empty
// references are skipped.
void SwitchThorn::SetTriggers(const char* name) {
    if (buttonAnim) buttonAnim->SetTrigger(name);
    for (const auto& thorn : thornAnim) {
        if (thorn) thorn->SetTrigger(name);
    }
}

void SwitchThorn::Active() {
    if (isActive) return;
    isActive = true;
    Haptics::Medium();
    SetTriggers("On");
    Sound::Play(effectAs.get(), effectAc);
    StartRoutine(DeactiveTimer(timeActive));
}

void SwitchThorn::Deactive() {
    if (!isActive) return;
    isActive = false;
    SetTriggers("Off");
}

Routine SwitchThorn::DeactiveTimer(float time) {
    co_await WaitSeconds{time};
    Deactive();
}

void SwitchThorn::VisitFields(FieldVisitor& v) {
    v("switchThornGo", switchThornGo);
    v("timeActive", timeActive);
    v("buttonAnim", buttonAnim);
    v("thornAnim", thornAnim);
    v("effectAs", effectAs);
    v("effectAc", effectAc);
    v("isActive", isActive);
}

void SwitchThorn::VisitOperations(OperationVisitor& v) {
    v("Active", this, &SwitchThorn::Active);
    v("Deactive", this, &SwitchThorn::Deactive);
}

}  // namespace lf

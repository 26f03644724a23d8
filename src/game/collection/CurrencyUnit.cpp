/*
 * Places a reward object in the level and runs its opening. Active sets the animator's trigger and
 * starts a timer, and from there two paths run side by side. The timer ends in Action, which opens
 * the panel and fires onAction1, while the animation's events reach the other operations by their
 * registered names.
 */
#include "game/collection/CurrencyUnit.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"

namespace lf {

// Both copies are set because the panel keeps its own string and does not read this one.
void CurrencyUnit::SetStringValue(const std::string& value) {
    stringValue = value;
    if (currencyUnitUI) currencyUnitUI->SetStringValue(value);
}

void CurrencyUnit::Initialize(const Vec3& position, const Vec3& direction) {
    // Without a currencyUnitT the component's own transform is moved instead.
    Transform& placed = currencyUnitT ? *currencyUnitT : transform();
    placed.SetPositionAndRotation(position, math::LookRotation(direction));
    if (currencyUnitGo) currencyUnitGo->SetActive(true);
}

void CurrencyUnit::Active() {
    if (currencyUnitAnim) currencyUnitAnim->SetTrigger("Active");
    StartRoutine(ActionTimer());
    Log::Info("treasure opens: {}", name);
}

Routine CurrencyUnit::ActionTimer() {
    // The wait suspends only this routine; Active does not wait for the panel.
    co_await WaitSeconds{timeActiveActionTimer};
    Action();
}

void CurrencyUnit::Action() {
    if (currencyUnitUI) currencyUnitUI->Active();
    onAction1.Invoke();
}

void CurrencyUnit::EndAnimAction() {
    if (UiManager::ins) UiManager::ins->EndLevelCompleted();
}

void CurrencyUnit::Haptic() { Haptics::Light(); }

void CurrencyUnit::PlaySound() { Sound::Play(soundEffectAs.get(), actionAc); }

void CurrencyUnit::VisitFields(FieldVisitor& v) {
    v("name", name);
    v("currencyUnitGo", currencyUnitGo);
    v("currencyUnitT", currencyUnitT);
    v("currencyUnitAnim", currencyUnitAnim);
    v("currencyUnitUI", currencyUnitUI);
    v("soundEffectAs", soundEffectAs);
    v("actionAc", actionAc);
    v("timeActiveActionTimer", timeActiveActionTimer);
    v("stringValue", stringValue);
    v("onAction1", onAction1);
}

void CurrencyUnit::VisitOperations(OperationVisitor& v) {
    v("Active", this, &CurrencyUnit::Active);
    v("Action", this, &CurrencyUnit::Action);
    v("EndAnimAction", this, &CurrencyUnit::EndAnimAction);
    v("Haptic", this, &CurrencyUnit::Haptic);
    v("PlaySound", this, &CurrencyUnit::PlaySound);
}

}  // namespace lf

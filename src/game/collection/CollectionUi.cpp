/*
 * Reaches the HUD through UiManager::ins and tests it on each use, so screens can call these
 * helpers without a HUD.
 */
#include "game/collection/CollectionUi.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"

namespace lf {

// The caller names a clip by member pointer, and it is read from the current UiManager.
void CollectionUi::Play(Asset<AudioClip> UiManager::*clip) {
    UiManager* ui = UiManager::ins.get();
    if (ui) Sound::Play(ui->menuAs.get(), ui->*clip);
}

void CollectionUi::Refuse() {
    Play(&UiManager::alertAc);
    Haptics::Failure();
}

// Without a HUD the money is 0, so a positive price cannot be met.
int CollectionUi::Money() { return UiManager::ins ? UiManager::ins->Money() : 0; }

void CollectionUi::AskForMoney() {
    if (UiManager::ins && UiManager::ins->moneyAnim) UiManager::ins->moneyAnim->SetTrigger("AddMoney");
}

void CollectionUi::Show(const Ref<GameObject>& go, bool isShown) {
    if (go) go->SetActive(isShown);
}

}  // namespace lf

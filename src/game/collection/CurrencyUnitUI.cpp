/*
 * Opens and closes the reward panel, chooses which take button shows and handles the press. A
 * plain press closes the panel and calls GetCurrency at once, whereas a video press only starts
 * the video and leaves the panel open. GetCurrency is virtual, so a press reaches a derived
 * panel's own grant, while the base one goes straight on to ContinueWonLevel.
 */
#include "game/collection/CurrencyUnitUI.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/flow/UiManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

namespace {
void Show(const Ref<GameObject>& g, bool isShown) {
    if (g) g->SetActive(isShown);
}

RewardedVideoAds* Rewarded() { return AdsManager::ins ? AdsManager::ins->rewardedVideo.get() : nullptr; }
}  // namespace

void CurrencyUnitUI::Active() {
    if (panelAnim) panelAnim->SetBool("isActive", true);
}

void CurrencyUnitUI::Deactive() {
    if (panelAnim) panelAnim->SetBool("isActive", false);
}

void CurrencyUnitUI::ActiveButton() {
    // A panel without the video form offers the plain one, so the player
    // always has a way on.
    const bool isVideo = AdsManager::IsRewardedVideoAvailable() && buttonRVGo;
    Show(buttonRVGo, isVideo);
    Show(buttonGo, !isVideo);
}

void CurrencyUnitUI::ClickButton(bool isRv) {
    if (UiManager::ins) UiManager::ins->ClickSound();
    Haptics::Light();
    if (!isRv) {
        // Both buttons go before the reward is handed out, so a second press cannot take it again.
        Show(buttonGo, false);
        Show(buttonRVGo, false);
        Deactive();
        GetCurrency(false);
        return;
    }
    RewardedVideoAds* video = Rewarded();
    // This comes before the availability test, so a press that finds no video still reaches
    // ClickShowAds.
    if (video) video->ClickShowAds(kPlacement);
    if (!video || !AdsManager::IsRewardedVideoAvailable()) {
        // The buttons stay as they are, so the player can press again.
        if (UiManager::ins) UiManager::ins->ActiveNoInternetAlarm();
        return;
    }
    // Past the return above, video is not null. No reward is given on this path itself.
    Show(buttonRVGo, false);
    video->ShowAds(kPlacement, kRewardKind);
}

void CurrencyUnitUI::GetCurrency(bool isRv) {
    // The gem chest's panel: the gem comes through the scene's bindings, and
    // the won level goes on as after any other reward.
    Log::Info("gem chest taken{}", isRv ? " with the video" : "");
    ContinueWonLevel();
}

void CurrencyUnitUI::ContinueWonLevel() {
    UiManager* ui = UiManager::ins.get();
    if (!ui) return;
    // Cleared before EndAddMoneyAction runs, so a value set earlier cannot carry over into it.
    ui->isAddMoneyOnly = false;
    ui->EndAddMoneyAction();
}

void CurrencyUnitUI::DeactiveAction() { onDeactive.Invoke(); }

void CurrencyUnitUI::VisitFields(FieldVisitor& v) {
    v("panelAnim", panelAnim);
    v("currencyTextUI", currencyTextUI);
    v("buttonGo", buttonGo);
    v("buttonRVGo", buttonRVGo);
    v("stringValue", stringValue);
    v("onDeactive", onDeactive);
}

void CurrencyUnitUI::VisitOperations(OperationVisitor& v) {
    using Self = CurrencyUnitUI;
    v("Active", this, &Self::Active);
    v("Deactive", this, &Self::Deactive);
    v("ActiveButton", this, &Self::ActiveButton);
    v("ClickButton", this, &Self::ClickButton);
    v("GetCurrency", this, &Self::GetCurrency);
    v("DeactiveAction", this, &Self::DeactiveAction);
}

}  // namespace lf

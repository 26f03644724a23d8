#include "game/collection/RateUsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAds.h"

namespace lf {

namespace {
void Show(const Ref<GameObject>& g, bool isShown) {
    if (g) g->SetActive(isShown);
}
}  // namespace

void RateUsManager::Active(bool isOpen) {
    if (isOpen) {
        Open();
    } else {
        Close();
    }
}

void RateUsManager::Open() {
    isActive = true;
    Show(rateUsPanelGo, true);
    Show(rateUsGo, true);
    Show(rateThanksGo, false);
    currentRate = 0;
    isClick = false;
}

void RateUsManager::Close() {
    isActive = false;
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->clickAc);
    Haptics::Light();
    Show(rateUsPanelGo, false);
    Show(rateUsGo, false);
    Show(rateThanksGo, false);
    if (SaveSystem* store = SaveSystem::ins.get()) {
        store->save.isRateUs = true;
        store->SaveJson();
    }
    InterstitialAds* ads = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    if (ads && ads->isReadyShowAds()) {
        ads->ShowAds("exitRateUs", 0);
        return;
    }
    if (GameLogic::ins) GameLogic::ins->ActiveTreasure();
}

void RateUsManager::VisitFields(FieldVisitor& v) {
    v("rateUsPanelGo", rateUsPanelGo);
    v("rateUsGo", rateUsGo);
    v("rateThanksGo", rateThanksGo);
    v("currentRate", currentRate);
    v("isActive", isActive);
    v("isClick", isClick);
}

void RateUsManager::VisitOperations(OperationVisitor& v) { v("Active", this, &RateUsManager::Active); }

}  // namespace lf

/*
 * Runs the rate prompt from opening to its answer. SetRate takes the first star pressed, repaints
 * the card and schedules Rate, which shows the thanks card for a low rating, or closes the prompt
 * and opens the store page for a high one. Close records the prompt in the save and passes control
 * on, to an interstitial if one is ready and otherwise to GameLogic. isActive guards against a
 * second closing and late ratings, and isClick holds the first choice.
 */
#include "game/collection/RateUsManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "game/collection/RateStar.h"
#include "game/collection/StoreLink.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAds.h"

namespace lf {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};

void Show(const Ref<GameObject>& g, bool isShown) {
    if (g) g->SetActive(isShown);
}

void PlayClick() {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->clickAc);
    Haptics::Light();
}

}  // namespace

void RateUsManager::Awake() {
    // The desktop has no package to report for itself; its identifier is the
    // one the store settings give.
    if (storeSettings) AppInfo::SetIdentifier(storeSettings->applicationId);
}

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
    UpdateLook(currentRate);
    // Together with the zeroed rating, this lets a reopened prompt take a new first choice.
    isClick = false;
}

void RateUsManager::Close() {
    // Closed already (the card's × pressed while a rating was on its way):
    // the level's end must go on once, not twice.
    if (!isActive) return;
    isActive = false;
    PlayClick();
    Show(rateUsPanelGo, false);
    Show(rateUsGo, false);
    Show(rateThanksGo, false);
    if (SaveSystem* store = SaveSystem::ins.get()) {
        // Set on every closing, whether or not the player gave a rating.
        store->save.isRateUs = true;
        store->SaveJson();
    }
    InterstitialAds* ads = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    if (ads && ads->isReadyShowAds()) {
        ads->ShowAds("exitRateUs", 0);
        // With an ad started, ActiveTreasure is not called from here; a closing leads to one or
        // the other.
        return;
    }
    if (GameLogic::ins) GameLogic::ins->ActiveTreasure();
}

void RateUsManager::UpdateLook(int rate) {
    for (size_t i = 0; i < rateStars.size(); ++i) {
        // Lights the stars below the rating: at 3, indices 0 to 2 are lit and the rest dim; at 0
        // none is lit.
        if (rateStars[i]) rateStars[i]->SetActive(static_cast<int>(i) <= rate - 1);
    }
    // The faces are indexed by the rating itself, entry 0 standing for no rating, so covering them
    // all takes kMaxRate + 1 sprites. A rating past the end of the list keeps the previous face.
    const size_t face = static_cast<size_t>(std::clamp(rate, 0, kMaxRate));
    if (rateUsIm) {
        if (rate > 0) {
            rateUsIm->color = kWhite;
        } else if (offCol.size() > 1) {
            // With fewer than two colours the picture keeps the tint it has. SetActiveButton uses
            // the same list for the buttons.
            rateUsIm->color = offCol[1];
        }
    }
    if (face >= emojis.size()) return;
    if (rateUsIm) rateUsIm->SetSprite(emojis[face]);
    if (rateThanksIm) rateThanksIm->SetSprite(emojis[face]);
}

void RateUsManager::SetRate(int rate) {
    // A star pressed on a closed prompt, or twice, changes nothing: the
    // first choice is the answer.
    if (isClick || !isActive) return;
    PlayClick();
    currentRate = std::clamp(rate, 0, kMaxRate);
    UpdateLook(currentRate);
    // Rate takes no argument and reads currentRate when the delay ends, so the choice must be
    // stored before this.
    Invoke<&RateUsManager::Rate>(kRateDelay);
    isClick = true;
}

// Answers at once instead of waiting for the delay, and does nothing while no star is chosen. The
// call scheduled by SetRate may still follow: after a store rating it finds the prompt closed, and
// after a low one it shows the same thanks card again.
void RateUsManager::ClickRate() { Rate(); }

void RateUsManager::Rate() {
    // A rating whose answer comes after the prompt was closed is dropped:
    // the player said no by closing it.
    if (currentRate <= 0 || !isActive) return;
    if (currentRate < kStoreRate) {
        // Below kStoreRate the prompt stays active with the thanks card up, so it still takes
        // Active(false) to end it and let the game go on.
        Show(rateUsGo, false);
        Show(rateThanksGo, true);
        return;
    }
    // Closing first means the save is written before the store page is opened.
    Active(false);
    OpenStorePage();
}

std::optional<std::string> RateUsManager::StoreUrl() const {
    // Without settings the result is empty, and OpenStorePage then logs a warning and opens
    // nothing.
    if (!storeSettings) return std::nullopt;
    return StoreLink::Url(storeSettings->storeBase, AppInfo::Identifier());
}

void RateUsManager::OpenStorePage() {
    const std::optional<std::string> url = StoreUrl();
    if (!url) {
        Log::Warn("RateUs: no store page for the application identifier \"{}\"", AppInfo::Identifier());
        return;
    }
    AppInfo::OpenURL(*url);
}

void RateUsManager::SetActiveButton(bool value) {
    const std::vector<Vec4>& colours = value ? onCol : offCol;
    // Buttons and colours are paired by index; a button without a matching colour is left as it
    // is.
    for (size_t i = 0; i < buttonIms.size() && i < colours.size(); ++i) {
        if (buttonIms[i]) buttonIms[i]->color = colours[i];
    }
}

void RateUsManager::VisitFields(FieldVisitor& v) {
    v("rateUsPanelGo", rateUsPanelGo);
    v("rateUsGo", rateUsGo);
    v("rateThanksGo", rateThanksGo);
    v("rateUsIm", rateUsIm);
    v("rateThanksIm", rateThanksIm);
    v("emojis", emojis);
    v("onCol", onCol);
    v("offCol", offCol);
    v("buttonIms", buttonIms);
    v("rateStars", rateStars);
    v("currentRate", currentRate);
    v("isActive", isActive);
    v("isClick", isClick);
    v("storeSettings", storeSettings);
}

void RateUsManager::VisitOperations(OperationVisitor& v) {
    v("Active", this, &RateUsManager::Active);
    v("SetRate", this, &RateUsManager::SetRate);
    v("ClickRate", this, &RateUsManager::ClickRate);
    v("Rate", this, &RateUsManager::Rate);
    v("SetActiveButton", this, &RateUsManager::SetActiveButton);
}

}  // namespace lf

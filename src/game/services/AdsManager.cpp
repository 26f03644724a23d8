/*
 * Starts the ad-mediation service and its three ad units, and keeps the game paused and silent
 * while a full-screen advert is up. Start runs InitializeAds, which turns advertising on and
 * subscribes to the service's hooks; those hooks all lead to SetAdOnScreen, where one flag tells a
 * real change from a repeated report. The availability queries ask the service afresh at each
 * call.
 */
#include "game/services/AdsManager.h"

#include "engine/ads/AdMediation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ApplicationEvents.h"
#include "game/flow/GameLogic.h"
#include "game/services/BannerAds.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

void AdsManager::InitializeAds() {
    Log::Info("ads: starting advertising");
    if (!mediationSettings) {
        Log::Error("AdsManager: no mediation settings, so no application key; advertising stays off");
        return;
    }
    AdMediation::Service().Init(mediationSettings->androidAppKey,
                                {TypeAdUnit::RewardedVideo, TypeAdUnit::Interstitial, TypeAdUnit::Banner});
    // Must be set before the units are initialised: the banner asks for its first load inside
    // Initialize and gives up at once while this is false.
    isActive = true;
    SubscribeScreenHooks();
    if (bannerAds) bannerAds->Initialize();
    if (interstitialAds) interstitialAds->Initialize();
    if (rewardedVideo) rewardedVideo->Initialize();
}

void AdsManager::SubscribeScreenHooks() {
    AdMediationHooks& hooks = AdMediation::Service().hooks;
    hooks.onInterstitialOpened.AddListener(*this, [this] { SetAdOnScreen(true); });
    hooks.onInterstitialClosed.AddListener(*this, [this] { SetAdOnScreen(false); });
    // A failed show may come without an opened event; SetAdOnScreen then finds its flag already
    // false and leaves pause and sound alone.
    hooks.onInterstitialShowFailed.AddListener(*this, [this](const AdError&) { SetAdOnScreen(false); });
    hooks.onRewardedVideoOpened.AddListener(*this, [this] { SetAdOnScreen(true); });
    hooks.onRewardedVideoClosed.AddListener(*this, [this] { SetAdOnScreen(false); });
    hooks.onRewardedVideoShowFailed.AddListener(*this, [this](const AdError&) { SetAdOnScreen(false); });
}

void AdsManager::SetAdOnScreen(bool isOnScreen) {
    // A second opened event must not get past here, or it would save the advert's own mute as the
    // player's setting and the sound would stay off after closing.
    if (isAdOnScreen_ == isOnScreen) return;
    isAdOnScreen_ = isOnScreen;
    // The advert covers the game: enemies must not walk up and kick while
    // the player watches it, and the advert has the sound to itself.
    if (GameLogic::ins) GameLogic::ins->SetPause(isOnScreen);
    if (isOnScreen) wasMuted_ = AudioListener::isMuted();
    // On closing, this puts back the state saved at opening: a game that was muted before stays
    // muted, one that was not is heard again.
    AudioListener::SetMuted(isOnScreen || wasMuted_);
}

void AdsManager::Awake() {
    ins = this;
    ApplicationEvents::Of(Scene::Current()).AddPauseListener(*this, [this](bool isPaused) { OnApplicationPause(isPaused); });
}

void AdsManager::OnApplicationPause(bool isPaused) { AdMediation::Service().OnApplicationPause(isPaused); }

bool AdsManager::isRewardedVideoAvailable() const { return AdMediation::Service().IsRewardedVideoAvailable(); }

bool AdsManager::isInterstitialLoaded() const { return AdMediation::Service().IsInterstitialReady(); }

void AdsManager::VisitFields(FieldVisitor& v) {
    v("bannerAds", bannerAds);
    v("interstitialAds", interstitialAds);
    v("rewardedVideo", rewardedVideo);
    v("mediationSettings", mediationSettings);
    v("isActive", isActive);
}

void AdsManager::VisitOperations(OperationVisitor& v) {
    v("InitializeAds", this, &AdsManager::InitializeAds);
    v("OnApplicationPause", this, &AdsManager::OnApplicationPause);
}

}  // namespace lf

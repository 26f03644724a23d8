#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"
#include "game/services/MediationSettings.h"

namespace lf {

class BannerAds;
class InterstitialAds;
class RewardedVideoAds;

// The way to advertising. On its first frame it starts the ad-mediation
// service with the game's application key and the three ad units, and then
// the banner, the interstitial pacing and the rewarded videos. Until then
// (and for good without `mediationSettings`) advertising is inactive: no
// countdown runs and no interstitial is ready. While a full-screen advert is
// up the game is paused and muted beneath it, as a phone pauses an app its
// advert covers.
class AdsManager : public Component, public SingleInstance<AdsManager> {
public:
    LF_COMPONENT(AdsManager)

    Ref<BannerAds> bannerAds;
    Ref<InterstitialAds> interstitialAds;
    Ref<RewardedVideoAds> rewardedVideo;
    Asset<MediationSettings> mediationSettings;
    bool isActive = false;

    // Registers the instance and listens for the application's pause.
    void Awake() override;
    void Start() override { InitializeAds(); }

    void InitializeAds();
    // The application paused (true) or resumed: passed on to the service.
    void OnApplicationPause(bool isPaused);

    // What the ad-mediation service has loaded.
    bool isRewardedVideoAvailable() const;
    bool isInterstitialLoaded() const;

    // The same through the single instance; false without one.
    static bool IsRewardedVideoAvailable() { return ins && ins->isRewardedVideoAvailable(); }

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void SubscribeScreenHooks();
    void SetAdOnScreen(bool isOnScreen);
    bool isAdOnScreen_ = false;
    bool wasMuted_ = false;
};

}  // namespace lf

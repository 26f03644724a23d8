#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class InterstitialAds;
class RewardedVideoAds;

// The way to advertising. No ad-mediation service is linked yet: advertising
// is never started (`isActive` stays false) and the service has nothing
// loaded, so every offer of a video or an interstitial takes its "none
// available" path.
class AdsManager : public Component, public SingleInstance<AdsManager> {
public:
    LF_COMPONENT(AdsManager)

    Ref<InterstitialAds> interstitialAds;
    Ref<RewardedVideoAds> rewardedVideo;
    bool isActive = false;

    void Awake() override { ins = this; }

    // What the ad-mediation service has loaded.
    bool isRewardedVideoAvailable() const { return false; }
    bool isInterstitialLoaded() const { return false; }

    // The same through the single instance; false without one.
    static bool IsRewardedVideoAvailable() { return ins && ins->isRewardedVideoAvailable(); }

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

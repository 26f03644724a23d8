#pragma once
#include "engine/ads/AdError.h"
#include "engine/ads/AdHook.h"
#include "engine/ads/AdImpression.h"
#include "engine/ads/AdPlacementInfo.h"

namespace lf {

// Everything the mediation service reports. Hooks are raised on the main
// thread, at the service's own step of the frame, never inside the call
// that asked for the work.
struct AdMediationHooks {
    // Interstitials.
    AdHook<> onInterstitialReady;
    AdHook<AdError> onInterstitialLoadFailed;
    AdHook<> onInterstitialShowSucceeded;
    AdHook<AdError> onInterstitialShowFailed;
    AdHook<> onInterstitialClicked;
    AdHook<> onInterstitialOpened;
    AdHook<> onInterstitialClosed;

    // Rewarded videos.
    AdHook<> onRewardedVideoOpened;
    AdHook<> onRewardedVideoClosed;
    AdHook<bool> onRewardedVideoAvailabilityChanged;
    AdHook<> onRewardedVideoStarted;
    AdHook<> onRewardedVideoEnded;
    AdHook<AdPlacementInfo> onRewardedVideoRewarded;
    AdHook<AdError> onRewardedVideoShowFailed;
    AdHook<AdPlacementInfo> onRewardedVideoClicked;

    // The banner.
    AdHook<> onBannerLoaded;
    AdHook<AdError> onBannerLoadFailed;
    AdHook<> onBannerClicked;
    AdHook<> onBannerScreenPresented;
    AdHook<> onBannerScreenDismissed;
    AdHook<> onBannerLeftApplication;

    // Every ad shown, with its revenue.
    AdHook<AdImpression> onImpressionSuccess;
};

}  // namespace lf

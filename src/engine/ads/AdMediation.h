#pragma once
#include <string>
#include <vector>

#include "engine/ads/AdMediationHooks.h"
#include "engine/ads/TypeAdUnit.h"
#include "engine/ads/TypeBannerSize.h"

namespace lf {

// The ad-mediation service: loads and shows interstitials, rewarded videos
// and a banner, and reports through `hooks`. One service is current at a
// time (`Service()`); until one is installed the current one has no network
// behind it: nothing ever loads and every show fails.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the service for the app the key names, with the formats it asks for.
    virtual void Init(const std::string& appKey, const std::vector<TypeAdUnit>& units) = 0;
    virtual bool isInitialized() const = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadBanner(TypeBannerSize size, TypeBannerPosition position) = 0;
    virtual void HideBanner() = 0;

    // The application went to the background (true) or came back.
    virtual void OnApplicationPause(bool isPaused) = 0;

    AdMediationHooks hooks;

    // The current service.
    static AdMediation& Service();
    // Installs `service` (not owned); null puts back the one without a network.
    static void SetService(AdMediation* service);
    static bool isServiceInstalled();
};

}  // namespace lf

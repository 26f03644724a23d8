#include "engine/ads/AdMediation.h"

#include "engine/core/Log.h"

namespace lf {

namespace {

// What a phone without any ad network linked sees: initialisation is
// accepted, nothing ever fills, and a show request is refused when the
// caller asks (callers check availability first, as they must anyway).
class NoNetworkMediation : public AdMediation {
public:
    void Init(const std::string&, const std::vector<TypeAdUnit>&) override { isInitialized_ = true; }
    bool isInitialized() const override { return isInitialized_; }
    bool IsInterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(const std::string& placement) override {
        Log::Warn("ads: no network to show interstitial '{}'", placement);
    }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string& placement) override {
        Log::Warn("ads: no network to show rewarded video '{}'", placement);
    }
    void LoadBanner(TypeBannerSize, TypeBannerPosition) override {}
    void HideBanner() override {}
    void OnApplicationPause(bool) override {}

private:
    bool isInitialized_ = false;
};

NoNetworkMediation& Fallback() {
    static NoNetworkMediation fallback;
    return fallback;
}

AdMediation*& Current() {
    static AdMediation* current = nullptr;
    return current;
}

}  // namespace

AdMediation& AdMediation::Service() { return Current() ? *Current() : Fallback(); }

void AdMediation::SetService(AdMediation* service) { Current() = service; }

bool AdMediation::isServiceInstalled() { return Current() != nullptr; }

}  // namespace lf

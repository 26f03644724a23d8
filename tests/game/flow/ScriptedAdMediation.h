#pragma once
#include <string>
#include <vector>

#include "engine/ads/AdMediation.h"

namespace lf::test {

// A mediation service the test drives: it holds what the test says is
// loaded, records what the game asks of it, and raises hooks only when the
// test does (through `hooks`).
class ScriptedAdMediation : public AdMediation {
public:
    void Init(const std::string& appKey, const std::vector<TypeAdUnit>& units) override {
        initKey = appKey;
        initUnits = units;
        isInitialized_ = true;
    }
    bool isInitialized() const override { return isInitialized_; }
    bool IsInterstitialReady() const override { return isInterstitialLoaded; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowInterstitial(const std::string& placement) override {
        shownInterstitials.push_back(placement);
        isInterstitialLoaded = false;
    }
    bool IsRewardedVideoAvailable() const override { return isVideoAvailable; }
    void ShowRewardedVideo(const std::string& placement) override {
        shownVideos.push_back(placement);
        isVideoAvailable = false;
    }
    void LoadBanner(TypeBannerSize, TypeBannerPosition) override { ++bannerLoads; }
    void HideBanner() override { ++bannerHides; }
    void OnApplicationPause(bool isPaused) override { this->isPaused = isPaused; }

    bool isInterstitialLoaded = false;
    bool isVideoAvailable = false;
    bool isPaused = false;
    int interstitialLoads = 0;
    int bannerLoads = 0;
    int bannerHides = 0;
    std::string initKey;
    std::vector<TypeAdUnit> initUnits;
    std::vector<std::string> shownInterstitials;
    std::vector<std::string> shownVideos;

private:
    bool isInitialized_ = false;
};

}  // namespace lf::test

#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdCreative.h"
#include "engine/ads/AdNetworkDemand.h"

namespace lf {

// How the local ad network behaves: the app it serves, how long a load
// takes, how often a request fills, whether the phone is offline, what an
// impression earns and what the adverts show. A content file such as
// config/ad_network.json; every field is required and checked.
class AdNetworkSettings {
public:
    std::string appKey;  // the application key this network serves; never logged
    uint32_t seed = 1;   // its own random source, so a run's game randomness is untouched
    bool isOffline = false;
    float loadLatencyMin = 0.5f;  // seconds a load takes, drawn between the two
    float loadLatencyMax = 2.0f;
    float interstitialFillRate = 1;  // chance that a load finds an advert
    float rewardedVideoFillRate = 1;
    float bannerFillRate = 1;
    float showFailRate = 0;               // chance that a loaded advert fails to show
    float rewardDelay = 0.3f;             // from a video's end to the network's reward report
    float rewardedVideoRetry = 8;         // seconds before a video load is tried again
    float interstitialCloseDelay = 5;     // countdown before the interstitial can be closed
    float rewardedVideoLength = 15;       // seconds a video plays
    float rewardedVideoSkipDelay = 3;     // the video card's close button appears after this
    float bannerRefresh = 30;             // a shown banner is replaced this often
    std::vector<AdNetworkDemand> networks;
    std::vector<AdCreative> creatives;

    static std::shared_ptr<AdNetworkSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<AdNetworkSettings> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<AdNetworkSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf

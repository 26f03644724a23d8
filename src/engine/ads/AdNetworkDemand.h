#pragma once
#include <optional>
#include <string>

namespace lf {

// One network behind the mediation service and what its impressions earn
// (US dollars per impression; absent when the network reports none).
struct AdNetworkDemand {
    std::string name;
    std::string instanceName;
    std::optional<double> interstitialRevenue;
    std::optional<double> rewardedVideoRevenue;
    std::optional<double> bannerRevenue;
};

}  // namespace lf

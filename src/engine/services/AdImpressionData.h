#pragma once
#include <optional>
#include <string>

namespace lf {

// What the ad-mediation service tells about one ad shown: the revenue it
// earned in US dollars (absent when the network did not say), the network,
// the ad unit ("rewarded_video", "interstitial", "banner"), the placement
// and the instance that served it.
struct AdImpressionData {
    std::optional<double> revenue;
    std::string adNetwork;
    std::string adUnit;
    std::string placement;
    std::string instanceName;
};

// The name this build's ad-mediation service goes by, as analytics and
// attribution report it.
inline constexpr const char* kAdMediationName = "local_mediation";

}  // namespace lf

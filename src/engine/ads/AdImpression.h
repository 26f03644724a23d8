#pragma once
#include <optional>
#include <string>

namespace lf {

// One ad shown to the player, with what it earned. `revenue` (in US dollars)
// is absent when the network did not report one.
struct AdImpression {
    std::optional<double> revenue;
    std::string adNetwork;     // the network that filled the request
    std::string adUnit;        // "interstitial", "rewarded_video" or "banner"
    std::string placement;     // the game's placement name; empty for banners
    std::string instanceName;  // the network's own name for the ad slot
};

}  // namespace lf

#pragma once
#include <string>

namespace lf {

// The placement a rewarded video ran for and the reward the network grants.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    bool operator==(const AdPlacementInfo&) const = default;
};

}  // namespace lf

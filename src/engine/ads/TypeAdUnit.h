#pragma once
#include <string_view>

namespace lf {

// The ad formats an app asks the mediation service for at start.
enum class TypeAdUnit { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

// "rewarded_video", "interstitial", "banner": the names impressions carry.
std::string_view AdUnitName(TypeAdUnit unit);

}  // namespace lf

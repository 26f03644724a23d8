#pragma once

namespace lf {

// The full-screen advert the local network is showing.
enum class TypeAdOnScreen { None = 0, Interstitial = 1, RewardedVideo = 2 };

}  // namespace lf

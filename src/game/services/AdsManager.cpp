#include "game/services/AdsManager.h"

#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

void AdsManager::VisitFields(FieldVisitor& v) {
    v("interstitialAds", interstitialAds);
    v("rewardedVideo", rewardedVideo);
    v("isActive", isActive);
}

}  // namespace lf

#include "game/services/RewardedVideoAds.h"

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"

namespace lf {

namespace {
bool isConfigReady() { return Config::ins && Config::ins->isConfigReady; }
}  // namespace

void RewardedVideoAds::ClickShowAds(const std::string& placement) {
    const bool isAvailable = AdsManager::IsRewardedVideoAvailable();
    Analytics::DesignEvent("ads:rewarded_video:clickButton:" + placement + (isAvailable ? "" : ":error"));
    if (isConfigReady()) Analytics::AppEvent("clickButton_RV", "placement", placement);
}

void RewardedVideoAds::ShowAds(const std::string& placement, int rewardKind) {
    if (!AdsManager::IsRewardedVideoAvailable()) return;
    // Unreachable until a mediation service can report a loaded video.
    Log::Warn("RewardedVideoAds: no service to show '{}' (reward kind {})", placement, rewardKind);
}

void RewardedVideoAds::VisitFields(FieldVisitor& v) {
    v("typeRVAds", typeRVAds);
    v("nameEvent", nameEvent);
    v("isCloseRvAction", isCloseRvAction);
    v("isRevarderEvent", isRevarderEvent);
}

}  // namespace lf

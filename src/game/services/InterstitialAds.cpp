#include "game/services/InterstitialAds.h"

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"

namespace lf {

namespace {
bool isAdvertising() { return AdsManager::ins && AdsManager::ins->isActive; }
}  // namespace

bool InterstitialAds::isReadyShowAds() const {
    return isAdvertising() && AdsManager::ins->isInterstitialLoaded() && currentTimerAds <= 0;
}

void InterstitialAds::StartTimerAds(int time) {
    if (!isAdvertising()) return;
    SetTimer(time);
}

void InterstitialAds::SetTimer(int time) {
    if (!isAdvertising()) return;
    currentTimerAds = static_cast<float>(time);
    isReady = false;
}

void InterstitialAds::ShowAds(const std::string& placement, int closeAction) {
    if (!isReadyShowAds()) return;
    // Unreachable until a mediation service can report a loaded interstitial.
    Log::Warn("InterstitialAds: no service to show '{}' (close action {})", placement, closeAction);
}

void InterstitialAds::VisitFields(FieldVisitor& v) {
    v("startTime", startTime);
    v("currentTimerAds", currentTimerAds);
    v("timeStepLoadAds", timeStepLoadAds);
    v("isTimerAds", isTimerAds);
    v("isReady", isReady);
    v("isLockLoad", isLockLoad);
    v("typeRVAds", typeRVAds);
    v("nameEvent", nameEvent);
    v("isCloseRvAction", isCloseRvAction);
    v("isLoadFailed", isLoadFailed);
}

}  // namespace lf

#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdPlacementInfo.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/services/RewardCall.h"

namespace lf {

// Runs the rewarded videos. A button that offers a reward reports the press,
// then shows a video for its reward kind (RewardKind) when one is
// available. Half a second after the video closes (or fails to show) the
// kind's reward is granted when the service reported it, else the kind's
// fallback runs; every paid video also counts for the video missions.
class RewardedVideoAds : public Component {
public:
    LF_COMPONENT(RewardedVideoAds)

    int typeRVAds = -1;  // reward kind of the video shown; -1 none
    std::string nameEvent;
    bool isCloseRvAction = false;
    bool isRevarderEvent = false;

    // Who grants a reward; unset, the game's own managers. Tests put their
    // own in.
    std::function<Component*(TypeRewardTarget)> targetResolver;

    void Initialize();
    // Reports a press on an offering button for `placement`.
    void ClickShowAds(const std::string& placement);
    // Shows a video for the reward kind when one is available.
    void ShowAds(const std::string& placement, int rewardKind);
    void CloseRVAction();

    // The service's hooks.
    void OnOpened();
    void OnClosed();
    void OnAvailabilityChanged(bool isAvailable);
    void OnStarted();
    void OnEnded();
    void OnRewarded(const AdPlacementInfo& placement);
    void OnShowFailed(const AdError& error);
    void OnClicked(const AdPlacementInfo& placement);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void ScheduleCloseAction();
    void RestartInterstitialCountdown();
    void Run(const RewardCall& call);
    Component* Resolve(TypeRewardTarget target) const;
};

}  // namespace lf

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// Runs the rewarded videos. A press on an offer is always reported; a
// video is shown only when the ad-mediation service has one, which it does
// not until a service is linked (see AdsManager).
class RewardedVideoAds : public Component {
public:
    LF_COMPONENT(RewardedVideoAds)

    int typeRVAds = -1;  // reward kind of the video shown; -1 none
    std::string nameEvent;
    bool isCloseRvAction = false;
    bool isRevarderEvent = false;

    // Reports a press on an offering button for `placement`.
    void ClickShowAds(const std::string& placement);
    // Shows a video for the reward kind when one is available.
    void ShowAds(const std::string& placement, int rewardKind);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

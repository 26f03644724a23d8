#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// Paces full-screen interstitials with a countdown. Until advertising is
// started (see AdsManager) the countdown never runs and nothing is ready.
class InterstitialAds : public Component {
public:
    LF_COMPONENT(InterstitialAds)

    float startTime = 0;
    float currentTimerAds = 0;
    float timeStepLoadAds = 0;
    bool isTimerAds = false;
    bool isReady = false;
    bool isLockLoad = false;
    int typeRVAds = -1;  // close action of the interstitial shown; -1 none
    std::string nameEvent;
    bool isCloseRvAction = false;
    bool isLoadFailed = false;

    // Advertising started, an interstitial loaded and the countdown run out.
    bool isReadyShowAds() const;
    // Both stop at once while advertising is not started.
    void StartTimerAds(int time);
    void SetTimer(int time);
    // Shows an interstitial when one is ready; otherwise nothing happens and
    // the caller's own path goes on.
    void ShowAds(const std::string& placement, int closeAction);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

#pragma once
#include <string>

#include "engine/ads/AdError.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// Paces full-screen interstitials with a countdown. The countdown starts
// once the player reaches the grace level, restarts after every
// interstitial (and every rewarded video), and an interstitial shows only
// when the game offers one, the countdown has run out and the service has
// one loaded. Until advertising is started (see AdsManager) every pacing
// operation returns at once and nothing is ready.
class InterstitialAds : public Component {
public:
    LF_COMPONENT(InterstitialAds)

    float startTime = 0;        // game time the countdown was last (re)started
    float currentTimerAds = 0;  // seconds left; 0 is run out
    float timeStepLoadAds = 0;  // tick of the countdown
    bool isTimerAds = false;    // the countdown routine runs
    bool isReady = false;       // the countdown has run out since its last restart
    bool isLockLoad = false;    // a retry of a failed load is pending
    int typeRVAds = -1;         // close action of the interstitial shown; -1 none
    std::string nameEvent;      // its placement
    bool isCloseRvAction = false;
    bool isLoadFailed = false;

    // Advertising started, an interstitial loaded and the countdown run out.
    bool isReadyShowAds() const;

    void Initialize();
    void StartTimerAds(int time);
    void SetTimer(int time);
    // Remote configuration became ready: a countdown longer than the grace
    // time is cut to it.
    void UpdateTimerCurremtTime();
    void LoadAds();
    void UnlockLoad();
    // Shows an interstitial when one is ready; otherwise nothing happens and
    // the caller's own path goes on.
    void ShowAds(const std::string& placement, int closeAction);
    void CloseRVAction();

    // The service's hooks.
    void OnReady();
    void OnLoadFailed(const AdError& error);
    void OnShowSucceeded();
    void OnShowFailed(const AdError& error);
    void OnClicked();
    void OnOpened();
    void OnClosed();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine TimerAds();
    void ScheduleCloseAction();
    float SecondsSinceStart() const;
};

}  // namespace lf

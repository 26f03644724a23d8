/*
 * Drives interstitials through a repeating cycle of countdown, show, close action and new
 * countdown. SetTimer writes the seconds left, makes sure the TimerAds routine runs and asks for a
 * load; the routine then counts down in ticks. ShowAds goes ahead only when the countdown has run
 * out and an interstitial is loaded. The service's close or show-failure hook schedules
 * CloseRVAction, which lets the game go on and calls SetTimer again. Initialize has to register
 * those hooks before the first show, or the cycle stops there.
 */
#include "game/services/InterstitialAds.h"

#include <algorithm>

#include "engine/ads/AdMediation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/ProgressionManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"

namespace lf {

namespace {

// Seconds before a failed load is tried again.
constexpr float kLoadRetrySeconds = 5;
// Seconds from an interstitial's close (or failure) to its close action.
constexpr float kCloseActionDelay = 0.5f;

bool isAdvertising() { return AdsManager::ins && AdsManager::ins->isActive; }

bool isConfigReady() { return Config::ins && Config::ins->isConfigReady; }

// The member pointer picks the parameter, whose name is the key to look up. Without a Config
// instance the answer is 0, which as a countdown means already run out.
int RemoteInt(const ConfigParameterInt AdsConfig::*parameter) {
    return Config::ins ? Config::ins->GetRemoteConfigInt((Config::ins->adsConfig.*parameter).name) : 0;
}

// The design event goes out regardless of remote configuration; the app event waits until it is
// ready.
void SendTimerEvent(const std::string& designId, const std::string& parameter, float seconds) {
    Analytics::DesignEvent(designId, seconds);
    if (isConfigReady()) Analytics::AppEvent("ads_timer", parameter, seconds);
}

}  // namespace

// Tests the seconds left rather than isReady: a countdown set to 0 is run out at once, though
// TimerAds never sets isReady for it.
bool InterstitialAds::isReadyShowAds() const {
    return isAdvertising() && AdMediation::Service().IsInterstitialReady() && currentTimerAds <= 0;
}

void InterstitialAds::Initialize() {
    AdMediationHooks& hooks = AdMediation::Service().hooks;
    hooks.onInterstitialReady.AddListener(*this, [this] { OnReady(); });
    hooks.onInterstitialLoadFailed.AddListener(*this, [this](const AdError& e) { OnLoadFailed(e); });
    hooks.onInterstitialShowSucceeded.AddListener(*this, [this] { OnShowSucceeded(); });
    hooks.onInterstitialShowFailed.AddListener(*this, [this](const AdError& e) { OnShowFailed(e); });
    hooks.onInterstitialClicked.AddListener(*this, [this] { OnClicked(); });
    hooks.onInterstitialOpened.AddListener(*this, [this] { OnOpened(); });
    hooks.onInterstitialClosed.AddListener(*this, [this] { OnClosed(); });
    // A lock left set with no retry pending would keep OnLoadFailed from ever planning one.
    isLockLoad = false;
}

// The grace level decides only whether the level event is sent: with a grace level of 3, level 3
// sends it and level 4 does not. The countdown is set either way.
void InterstitialAds::StartTimerAds(int time) {
    if (!isAdvertising()) return;
    const int level = ProgressionManager::CurrentLevel();
    if (level <= RemoteInt(&AdsConfig::intGraceLevel)) {
        Analytics::DesignEvent("adsTimer:start:level", static_cast<float>(level));
        if (isConfigReady()) Analytics::AppEvent("ads_timer", "start_level", level);
    }
    SetTimer(time);
}

void InterstitialAds::SetTimer(int time) {
    if (!isAdvertising()) return;
    currentTimerAds = static_cast<float>(time);
    isReady = false;
    startTime = Time::time();
    SendTimerEvent("adsTimer:start", "start", currentTimerAds);
    Log::Info("ads: interstitial countdown set to {} s", time);
    // The routine has no exit, so one is enough; later calls only change the seconds it is
    // counting.
    if (!isTimerAds) StartRoutine(TimerAds());
    LoadAds();
}

Routine InterstitialAds::TimerAds() {
    Log::Info("ads: interstitial countdown running");
    isTimerAds = true;
    for (;;) {
        if (currentTimerAds > 0) {
            // The last step is clamped: 0.3 s left with a tick of 0.5 gives 0, not -0.2. isReady
            // makes the ready event go out once per restart.
            currentTimerAds = std::max(currentTimerAds - timeStepLoadAds, 0.0f);
            if (currentTimerAds <= 0 && !isReady) {
                isReady = true;
                Log::Info("ads: interstitial countdown ran out");
                SendTimerEvent("adsTimer:ready", "ready", SecondsSinceStart());
            }
        }
        // Waiting goes on after the countdown has run out, so the next SetTimer is picked up
        // within a tick.
        co_await WaitSeconds{timeStepLoadAds};
    }
}

float InterstitialAds::SecondsSinceStart() const { return Time::time() - startTime; }

void InterstitialAds::UpdateTimerCurremtTime() {
    if (!isTimerAds) return;
    const int graceTime = RemoteInt(&AdsConfig::intGraceTime);
    // Only ever shortens: with a grace time of 30, 80 s left becomes 30 and 20 s left stays.
    if (currentTimerAds > static_cast<float>(graceTime)) SetTimer(graceTime);
}

void InterstitialAds::LoadAds() {
    if (!isAdvertising() || AdMediation::Service().IsInterstitialReady()) return;
    AdMediation::Service().LoadInterstitial();
}

void InterstitialAds::UnlockLoad() {
    // Unlocked before loading, so that another failure can plan the next retry.
    isLockLoad = false;
    LoadAds();
}

void InterstitialAds::ShowAds(const std::string& placement, int closeAction) {
    if (!isReadyShowAds()) return;
    Log::Info("ads: showing interstitial '{}'", placement);
    // Recorded before the service is called, because the close hooks and CloseRVAction read these
    // fields.
    nameEvent = placement;
    typeRVAds = closeAction;
    isCloseRvAction = false;
    Analytics::DesignEvent("ads:interstitial:show:" + placement);
    if (isConfigReady()) Analytics::AppEvent("show_int", "placement", placement);
    SendTimerEvent("adsTimer:show", "show", SecondsSinceStart());
    AdMediation::Service().ShowInterstitial(placement);
    Log::Info("ads: interstitial '{}' requested", placement);
}

void InterstitialAds::ScheduleCloseAction() {
    // One show gets one close action, even if both a failure and a close are reported.
    if (isCloseRvAction) return;
    Invoke<&InterstitialAds::CloseRVAction>(kCloseActionDelay);
    isCloseRvAction = true;
}

void InterstitialAds::CloseRVAction() {
    switch (typeRVAds) {
        case 0:
            if (GameLogic::ins) GameLogic::ins->ActiveTreasure();
            break;
        case 1:
            if (UiManager::ins) UiManager::ins->Transition1Play();
            break;
        default: break;
    }
    // Forgetting the action keeps a repeated call from running it twice. The new countdown starts
    // here, after the close delay, not at the close itself.
    typeRVAds = -1;
    SetTimer(RemoteInt(&AdsConfig::cooldownBetweenINTs));
    isCloseRvAction = false;
}

void InterstitialAds::OnClosed() {
    ScheduleCloseAction();
    Analytics::DesignEvent("ads:interstitial:watched:" + nameEvent);
    if (isConfigReady()) Analytics::AppEvent("watched_int", "placement", nameEvent);
    Log::Info("ads: interstitial '{}' closed", nameEvent);
}

void InterstitialAds::OnShowFailed(const AdError& error) {
    ScheduleCloseAction();
    Log::Warn("ads: interstitial failed to show: {} {}", error.code, error.description);
}

void InterstitialAds::OnLoadFailed(const AdError& error) {
    // Several failures within the delay share one retry. LoadAds ignores the lock, so a restarted
    // countdown may still ask for a load sooner.
    if (!isLockLoad) {
        isLockLoad = true;
        Invoke<&InterstitialAds::UnlockLoad>(kLoadRetrySeconds);
    }
    Log::Info("ads: interstitial load failed: {} {}", error.code, error.description);
}

// Nothing is stored here; isReadyShowAds asks the service itself.
void InterstitialAds::OnReady() { Log::Info("ads: interstitial ready"); }

void InterstitialAds::OnShowSucceeded() { Log::Info("ads: interstitial shown"); }

void InterstitialAds::OnClicked() { Log::Info("ads: interstitial clicked"); }

void InterstitialAds::OnOpened() { Log::Info("ads: interstitial opened"); }

void InterstitialAds::VisitFields(FieldVisitor& v) {
    v("startTime", startTime);
    v("currentTimerAds", currentTimerAds);
    v("timeStepLoadAds", timeStepLoadAds);
    // A tick of 0 or less would never bring the countdown to its end.
    if (!(timeStepLoadAds > 0)) v.Reject("timeStepLoadAds", "expected seconds above 0");
    v("isTimerAds", isTimerAds);
    v("isReady", isReady);
    v("isLockLoad", isLockLoad);
    v("typeRVAds", typeRVAds);
    v("nameEvent", nameEvent);
    v("isCloseRvAction", isCloseRvAction);
    v("isLoadFailed", isLoadFailed);
}

void InterstitialAds::VisitOperations(OperationVisitor& v) {
    v("LoadAds", this, &InterstitialAds::LoadAds);
    v("UnlockLoad", this, &InterstitialAds::UnlockLoad);
    v("CloseRVAction", this, &InterstitialAds::CloseRVAction);
    v("UpdateTimerCurremtTime", this, &InterstitialAds::UpdateTimerCurremtTime);
}

}  // namespace lf

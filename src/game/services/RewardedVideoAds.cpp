/*
 * Takes a rewarded video from the button click to its outcome. ShowAds records the placement and
 * the reward kind, OnRewarded notes that the video paid, and a close or failure schedules
 * CloseRVAction, which runs the kind's rewarded or notRewarded calls. Each call is resolved to a
 * component of the scene and then to one of its operations by name. Payment is looked at only when
 * CloseRVAction runs, so the service may report it before the close or during the short delay
 * after it.
 */
#include "game/services/RewardedVideoAds.h"

#include <optional>

#include "engine/ads/AdMediation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/collection/MissionManager.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardKind.h"

namespace lf {

namespace {

// Seconds from a video's close (or failure) to its reward or fallback.
constexpr float kCloseActionDelay = 0.5f;

bool isConfigReady() { return Config::ins && Config::ins->isConfigReady; }

bool isVideoAvailable() { return AdMediation::Service().IsRewardedVideoAvailable(); }

// The design id is plain joining, so the prefix brings its own final colon:
// "ads:rewarded_video:show:" and "revive" give "ads:rewarded_video:show:revive". The app event
// carries the placement as a parameter instead.
void SendPlacementEvent(const std::string& designPrefix, const std::string& appEvent, const std::string& placement) {
    Analytics::DesignEvent(designPrefix + placement);
    if (isConfigReady()) Analytics::AppEvent(appEvent, "placement", placement);
}

// The reward panel of the current level's treasure.
Component* TreasurePanel() {
    // A gap anywhere along the chain, such as no current level, gives null, which Run reports.
    GameLogic* logic = GameLogic::ins.get();
    CurrencyUnit* treasure = logic && logic->gameLevel ? logic->gameLevel->treasure.get() : nullptr;
    return treasure ? treasure->currencyUnitUI.get() : nullptr;
}

Component* GameTarget(TypeRewardTarget target) {
    GameLogic* logic = GameLogic::ins.get();
    switch (target) {
        case TypeRewardTarget::None: return nullptr;
        case TypeRewardTarget::WeaponManager: return logic ? logic->weaponManager.get() : nullptr;
        case TypeRewardTarget::GameLogic: return logic;
        case TypeRewardTarget::UiManager: return UiManager::ins.get();
        case TypeRewardTarget::TreasurePanel: return TreasurePanel();
        case TypeRewardTarget::TrialWhip: return logic ? logic->trialWhip.get() : nullptr;
        case TypeRewardTarget::Map:
            return logic && logic->progressionManager ? logic->progressionManager->map.get() : nullptr;
    }
    return nullptr;
}

// The operation for a call: the argument's form ("Name(bool)") first, as
// content names one of two forms that share a name, else the bare name.
template <class Fn>
const Fn* FindForm(Component& target, std::string_view name, std::string_view form, std::optional<Operation>& held) {
    // The result points into `held`, so the caller has to keep that alive while using it. For
    // "AddMoney" with an int, "AddMoney(int)" is tried first, then "AddMoney"; an operation found
    // with another signature counts as not found.
    held = FindOperation(target, std::string(name) + std::string(form));
    if (!held || !std::holds_alternative<Fn>(*held)) held = FindOperation(target, name);
    return held ? std::get_if<Fn>(&*held) : nullptr;
}

// The type held by the argument picks the signature, without conversion: 20 reaches only a
// void(int), true only a void(bool), and an empty argument a function without parameters. False
// means no such operation was found, and nothing ran.
bool Call(Component& target, const RewardCall& call) {
    std::optional<Operation> held;
    if (const int* n = std::get_if<int>(&call.argument)) {
        const auto* fn = FindForm<std::function<void(int)>>(target, call.operation, "(int)", held);
        if (fn) (*fn)(*n);
        return fn != nullptr;
    }
    if (const bool* b = std::get_if<bool>(&call.argument)) {
        const auto* fn = FindForm<std::function<void(bool)>>(target, call.operation, "(bool)", held);
        if (fn) (*fn)(*b);
        return fn != nullptr;
    }
    const auto* fn = FindForm<std::function<void()>>(target, call.operation, "", held);
    if (fn) (*fn)();
    return fn != nullptr;
}

}  // namespace

// Only the closed, rewarded and show-failed hooks change state; the others just log.
void RewardedVideoAds::Initialize() {
    AdMediationHooks& hooks = AdMediation::Service().hooks;
    hooks.onRewardedVideoOpened.AddListener(*this, [this] { OnOpened(); });
    hooks.onRewardedVideoClosed.AddListener(*this, [this] { OnClosed(); });
    hooks.onRewardedVideoAvailabilityChanged.AddListener(*this, [this](bool a) { OnAvailabilityChanged(a); });
    hooks.onRewardedVideoStarted.AddListener(*this, [this] { OnStarted(); });
    hooks.onRewardedVideoEnded.AddListener(*this, [this] { OnEnded(); });
    hooks.onRewardedVideoRewarded.AddListener(*this, [this](const AdPlacementInfo& p) { OnRewarded(p); });
    hooks.onRewardedVideoShowFailed.AddListener(*this, [this](const AdError& e) { OnShowFailed(e); });
    hooks.onRewardedVideoClicked.AddListener(*this, [this](const AdPlacementInfo& p) { OnClicked(p); });
}

void RewardedVideoAds::ClickShowAds(const std::string& placement) {
    const bool isAvailable = isVideoAvailable();
    // A click counts even when no video is available, and is then marked:
    // "ads:rewarded_video:clickButton:revive:error". The app event does not tell the two apart.
    Analytics::DesignEvent("ads:rewarded_video:clickButton:" + placement + (isAvailable ? "" : ":error"));
    if (isConfigReady()) Analytics::AppEvent("clickButton_RV", "placement", placement);
}

void RewardedVideoAds::ShowAds(const std::string& placement, int rewardKind) {
    if (!isVideoAvailable()) return;
    // Set before the service is called, since its hooks work from these fields. Clearing the flags
    // keeps an earlier video's payment from counting for this one.
    nameEvent = placement;
    typeRVAds = rewardKind;
    isCloseRvAction = false;
    isRevarderEvent = false;
    if (!placement.empty()) SendPlacementEvent("ads:rewarded_video:show:", "show_RV", placement);
    AdMediation::Service().ShowRewardedVideo(placement);
    Log::Info("ads: rewarded video '{}' requested (reward kind {})", placement, rewardKind);
}

void RewardedVideoAds::OnRewarded(const AdPlacementInfo& placement) {
    // Only notes the payment; the reward itself waits for CloseRVAction, once the video is closed.
    isRevarderEvent = true;
    if (!nameEvent.empty()) SendPlacementEvent("ads:rewarded_video:watched:", "watched_RV", nameEvent);
    Log::Info("ads: rewarded video paid {} {}", placement.rewardAmount, placement.rewardName);
}

void RewardedVideoAds::RestartInterstitialCountdown() {
    InterstitialAds* interstitial = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    // Only a running countdown is restarted: before the grace level no
    // countdown runs, and a video watched there must not start one.
    if (!interstitial || !interstitial->isTimerAds || !Config::ins) return;
    // Replaces whatever is left, up or down: with a cooldown of 30, both 5 s and 50 s left become
    // 30.
    interstitial->SetTimer(Config::ins->GetRemoteConfigInt(Config::ins->adsConfig.cooldownAfterRVs.name));
}

void RewardedVideoAds::ScheduleCloseAction() {
    // Marks the action as pending, so a close and a failure reported for the same video lead to
    // one outcome.
    isCloseRvAction = true;
    Invoke<&RewardedVideoAds::CloseRVAction>(kCloseActionDelay);
}

void RewardedVideoAds::OnClosed() {
    RestartInterstitialCountdown();
    if (!isCloseRvAction) ScheduleCloseAction();
    Log::Info("ads: rewarded video closed");
}

void RewardedVideoAds::OnShowFailed(const AdError& error) {
    RestartInterstitialCountdown();
    if (!isCloseRvAction) {
        // A video that failed to show takes the notRewarded path, whatever was noted before.
        isRevarderEvent = false;
        ScheduleCloseAction();
    }
    Log::Warn("ads: rewarded video failed to show: {} {}", error.code, error.description);
}

void RewardedVideoAds::CloseRVAction() {
    // A paid view counts for missions whatever its reward kind, and before the reward's own calls
    // run.
    if (isRevarderEvent && GameLogic::ins && GameLogic::ins->missionManager) GameLogic::ins->missionManager->AddViewAds();
    // A kind outside the table, such as -1, runs no calls. For kind 0, a paid video calls
    // AddUnlockRV with 20 on the WeaponManager, and an unpaid one calls ActiveNextButton.
    if (const RewardKind* kind = RewardKind::Of(typeRVAds)) {
        for (const RewardCall& call : isRevarderEvent ? kind->rewarded : kind->notRewarded) Run(call);
    }
    // Back to the idle state, so running this again without a new video gives no second reward.
    typeRVAds = -1;
    nameEvent.clear();
    isCloseRvAction = false;
    isRevarderEvent = false;
}

Component* RewardedVideoAds::Resolve(TypeRewardTarget target) const {
    // A targetResolver, when set, replaces the scene lookup entirely; a null from it does not fall
    // back to GameTarget.
    return targetResolver ? targetResolver(target) : GameTarget(target);
}

void RewardedVideoAds::Run(const RewardCall& call) {
    // Unused slots of the fixed three-call arrays end here silently. A missing component or
    // operation is only logged, so the remaining calls of the reward still run.
    if (call.target == TypeRewardTarget::None) return;
    Component* target = Resolve(call.target);
    if (!target) {
        Log::Warn("ads: reward '{}' has no one to run it in this scene", call.operation);
        return;
    }
    if (!Call(*target, call)) Log::Warn("ads: {} has no operation '{}' for the reward", target->TypeName(), call.operation);
}

void RewardedVideoAds::OnOpened() { Log::Info("ads: rewarded video opened"); }

// Not stored: ClickShowAds and ShowAds ask the service afresh each time.
void RewardedVideoAds::OnAvailabilityChanged(bool isAvailable) {
    Log::Info("ads: rewarded video {}", isAvailable ? "available" : "not available");
}

void RewardedVideoAds::OnStarted() { Log::Info("ads: rewarded video started"); }

void RewardedVideoAds::OnEnded() { Log::Info("ads: rewarded video ended"); }

void RewardedVideoAds::OnClicked(const AdPlacementInfo& placement) {
    Log::Info("ads: rewarded video '{}' clicked", placement.placementName);
}

void RewardedVideoAds::VisitFields(FieldVisitor& v) {
    v("typeRVAds", typeRVAds);
    v("nameEvent", nameEvent);
    v("isCloseRvAction", isCloseRvAction);
    v("isRevarderEvent", isRevarderEvent);
}

// Run by name, it settles the recorded video at once, without the close delay.
void RewardedVideoAds::VisitOperations(OperationVisitor& v) { v("CloseRVAction", this, &RewardedVideoAds::CloseRVAction); }

}  // namespace lf

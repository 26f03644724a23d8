/*
 * Plays the part of an ad network on a clock of its own, with chances drawn from a seeded
 * generator. Calls change the state at once and leave the reports to Soon or After; Advance moves
 * the clock, then the advert on screen, then runs the timers that are due. The interstitial, the
 * rewarded video and the banner each have a slot that goes from None through Loading to Loaded.
 * Showing a full-screen advert moves it from its slot to the single screen_. Loads carry a
 * generation number, so a timer from an abandoned load does nothing. Until Init accepts the key,
 * load requests are refused.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace lf {

namespace {

// The error codes the network reports, with the descriptions beside them.
const AdError kNotInitialized{508, "Init failed: the service was not started with this app's key"};
const AdError kNoFill{509, "Load failed: no advert to show"};
const AdError kOffline{520, "Load failed: no internet connection"};
// Has the same code as kNoFill, so just the description tells the two apart.
const AdError kNothingToShow{509, "Show failed: no advert loaded"};
const AdError kAlreadyShowing{526, "Show failed: another advert is on screen"};
const AdError kPlaybackFailed{510, "Show failed: the advert could not be played"};

// Seconds an offline request takes to give up.
constexpr double kOfflineTimeout = 0.3;
// Seconds a failed banner request takes to answer.
constexpr double kBannerRefusal = 0.2;

}  // namespace

// The settings must not be null, and settings_ has to be declared ahead of random_ and isOffline_,
// because both are initialised from it.
LocalAdNetwork::LocalAdNetwork(std::shared_ptr<const AdNetworkSettings> settings)
    : settings_(std::move(settings)), random_(settings_->seed), isOffline_(settings_->isOffline) {}

// The first answer is final: after a refusal, a later call with the right key is ignored too.
void LocalAdNetwork::Init(const std::string& appKey, const std::vector<TypeAdUnit>& units) {
    if (isInitialized_ || isInitRefused_) return;
    if (appKey.empty() || appKey != settings_->appKey) {
        // The key itself stays out of the log: it identifies the studio's account.
        Log::Error("ads: the network refused to start: the application key is not one it serves");
        isInitRefused_ = true;
        return;
    }
    isInitialized_ = true;
    Log::Info("ads: network started with {} ad unit(s)", units.size());
    // Videos are the one format that loads unasked; interstitials and the banner wait for their
    // load calls.
    if (std::find(units.begin(), units.end(), TypeAdUnit::RewardedVideo) != units.end()) StartVideoLoad();
}

// A service that was not started is reported as such even when the phone is offline as well.
std::optional<AdError> LocalAdNetwork::LoadRefusal() const {
    if (!isInitialized_) return kNotInitialized;
    if (isOffline_) return kOffline;
    return std::nullopt;
}

// ---- the clock ----

void LocalAdNetwork::After(double seconds, std::function<void()> run) {
    // Stores the due time on the network's clock, not a remaining time, and a running number that
    // settles ties.
    timers_.push_back({clock_ + std::max(seconds, 0.0), timerOrder_++, std::move(run)});
}

void LocalAdNetwork::Advance(float seconds) {
    // The clock stands still while paused, so loads, countdowns and pending reports go on
    // afterwards where they stopped.
    if (isPaused_) return;
    clock_ += std::max(seconds, 0.0f);
    // Runs before the timers, so a video that ends in this step with a rewardDelay of 0 has its
    // reward reported in the same Advance.
    AdvanceScreen(std::max(seconds, 0.0f));
    RunDueTimers();
}

// The clock does not move inside this loop, so a callback that keeps queuing itself without a
// delay would hold it forever. Repeating timers need a real wait.
void LocalAdNetwork::RunDueTimers() {
    // A timer may add timers; those due now run in this same pass, in order.
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->due > clock_) continue;
            // Takes the earliest due time and, among equals, the one added first: of two timers
            // due at 2.0 with orders 3 and 5, order 3 runs first.
            if (due == timers_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
        }
        if (due == timers_.end()) return;
        // The callback is moved out and its entry erased before it runs, since it may add timers
        // and so invalidate the iterator.
        std::function<void()> run = std::move(due->run);
        timers_.erase(due);
        run();
    }
}

// The result is at least 0 and below 1, as the largest value is 16777215/16777216.
float LocalAdNetwork::Roll() {
    // 24 bits of the engine's output, which the standard fixes, so a seed
    // gives the same adverts with every standard library.
    return static_cast<float>(random_() >> 8) / 16777216.0f;
}

// With bounds of 0.5 and 2.0, a roll of 0.4 gives 0.5 + 1.5 * 0.4 = 1.1 seconds.
float LocalAdNetwork::Latency() {
    return settings_->loadLatencyMin + (settings_->loadLatencyMax - settings_->loadLatencyMin) * Roll();
}

// As a roll stays below 1, a rate of 1 succeeds every time and a rate of 0 not at all.
bool LocalAdNetwork::Fills(float rate) { return Roll() < rate; }

// Both lists must have an entry, or size() - 1 would wrap around. The slot points into the
// settings, which have to stay unchanged while the network uses them. The network is rolled before
// the creative; swapping them would change the adverts a seed gives.
void LocalAdNetwork::Fill(Slot& slot) {
    const auto& networks = settings_->networks;
    const auto& creatives = settings_->creatives;
    slot.network = &networks[std::min(static_cast<size_t>(Roll() * networks.size()), networks.size() - 1)];
    slot.creative = &creatives[std::min(static_cast<size_t>(Roll() * creatives.size()), creatives.size() - 1)];
    slot.state = TypeLoad::Loaded;
}

// ---- interstitials ----

void LocalAdNetwork::LoadInterstitial() {
    // A request while one is loading or already loaded is dropped without a report.
    if (interstitial_.state != TypeLoad::None) return;
    if (const std::optional<AdError> refusal = LoadRefusal()) {
        // The slot stays at None, so a listener may ask again straight from the failure report.
        After(kOfflineTimeout, [this, e = *refusal] { hooks.onInterstitialLoadFailed.Invoke(e); });
        return;
    }
    interstitial_.state = TypeLoad::Loading;
    const int generation = ++interstitial_.generation;
    After(Latency(), [this, generation] { FinishInterstitialLoad(generation); });
}

void LocalAdNetwork::FinishInterstitialLoad(int generation) {
    if (generation != interstitial_.generation || interstitial_.state != TypeLoad::Loading) return;
    // The connection is looked at again because it may have gone during the load. When offline no
    // roll is used up.
    if (isOffline_ || !Fills(settings_->interstitialFillRate)) {
        interstitial_.state = TypeLoad::None;
        hooks.onInterstitialLoadFailed.Invoke(isOffline_ ? kOffline : kNoFill);
        return;
    }
    // The slot is Loaded before the report goes out, so a listener can show the interstitial at
    // once.
    Fill(interstitial_);
    hooks.onInterstitialReady.Invoke();
}

void LocalAdNetwork::ShowInterstitial(const std::string& placement) {
    // A video on screen blocks an interstitial too, and the loaded advert is kept for a later try.
    if (screen_.type != TypeAdOnScreen::None) {
        Soon([this] { hooks.onInterstitialShowFailed.Invoke(kAlreadyShowing); });
        return;
    }
    if (interstitial_.state != TypeLoad::Loaded) {
        Soon([this] { hooks.onInterstitialShowFailed.Invoke(kNothingToShow); });
        return;
    }
    // Fills serves here as a plain chance, where success means that the show fails. The advert is
    // used up and has to be loaded again.
    if (Fills(settings_->showFailRate)) {
        interstitial_.state = TypeLoad::None;
        Soon([this] { hooks.onInterstitialShowFailed.Invoke(kPlaybackFailed); });
        return;
    }
    Open(TypeAdOnScreen::Interstitial, placement, interstitial_);
    // Copied into the report, because screen_ may be cleared before the report runs.
    const AdNetworkDemand* network = screen_.network;
    Soon([this, network, placement] {
        hooks.onInterstitialOpened.Invoke();
        hooks.onInterstitialShowSucceeded.Invoke();
        RaiseImpression(TypeAdUnit::Interstitial, network, placement);
    });
}

// Also 0 when no interstitial is on screen, which is why CloseInterstitial tests the type as well.
float LocalAdNetwork::interstitialCloseIn() const {
    if (screen_.type != TypeAdOnScreen::Interstitial) return 0;
    return std::max(settings_->interstitialCloseDelay - screen_.seconds, 0.0f);
}

void LocalAdNetwork::CloseInterstitial() {
    if (screen_.type != TypeAdOnScreen::Interstitial || interstitialCloseIn() > 0) return;
    screen_ = {};
    Soon([this] { hooks.onInterstitialClosed.Invoke(); });
}

// ---- rewarded videos ----

void LocalAdNetwork::StartVideoLoad() {
    // Makes repeated calls harmless, as Init, the retry timer, a failed show and a close may each
    // start a load.
    if (rewarded_.state != TypeLoad::None) return;
    rewarded_.state = TypeLoad::Loading;
    const int generation = ++rewarded_.generation;
    // A refused video request raises no failure report; it waits out the timeout and
    // FinishVideoLoad checks the refusal again.
    const double wait = LoadRefusal() ? kOfflineTimeout : Latency();
    After(wait, [this, generation] { FinishVideoLoad(generation); });
}

void LocalAdNetwork::FinishVideoLoad(int generation) {
    if (generation != rewarded_.generation || rewarded_.state != TypeLoad::Loading) return;
    if (LoadRefusal() || !Fills(settings_->rewardedVideoFillRate)) {
        // Videos load on their own: a request that found nothing is tried again later.
        rewarded_.state = TypeLoad::None;
        After(settings_->rewardedVideoRetry, [this] { StartVideoLoad(); });
        return;
    }
    Fill(rewarded_);
    hooks.onRewardedVideoAvailabilityChanged.Invoke(true);
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (screen_.type != TypeAdOnScreen::None) {
        Soon([this] { hooks.onRewardedVideoShowFailed.Invoke(kAlreadyShowing); });
        return;
    }
    if (rewarded_.state != TypeLoad::Loaded) {
        Soon([this] { hooks.onRewardedVideoShowFailed.Invoke(kNothingToShow); });
        return;
    }
    if (Fills(settings_->showFailRate)) {
        rewarded_.state = TypeLoad::None;
        // Listeners hear that the video is gone before they hear of the failure, and the next load
        // starts after both.
        Soon([this] {
            hooks.onRewardedVideoAvailabilityChanged.Invoke(false);
            hooks.onRewardedVideoShowFailed.Invoke(kPlaybackFailed);
            StartVideoLoad();
        });
        return;
    }
    Open(TypeAdOnScreen::RewardedVideo, placement, rewarded_);
    const AdNetworkDemand* network = screen_.network;
    Soon([this, network, placement] {
        hooks.onRewardedVideoAvailabilityChanged.Invoke(false);
        hooks.onRewardedVideoOpened.Invoke();
        hooks.onRewardedVideoStarted.Invoke();
        RaiseImpression(TypeAdUnit::RewardedVideo, network, placement);
    });
}

// 6 seconds of a 15-second video give 0.4; after the end the value stays at 1 until the card is
// closed.
float LocalAdNetwork::videoProgress() const {
    if (screen_.type != TypeAdOnScreen::RewardedVideo) return 0;
    return std::clamp(screen_.seconds / settings_->rewardedVideoLength, 0.0f, 1.0f);
}

bool LocalAdNetwork::canCloseVideo() const {
    return screen_.type == TypeAdOnScreen::RewardedVideo &&
           (screen_.isEnded || screen_.seconds >= settings_->rewardedVideoSkipDelay);
}

// Reads the placement from screen_, so it has to be called before the screen is cleared.
AdPlacementInfo LocalAdNetwork::PlacementInfo() const { return {screen_.placement, "Reward", 1}; }

// Closing before the end earns no reward, since the reward is queued when the video ends. Closing
// afterwards does not cancel a reward that is already queued.
void LocalAdNetwork::CloseRewardedVideo() {
    if (!canCloseVideo()) return;
    screen_ = {};
    Soon([this] {
        hooks.onRewardedVideoClosed.Invoke();
        StartVideoLoad();
    });
}

// ---- the screen ----

void LocalAdNetwork::Open(TypeAdOnScreen type, const std::string& placement, Slot& slot) {
    // Fields not named here start from their defaults, so nothing of the previous advert carries
    // over.
    screen_ = {.type = type, .placement = placement, .network = slot.network, .creative = slot.creative};
    // The advert now belongs to the screen, which leaves the slot free for the next load.
    slot.state = TypeLoad::None;
}

void LocalAdNetwork::AdvanceScreen(float seconds) {
    if (screen_.type == TypeAdOnScreen::None) return;
    screen_.seconds += seconds;
    if (screen_.type != TypeAdOnScreen::RewardedVideo || screen_.isEnded) return;
    if (screen_.seconds < settings_->rewardedVideoLength) return;
    // Lets the end and the reward be queued once per video, though the finished card stays on
    // screen until it is closed.
    screen_.isEnded = true;
    // Taken now, because the player may close the card and clear screen_ before rewardDelay has
    // passed.
    const AdPlacementInfo info = PlacementInfo();
    Soon([this] { hooks.onRewardedVideoEnded.Invoke(); });
    // The reward is the network's own report and may come after the player
    // has already closed the finished video.
    After(settings_->rewardDelay, [this, info] { hooks.onRewardedVideoRewarded.Invoke(info); });
}

void LocalAdNetwork::ClickAd() {
    if (screen_.type == TypeAdOnScreen::Interstitial) {
        Soon([this] { hooks.onInterstitialClicked.Invoke(); });
    } else if (screen_.type == TypeAdOnScreen::RewardedVideo) {
        Soon([this, info = PlacementInfo()] { hooks.onRewardedVideoClicked.Invoke(info); });
    } else {
        return;
    }
    // A phone would open the advertiser's store page here; the desktop build opens nothing.
    Log::Info("ads: advert tapped");
}

// ---- the banner ----

void LocalAdNetwork::LoadBanner(TypeBannerSize size, TypeBannerPosition position) {
    (void)size;  // one strip size is drawn
    bannerPosition_ = position;
    // While a banner is loading or shown, a further call changes just the position.
    if (banner_.state != TypeLoad::None) return;
    StartBannerLoad();
}

void LocalAdNetwork::StartBannerLoad() {
    const int generation = ++banner_.generation;
    if (const std::optional<AdError> refusal = LoadRefusal()) {
        After(kBannerRefusal, [this, generation, e = *refusal] {
            // HideBanner raises the generation, so hiding the banner also silences a refusal that
            // is still waiting.
            if (generation == banner_.generation) hooks.onBannerLoadFailed.Invoke(e);
        });
        return;
    }
    banner_.state = TypeLoad::Loading;
    After(Latency(), [this, generation] { FinishBannerLoad(generation); });
}

// Serves both the first load and the later refreshes, told apart by whether the slot is already
// Loaded. A hidden banner has a newer generation, which ends its chain of refreshes here.
void LocalAdNetwork::FinishBannerLoad(int generation) {
    if (generation != banner_.generation) return;
    const bool isRefresh = banner_.state == TypeLoad::Loaded;
    if (isOffline_ || !Fills(settings_->bannerFillRate)) {
        // A refresh that finds nothing keeps the advert already shown.
        if (isRefresh) {
            // A failed refresh raises no report and waits a full interval before the next try.
            After(settings_->bannerRefresh, [this, generation] { FinishBannerLoad(generation); });
            return;
        }
        // A failed first load queues no retry, so LoadBanner has to be called again.
        banner_.state = TypeLoad::None;
        hooks.onBannerLoadFailed.Invoke(isOffline_ ? kOffline : kNoFill);
        return;
    }
    Fill(banner_);
    hooks.onBannerLoaded.Invoke();
    // A refresh counts as a new impression, because it puts another advert in the strip.
    RaiseImpression(TypeAdUnit::Banner, banner_.network, "");
    After(settings_->bannerRefresh, [this, generation] { FinishBannerLoad(generation); });
}

void LocalAdNetwork::HideBanner() {
    ++banner_.generation;
    banner_.state = TypeLoad::None;
}

void LocalAdNetwork::ClickBanner() {
    if (!isBannerShown()) return;
    Soon([this] {
        hooks.onBannerClicked.Invoke();
        hooks.onBannerLeftApplication.Invoke();
    });
    Log::Info("ads: banner tapped");
}

// ---- impressions ----

void LocalAdNetwork::RaiseImpression(TypeAdUnit unit, const AdNetworkDemand* network, const std::string& placement) {
    if (!network) return;
    AdImpression impression;
    impression.adNetwork = network->name;
    impression.adUnit = std::string(AdUnitName(unit));
    impression.placement = placement;
    impression.instanceName = network->instanceName;
    switch (unit) {
        case TypeAdUnit::Interstitial: impression.revenue = network->interstitialRevenue; break;
        case TypeAdUnit::RewardedVideo: impression.revenue = network->rewardedVideoRevenue; break;
        case TypeAdUnit::Banner: impression.revenue = network->bannerRevenue; break;
    }
    hooks.onImpressionSuccess.Invoke(impression);
}

}  // namespace lf

/*
 * Runs the local ad network on a clock stepped by hand and checks which hooks it raises, in what
 * order and when. Start subscribes to the hooks and then initialises the network; a test makes its
 * calls, moves time with Seconds and compares what Heard returns. Heard empties the list, so a
 * comparison covers just the words since the last one. The settings object is shared with the
 * running network, so a test that keeps its pointer can change the chances midway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTypes.h"

namespace lf {
namespace {

// Owns the network's listeners, as a scene component would.
class HookOwner : public Component {
public:
    LF_COMPONENT(HookOwner)
};

// Settings with every chance certain, one network and one advert, so each
// test states only what it changes.
std::shared_ptr<AdNetworkSettings> Certain() {
    auto s = std::make_shared<AdNetworkSettings>();
    s->appKey = "key-1";
    // Equal bounds fix the latency at exactly one second, which is why the tests wait 1.1 seconds
    // for a load.
    s->loadLatencyMin = s->loadLatencyMax = 1;
    s->rewardDelay = 0.3f;
    s->interstitialCloseDelay = 5;
    s->rewardedVideoLength = 15;
    s->rewardedVideoSkipDelay = 3;
    s->bannerRefresh = 30;
    // The three values after the names are the revenues for interstitial, rewarded video and
    // banner.
    s->networks = {{"house", "house_default", 0.01, 0.02, std::nullopt}};
    s->creatives = {{"Title", "Tagline", "ui/ad_gem.sprite.json", {1, 0, 0, 1}}};
    return s;
}

class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }

    // Starts the network with `settings` and records every hook as a word.
    void Start(std::shared_ptr<AdNetworkSettings> settings, const std::string& key = "key-1") {
        // A second Start within a test replaces the network, and with it the clock and the loads
        // under way.
        network = std::make_unique<LocalAdNetwork>(std::move(settings));
        owner = &scene.CreateObject("Owner").AddComponent<HookOwner>();
        AdMediationHooks& h = network->hooks;
        Note(h.onInterstitialReady, "int ready");
        NoteError(h.onInterstitialLoadFailed, "int load failed");
        Note(h.onInterstitialOpened, "int opened");
        Note(h.onInterstitialShowSucceeded, "int shown");
        NoteError(h.onInterstitialShowFailed, "int show failed");
        Note(h.onInterstitialClosed, "int closed");
        Note(h.onInterstitialClicked, "int clicked");
        h.onRewardedVideoAvailabilityChanged.AddListener(*owner, [this](bool a) { heard.push_back(a ? "rv available" : "rv unavailable"); });
        Note(h.onRewardedVideoOpened, "rv opened");
        Note(h.onRewardedVideoStarted, "rv started");
        Note(h.onRewardedVideoEnded, "rv ended");
        h.onRewardedVideoRewarded.AddListener(*owner, [this](const AdPlacementInfo& p) { heard.push_back("rv rewarded " + p.placementName); });
        Note(h.onRewardedVideoClosed, "rv closed");
        NoteError(h.onRewardedVideoShowFailed, "rv show failed");
        Note(h.onBannerLoaded, "banner loaded");
        NoteError(h.onBannerLoadFailed, "banner load failed");
        h.onImpressionSuccess.AddListener(*owner, [this](const AdImpression& i) {
            impressions.push_back(i);
            heard.push_back("impression " + i.adUnit);
        });
        // Comes after the listeners, so that nothing raised from here on is missed. Initialising
        // also sets the first rewarded video loading without a request from the test.
        network->Init(key, {TypeAdUnit::RewardedVideo, TypeAdUnit::Interstitial, TypeAdUnit::Banner});
    }
    void Note(AdHook<>& hook, std::string word) {
        hook.AddListener(*owner, [this, word] { heard.push_back(word); });
    }
    void NoteError(AdHook<AdError>& hook, std::string word) {
        // The code is joined to the word, so a test can tell 509 from 520 by comparing strings.
        hook.AddListener(*owner, [this, word](const AdError& e) { heard.push_back(word + " " + std::to_string(e.code)); });
    }
    // Advances in 60ths of a second, as frames would.
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame, so a product a hair below a whole number does
        // not lose a step: 0.9 seconds gives 54 steps and 0.1 gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) network->Advance(1.0f / 60.0f);
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
    // With the video loaded at start out of the way.
    void StartWithVideoLoaded(std::shared_ptr<AdNetworkSettings> settings) {
        Start(std::move(settings));
        Seconds(1.1f);
        ASSERT_EQ(Heard(), std::vector<std::string>{"rv available"});
    }

    // Declared before the network and so destroyed after it: the component that owns the listeners
    // outlives the hooks they are attached to.
    Scene scene;
    HookOwner* owner = nullptr;
    std::unique_ptr<LocalAdNetwork> network;
    std::vector<std::string> heard;
    std::vector<AdImpression> impressions;
};

using Words = std::vector<std::string>;

TEST_F(LocalAdNetworkTest, AnInterstitialLoadsAfterItsLatencyAndIsReportedFromTheClockNotTheCall) {
    StartWithVideoLoaded(Certain());
    network->LoadInterstitial();
    network->LoadInterstitial();  // one request at a time
    EXPECT_FALSE(network->IsInterstitialReady());
    Seconds(0.9f);
    EXPECT_TRUE(Heard().empty());
    // This brings the total to 1.1 seconds, past the latency. A single word shows that the second
    // request was dropped, not queued.
    Seconds(0.2f);
    EXPECT_EQ(Heard(), Words{"int ready"});
    EXPECT_TRUE(network->IsInterstitialReady());
}

TEST_F(LocalAdNetworkTest, NoFillAndOfflineLoadsFailWithTheirCodes) {
    auto settings = Certain();
    settings->interstitialFillRate = 0;
    StartWithVideoLoaded(settings);
    network->LoadInterstitial();
    Seconds(1.1f);
    EXPECT_EQ(Heard(), Words{"int load failed 509"});
    network->SetOffline(true);
    network->LoadInterstitial();
    // Half a second is less than the load latency, so an offline failure is reported without
    // waiting for it, unlike the missing fill above.
    Seconds(0.5f);
    EXPECT_EQ(Heard(), Words{"int load failed 520"});
    network->LoadBanner(TypeBannerSize::Banner, TypeBannerPosition::Bottom);
    Seconds(0.5f);
    EXPECT_EQ(Heard(), Words{"banner load failed 520"});
}

TEST_F(LocalAdNetworkTest, AWrongApplicationKeyStartsNothing) {
    // The settings hold key-1, so this key is refused. A load request is still answered, with 508,
    // and no video turns up even after five seconds.
    Start(Certain(), "someone-else");
    EXPECT_FALSE(network->isInitialized());
    network->LoadInterstitial();
    Seconds(5);
    EXPECT_EQ(Heard(), Words{"int load failed 508"});
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
}

TEST_F(LocalAdNetworkTest, AnInterstitialShowsItsCountdownThenClosesOnlyOnceItMay) {
    StartWithVideoLoaded(Certain());
    network->LoadInterstitial();
    Seconds(1.1f);
    // Throws away the ready word, so that the next comparison starts with the show.
    Heard();
    network->ShowInterstitial("endLevel");
    // The screen state and the readiness change within the call, while the hooks wait for the
    // clock to move.
    EXPECT_EQ(network->onScreen(), TypeAdOnScreen::Interstitial);
    EXPECT_FALSE(network->IsInterstitialReady());
    Seconds(0.1f);
    EXPECT_EQ(Heard(), (Words{"int opened", "int shown", "impression interstitial"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].revenue, 0.01);
    EXPECT_EQ(impressions[0].placement, "endLevel");
    EXPECT_EQ(impressions[0].adNetwork, "house");
    Seconds(3);
    // 3.1 of the 5 seconds have passed, which leaves 1.9.
    EXPECT_NEAR(network->interstitialCloseIn(), 1.9f, 0.05f);
    network->CloseInterstitial();
    Seconds(0.1f);
    EXPECT_EQ(network->onScreen(), TypeAdOnScreen::Interstitial);
    // Now 5.2 seconds have passed and closing is allowed. The single closed word at the end shows
    // that the early attempt was ignored, not remembered.
    Seconds(2);
    network->CloseInterstitial();
    Seconds(0.1f);
    EXPECT_EQ(network->onScreen(), TypeAdOnScreen::None);
    EXPECT_EQ(Heard(), Words{"int closed"});
}

TEST_F(LocalAdNetworkTest, ShowingWithNothingLoadedOrAFailedPlaybackReportsAShowFailure) {
    auto settings = Certain();
    StartWithVideoLoaded(settings);
    network->ShowInterstitial("inStage");
    EXPECT_TRUE(Heard().empty());  // never inside the call
    Seconds(0.1f);
    EXPECT_EQ(Heard(), Words{"int show failed 509"});
    // Takes effect on the running network through the shared settings. The loaded video is used up
    // even though its playback fails, so it becomes unavailable first.
    settings->showFailRate = 1;
    network->ShowRewardedVideo("revive");
    Seconds(0.1f);
    EXPECT_EQ(Heard(), (Words{"rv unavailable", "rv show failed 510"}));
    EXPECT_EQ(network->onScreen(), TypeAdOnScreen::None);
}

TEST_F(LocalAdNetworkTest, AVideoWatchedToItsEndPaysAfterTheNetworksDelayEvenWhenClosedFirst) {
    StartWithVideoLoaded(Certain());
    network->ShowRewardedVideo("revive");
    Seconds(0.1f);
    EXPECT_EQ(Heard(), (Words{"rv unavailable", "rv opened", "rv started", "impression rewarded_video"}));
    // The video is now 7.6 seconds into its 15, a progress of about 0.507, which is inside the
    // tolerance.
    Seconds(7.5f);
    EXPECT_NEAR(network->videoProgress(), 0.5f, 0.01f);
    Seconds(7.5f);
    EXPECT_TRUE(network->isVideoEnded());
    // Closed at about 15.1 seconds, while the reward is due at 15.3, 0.3 after the end. The check
    // at 15.2 must therefore find no reward yet, and the one at 15.5 must find it.
    network->CloseRewardedVideo();
    Seconds(0.1f);
    EXPECT_EQ(Heard(), (Words{"rv ended", "rv closed"}));
    Seconds(0.3f);
    EXPECT_EQ(Heard(), Words{"rv rewarded revive"});
    Seconds(1.1f);
    EXPECT_EQ(Heard(), Words{"rv available"});  // the next one loads on its own
}

TEST_F(LocalAdNetworkTest, AVideoClosedEarlyPaysNothingAndCannotBeClosedBeforeItsSkipDelay) {
    StartWithVideoLoaded(Certain());
    network->ShowRewardedVideo("add20");
    Seconds(2);
    Heard();
    network->CloseRewardedVideo();
    EXPECT_FALSE(network->canCloseVideo());
    EXPECT_EQ(network->onScreen(), TypeAdOnScreen::RewardedVideo);
    // The first close came at 2 seconds, short of the 3 second skip delay; this one comes at 3.1.
    Seconds(1.1f);
    network->CloseRewardedVideo();
    // Long enough for the rest of the video and its reward delay to have run out, so the absence
    // of ended and rewarded words shows that closing cancelled both.
    Seconds(20);
    EXPECT_EQ(Heard(), (Words{"rv closed", "rv available"}));
}

TEST_F(LocalAdNetworkTest, AVideoThatFindsNoAdvertIsTriedAgainLater) {
    auto settings = Certain();
    settings->rewardedVideoFillRate = 0;
    settings->rewardedVideoRetry = 8;
    Start(settings);
    Seconds(5);
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    settings->rewardedVideoFillRate = 1;
    // The first load fails at 1 second, the retry starts 8 seconds later at 9, and its own latency
    // ends at 10. So at 9 seconds there is still no video, and at 10.1 there is.
    Seconds(4);
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    Seconds(1.1f);
    EXPECT_TRUE(network->IsRewardedVideoAvailable());
}

TEST_F(LocalAdNetworkTest, ABannerLoadsIsRefreshedWithAnImpressionEachTimeAndStopsWhenHidden) {
    StartWithVideoLoaded(Certain());
    network->LoadBanner(TypeBannerSize::Banner, TypeBannerPosition::Bottom);
    Seconds(1.1f);
    EXPECT_EQ(Heard(), (Words{"banner loaded", "impression banner"}));
    EXPECT_TRUE(network->isBannerShown());
    EXPECT_FALSE(impressions.back().revenue.has_value());  // this network reports none for banners
    // The clock reaches 31.1 seconds, just past the refresh due at 31, so one more pair of words
    // is expected.
    Seconds(30);
    EXPECT_EQ(Heard(), (Words{"banner loaded", "impression banner"}));
    network->HideBanner();
    EXPECT_FALSE(network->isBannerShown());
    // Two refresh intervals pass, so a banner still running would be heard.
    Seconds(60);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(LocalAdNetworkTest, APausedApplicationStopsTheNetworksClock) {
    Start(Certain());
    network->OnApplicationPause(true);
    // These five seconds would be ample for the first video; while paused they do not count
    // towards its latency.
    Seconds(5);
    EXPECT_TRUE(Heard().empty());
    network->OnApplicationPause(false);
    Seconds(1.1f);
    EXPECT_EQ(Heard(), Words{"rv available"});
}

TEST_F(LocalAdNetworkTest, TheSameSeedServesTheSameAdverts) {
    auto settings = Certain();
    settings->interstitialFillRate = 0.5f;
    settings->loadLatencyMin = 0.2f;
    settings->loadLatencyMax = 2;
    auto run = [&] {
        // Drops words left from the run before, which would otherwise make the second list differ.
        heard.clear();
        Start(settings);
        Words all;
        for (int i = 0; i < 12; ++i) {
            network->LoadInterstitial();
            // Longer than the longest latency of 2 seconds, so the request has its answer before
            // the next round.
            Seconds(2.1f);
            for (const std::string& w : Heard()) all.push_back(w);
            if (network->IsInterstitialReady()) {
                network->ShowInterstitial("p");
                Seconds(5.1f);
                network->CloseInterstitial();
                Seconds(0.1f);
            }
        }
        return all;
    };
    const Words first = run();
    EXPECT_EQ(run(), first);
    // Both outcomes must occur among the twelve requests; otherwise equal runs would say nothing
    // about the random choices.
    EXPECT_NE(std::count(first.begin(), first.end(), "int ready"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "int load failed 509"), 0);
}

TEST_F(LocalAdNetworkTest, ListenersOfADestroyedOwnerAreNotCalled) {
    Start(Certain());
    // Done before the first video finishes loading, so its hook is raised with the owner gone. The
    // owner pointer dangles from here on and must not be used.
    scene.DestroyImmediate(owner->gameObject());
    Seconds(1.1f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace lf

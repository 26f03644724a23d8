/*
 * Drives the interstitial countdown by playing levels, advancing frames and invoking the advert
 * service's hooks by hand, then reads the countdown, the service's records and the analytics
 * events. Building a level at level 3 or above starts the countdown and asks for the first load;
 * an advert goes up once the countdown has run out and one is loaded. Closing it, or failing to
 * show it, leads after half a second to a close action and a fresh cooldown. Times are compared
 * with a tolerance of about one second.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"

namespace lf::test {
namespace {

// The helpers build on each other: StartCountdownAt first, then RunOut, then ShowAndClose. A test
// that needs the advert missing, or loaded early, sets the service's flag itself instead of using
// RunOut.
class InterstitialPacingTest : public AdsFixture {
protected:
    // At the grace level with the first countdown started, as after building a level there.
    void StartCountdownAt(int level) {
        // StartAt alone already makes advertising active, as the first test checks, so the level
        // built next meets the condition for the countdown.
        StartAt(level);
        logic->GenerateLevel();  // a level built with advertising active starts the countdown
        Frames(1);
    }
    // Lets the countdown run out and the service load an interstitial.
    void RunOut() {
        // The limit is 60 * 200 = 12000 frames; the wait ends earlier, as soon as the countdown
        // reaches zero.
        RunUntil([&] { return interstitial().currentTimerAds <= 0; }, 60 * 200);
        service.isInterstitialLoaded = true;
    }
    // Shows an interstitial for `placement` and has the service close it.
    void ShowAndClose(const char* placement, int closeAction) {
        interstitial().ShowAds(placement, closeAction);
        // The hook fires at once but its close action does not, so a caller has to let more than
        // half a second pass before looking at the new cooldown.
        hooks().onInterstitialClosed.Invoke();
    }
};

// Comparing whole vectors fixes the order of the units as well as their number.
TEST_F(InterstitialPacingTest, AdvertisingStartsOnTheFirstFrameWithTheKeyAndTheThreeUnits) {
    StartAt(1);
    EXPECT_TRUE(ads().isActive);
    EXPECT_EQ(service.initKey, "test-key");
    EXPECT_EQ(service.initUnits,
              (std::vector<TypeAdUnit>{TypeAdUnit::RewardedVideo, TypeAdUnit::Interstitial, TypeAdUnit::Banner}));
}

// Level 2 is the last one below the countdown's start at level 3. ShowAds is called directly, so
// the refusal has to come from the interstitial itself and not from a caller that never asks.
TEST_F(InterstitialPacingTest, BelowTheGraceLevelNoCountdownRunsAndNothingShows) {
    StartAt(2);
    logic->GenerateLevel();
    Frames(1);
    Seconds(5);
    logic->StartAction();
    interstitial().ShowAds("inStage", -1);
    EXPECT_FALSE(interstitial().isTimerAds);
    // Nothing is asked to load before the countdown starts, so nothing can show.
    EXPECT_EQ(service.interstitialLoads, 0);
    EXPECT_FALSE(interstitial().isReadyShowAds());
    EXPECT_TRUE(service.shownInterstitials.empty());
}

// At level 3 the same hook sets a cooldown; here it must leave the countdown off and request no
// load.
TEST_F(InterstitialPacingTest, AVideoWatchedBelowTheGraceLevelStartsNoCountdown) {
    StartAt(1);
    hooks().onRewardedVideoClosed.Invoke();
    Seconds(1);
    EXPECT_FALSE(interstitial().isTimerAds);
    EXPECT_EQ(service.interstitialLoads, 0);
}

// The countdown starts near 60. After 30 seconds about 30 remain, 40 seconds at half speed take
// off 20 more, and the last 11 seconds use up the remaining 10 or so.
TEST_F(InterstitialPacingTest, AtTheGraceLevelTheGraceTimeRunsDownInGameTime) {
    StartCountdownAt(3);
    EXPECT_TRUE(interstitial().isTimerAds);
    EXPECT_EQ(service.interstitialLoads, 1);
    EXPECT_EQ(DesignEventCount("adsTimer:start:level"), 1);
    // Marked as loaded from the start, so that the refusal after 30 seconds can come from the
    // countdown alone.
    service.isInterstitialLoaded = true;
    Seconds(30);
    EXPECT_NEAR(interstitial().currentTimerAds, 29, 1.01f);
    EXPECT_FALSE(interstitial().isReadyShowAds());
    // Slow motion slows the countdown with everything else.
    Time::SetTimeScale(0.5f);
    // Counted in full, these 40 seconds would end the countdown and the next check would fail.
    Seconds(40);
    EXPECT_GT(interstitial().currentTimerAds, 0);
    // At half speed the following 11 seconds would remove just 5.5, too little to reach zero.
    Time::SetTimeScale(1);
    Seconds(11);
    EXPECT_TRUE(interstitial().isReady);
    EXPECT_TRUE(interstitial().isReadyShowAds());
    EXPECT_EQ(DesignEventCount("adsTimer:ready"), 1);
}

// The event with the level suffix belongs to level 3 itself; the plain start event is sent at both
// levels.
TEST_F(InterstitialPacingTest, AboveTheGraceLevelTheCountdownStartsWithoutTheLevelEvent) {
    StartCountdownAt(4);
    EXPECT_TRUE(interstitial().isTimerAds);
    EXPECT_EQ(DesignEventCount("adsTimer:start:level"), 0);
    EXPECT_EQ(DesignEventCount("adsTimer:start"), 1);
}

// The update takes the smaller of the two values. With about 59 left, a grace time of 20 gives 20,
// while a grace time of 100 leaves 59.
TEST_F(InterstitialPacingTest, ReadinessCutsALongerCountdownToTheGraceTimeAndLeavesAShorterOne) {
    struct Case {
        int graceTime;
        float expected;
    };
    for (const Case c : {Case{20, 20}, Case{100, 59}}) {
        // Each case begins a new countdown, because the first one's cut to 20 would otherwise
        // carry into the second. The grace time is changed after the start, so the countdown
        // itself still begins near 60.
        StartCountdownAt(3);
        Seconds(1);
        config->adsConfig.intGraceTime.defaultValue = c.graceTime;
        interstitial().UpdateTimerCurremtTime();
        EXPECT_NEAR(interstitial().currentTimerAds, c.expected, 1.01f) << c.graceTime;
    }
}

TEST_F(InterstitialPacingTest, AfterAnInterstitialTheNextNeedsAFullCooldown) {
    StartCountdownAt(3);
    RunOut();
    logic->StartAction();
    ShowAndClose("inStage", -1);
    EXPECT_EQ(service.shownInterstitials, std::vector<std::string>{"inStage"});
    // The close action runs half a second after the close: 0.45 seconds is just before it, and the
    // 0.1 added below is just past it.
    Seconds(0.45f);
    EXPECT_EQ(interstitial().currentTimerAds, 0);  // the countdown waits for the close action
    Seconds(0.1f);
    EXPECT_NEAR(interstitial().currentTimerAds, 44, 1.01f);
    EXPECT_EQ(service.interstitialLoads, 2);
    // With an advert loaded again, the refusal 43 seconds later is down to the cooldown, which
    // still has a second or two to go.
    service.isInterstitialLoaded = true;
    Seconds(43);
    interstitial().ShowAds("inStage", -1);
    EXPECT_EQ(service.shownInterstitials.size(), 1u);
    Seconds(2);
    interstitial().ShowAds("inStage", -1);
    EXPECT_EQ(service.shownInterstitials.size(), 2u);
    // Two adverts were shown but one was closed, and the watched event comes with the close.
    EXPECT_EQ(DesignEventCount("ads:interstitial:watched:inStage"), 1);
}

// The value is set, not merely shortened: about 55 seconds drop to 30, and a countdown already at
// zero goes back up to 30. A failed show counts like a close, and neither waits for the half
// second an interstitial takes.
TEST_F(InterstitialPacingTest, AfterARewardedVideoItsCooldownReplacesWhateverWasLeft) {
    StartCountdownAt(3);
    Seconds(5);
    hooks().onRewardedVideoClosed.Invoke();
    EXPECT_NEAR(interstitial().currentTimerAds, 29, 1.01f);
    RunOut();
    hooks().onRewardedVideoShowFailed.Invoke({509, "no video"});
    EXPECT_NEAR(interstitial().currentTimerAds, 29, 1.01f);
}

// The failure schedules the close action for 0.5 seconds. The closed hook arrives at 0.2, and at
// 0.6 the transition and the cooldown must both have begun.
TEST_F(InterstitialPacingTest, AFailedShowIsTreatedOnceAsClosedWithoutTheWatchedEvents) {
    StartCountdownAt(3);
    RunOut();
    logic->StartAction();
    logic->EndGame();  // lost: the try-again interstitial plays the transition when it goes
    interstitial().ShowAds("tryAgain", 1);
    hooks().onInterstitialShowFailed.Invoke({510, "could not play"});
    Seconds(0.2f);
    EXPECT_EQ(DesignEventCount("ads:interstitial:watched:tryAgain"), 0);
    // A closed hook of the same advert schedules no second close action.
    hooks().onInterstitialClosed.Invoke();
    Seconds(0.4f);
    EXPECT_EQ(TransitionState(), "Cover");
    EXPECT_EQ(interstitial().typeRVAds, -1);
    EXPECT_NEAR(interstitial().currentTimerAds, 44, 1.01f);
    // A second close action scheduled by the closed hook would run at about 0.7 seconds, inside
    // this wait, and send a third start event.
    Seconds(1);
    EXPECT_EQ(DesignEventCount("adsTimer:start"), 2);  // the first countdown and one cooldown
}

TEST_F(InterstitialPacingTest, AFailedEndLevelInterstitialStillShowsTheTreasure) {
    StartCountdownAt(3);
    // In-stage adverts are turned off before the win, because this case needs the loaded advert to
    // go up at endLevel, as the assertion after WinLevel confirms.
    config->adsConfig.isIntInStage.defaultValue = false;
    RunOut();
    WinLevel();
    ASSERT_EQ(service.shownInterstitials, std::vector<std::string>{"endLevel"});
    // The end screen holds back while the advert is up, so a failure that ran no close action
    // would leave the won level stuck here.
    EXPECT_NE(EndScreenState(), "Completed");
    hooks().onInterstitialShowFailed.Invoke({510, "could not play"});
    Seconds(0.6f);
    EXPECT_TRUE(RunUntil([&] { return EndScreenState() == "Completed"; }, 600));
    EXPECT_EQ(DesignEventCount("ads:interstitial:watched:endLevel"), 0);
}

// The first failure takes the lock and schedules the retry; the second finds the lock held and
// adds nothing. The load count therefore goes from 1 to 2 once, and stays there for the 10 seconds
// after.
TEST_F(InterstitialPacingTest, OneLoadRetryIsPendingAtATimeAndComesFiveSecondsLater) {
    StartCountdownAt(3);
    ASSERT_EQ(service.interstitialLoads, 1);
    hooks().onInterstitialLoadFailed.Invoke({509, "no fill"});
    hooks().onInterstitialLoadFailed.Invoke({509, "no fill"});
    EXPECT_TRUE(interstitial().isLockLoad);
    Seconds(4.9f);
    EXPECT_EQ(service.interstitialLoads, 1);
    Seconds(0.2f);
    EXPECT_EQ(service.interstitialLoads, 2);
    EXPECT_FALSE(interstitial().isLockLoad);
    Seconds(10);
    EXPECT_EQ(service.interstitialLoads, 2);
}

TEST_F(InterstitialPacingTest, ARunOutCountdownWithNothingLoadedShowsNothing) {
    StartCountdownAt(3);
    // RunOut is not used here because it would also mark an advert as loaded.
    RunUntil([&] { return interstitial().currentTimerAds <= 0; }, 60 * 200);
    WinLevel();
    EXPECT_TRUE(service.shownInterstitials.empty());
    EXPECT_TRUE(RunUntil([&] { return EndScreenState() == "Completed"; }, 600));
}

// The hooks are invoked without showing anything first, so pausing and muting depend on them
// alone. A video that fails after opening must also resume the game, or the time scale would stay
// at 0.
TEST_F(InterstitialPacingTest, TheGameIsPausedAndMutedWhileAFullScreenAdvertIsUp) {
    StartAt(3);
    logic->StartAction();
    hooks().onInterstitialOpened.Invoke();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::isMuted());
    hooks().onInterstitialClosed.Invoke();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::isMuted());
    hooks().onRewardedVideoOpened.Invoke();
    EXPECT_EQ(Time::timeScale(), 0);
    hooks().onRewardedVideoShowFailed.Invoke({509, "gone"});
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace lf::test

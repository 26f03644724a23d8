/*
 * Drives the HUD controller inside a built flow scene and checks what it leaves behind: captions,
 * the save record, haptic impulses, started sounds, analytics events and which objects are active.
 * The fixture builds the scene and runs one frame, then the recorded haptics and sounds are
 * cleared, so a test sees only what its own calls cause. Most checks follow a call directly; those
 * on coin flights, the world map and the transition first advance frames until the result is due.
 * Writes to the save store are counted through its log lines, which needs logging switched on for
 * that test alone.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>

#include "FlowSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Level.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"

namespace lf::test {
namespace {

// Counts the save store's file writes through the lines it logs for them.
class SaveWriteCounter {
public:
    // The buffer keeps the latest 1000 lines, so a count is exact only while fewer are logged
    // during the counter's life. Without the logger the constructor leaves early, and a count of
    // zero would then mean nothing; that is why a test asserts isAttached() first.
    SaveWriteCounter() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(1000)) {
        logger_ = spdlog::get("lashfall");
        if (!logger_) return;
        logger_->sinks().push_back(sink_);
        // The lines to be counted have to reach the sinks, so quiet mode is lifted for as long as
        // the counter lives.
        Log::SetQuiet(false);
    }
    ~SaveWriteCounter() {
        Log::SetQuiet(true);
        // The logger is shared and outlives the counter, so the sink is taken out by its pointer;
        // otherwise each later counter would add one more sink to it.
        if (logger_) std::erase(logger_->sinks(), sink_);
    }
    int writes() const {
        const auto lines = sink_->last_formatted();
        // One matching line stands for one write, so two writes in a single call would give 2.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Logic.SaveJson") != std::string::npos;
        }));
    }
    bool isAttached() const { return logger_ != nullptr; }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> logger_;
};

class UiManagerTest : public FlowSceneFixture {
protected:
    void SetUp() override {
        FlowSceneFixture::SetUp();
        Build();
        Frames(1);
        // A known start for every test: haptics on at setting 1. Choosing it plays an impulse of
        // its own, so the histories are cleared after this call and not before.
        ui->SetHaptic(1);
        haptics->Clear();
        mixer().ClearHistory();
    }
    // Counts starts since the history was last cleared, so the result is a running total within a
    // test, not the clicks of the latest call.
    int StartedClicks() const {
        const auto& names = mixer().startedClipNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "click"));
    }
};

TEST_F(UiManagerTest, SettingTheLevelWritesTheThreeCaptionsAndSavesOnce) {
    // Created before the call under test, since it sees only lines logged after it was attached.
    SaveWriteCounter counter;
    ASSERT_TRUE(counter.isAttached());
    ui->SetLevel(3);
    EXPECT_EQ(counter.writes(), 1);
    EXPECT_EQ(ui->levelTextUi->text, "关卡 3");
    EXPECT_EQ(ui->levelCompletedTxtUi->text, "关卡 3已完成");
    EXPECT_EQ(ui->levelFailedTxtUi->text, "关卡 3失败");
    EXPECT_EQ(store->save.level, 3);
}

TEST_F(UiManagerTest, MoneyIsShownShortOnBothCountersAndRefreshesTheAlerts) {
    struct Case {
        int money;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{9999, "9,999"}, Case{12500, "12.5K"}, Case{2000000, "2M"}}) {
        // Both alerts are forced on in every round, so finding them off proves that this SetMoney
        // call refreshed them and not an earlier one.
        alert->SetActive(true);
        armsAlert->SetActive(true);
        ui->SetMoney(c.money);
        // Amounts below ten thousand keep all their digits with a comma, larger ones are
        // shortened: 9999 reads 9,999 while 12500 reads 12.5K. The save holds the exact number
        // either way.
        EXPECT_EQ(ui->moneyTextUi->text, c.shown);
        EXPECT_EQ(ui->moneyMissionTextUi->text, c.shown);
        EXPECT_EQ(store->save.money, c.money);
        EXPECT_FALSE(alert->activeSelf()) << "no weapon can be bought yet";
        EXPECT_FALSE(armsAlert->activeSelf()) << "no hand skin can be bought yet";
    }
}

TEST_F(UiManagerTest, HapticsSettingWrapsAndSwitchesTheService) {
    // An argument outside the range wraps to 0, which is the off state. Without an argument the
    // call steps on from the saved value: 0 to 1, then 1 back to 0.
    ui->SetHaptic(5);
    EXPECT_EQ(store->save.hapticType, 0);
    EXPECT_FALSE(Haptics::isEnabled());
    EXPECT_FALSE(vibrate1->activeSelf());
    ui->SetHaptic();
    EXPECT_EQ(store->save.hapticType, 1);
    EXPECT_TRUE(Haptics::isEnabled());
    EXPECT_TRUE(vibrate1->activeSelf());
    // Switching haptics on gives a light impulse as an answer to the player.
    EXPECT_EQ(haptics->played().back(), TypeHaptic::Light);
    ui->SetHaptic();
    EXPECT_EQ(store->save.hapticType, 0);
    EXPECT_FALSE(Haptics::isEnabled());
}

TEST_F(UiManagerTest, TurningSoundOffClicksFirstAndTurningItOnDoesNotClick) {
    ASSERT_TRUE(ui->IsSound());
    ui->ClickSoundButton();
    EXPECT_FALSE(ui->IsSound());
    EXPECT_TRUE(noSound->activeSelf());
    // The click has to start while sound is still on. The total stays at 1 after the second press,
    // so switching sound back on adds none.
    EXPECT_EQ(StartedClicks(), 1);
    ui->ClickSoundButton();
    EXPECT_TRUE(ui->IsSound());
    EXPECT_FALSE(noSound->activeSelf());
    EXPECT_EQ(StartedClicks(), 1);
    EXPECT_TRUE(store->save.isSound);
}

TEST_F(UiManagerTest, AFlyInAddsTheWholeShareOfEachCoinThatArrivesInTime) {
    struct Case {
        float frameSeconds;
        int added;
    };
    // 25 over 4 coins is 6 a coin; with long frames only two coins arrive
    // before the flight time is over, one a frame.
    for (const Case c : {Case{kFrame, 24}, Case{1.0f / 3.0f, 12}}) {
        // The cases share one scene, so the balance goes back to zero before each flight.
        ui->SetMoney(0);
        ui->AddMoneyAnim(25);
        // Both cases run for about three seconds of game time and differ only in how many frames
        // that takes.
        Frames(static_cast<int>(3 / c.frameSeconds), c.frameSeconds);
        // The division drops the remainder: 25 over 4 gives 6, so four arrivals add 24 and two add
        // 12. The leftover coin of money is not paid out.
        EXPECT_EQ(ui->Money(), c.added) << c.frameSeconds;
        // Coins that ran out of time must be hidden as well, not just those that arrived.
        EXPECT_TRUE(std::none_of(coins.begin(), coins.end(),
                                 [](RectTransform* coin) { return coin->gameObject().activeSelf(); }));
    }
}

TEST_F(UiManagerTest, AFlyInForALevelRewardEndsInTheWorldMapWhoseNextLeadsToTheNextLevel) {
    // The level has to be won first, because only then does the end of the flight open the world
    // map.
    WinLevel();
    ui->AddMoneyAnim(25);
    Map& map = *progression->map;
    ASSERT_TRUE(RunUntil([&] { return map.buttonNextGo->activeSelf(); }, 600));
    EXPECT_TRUE(map.IsActive());
    // The level number stays at 1 while the map is open and moves on only after its next button is
    // pressed.
    EXPECT_EQ(ui->Level(), 1);
    map.ClickButtonNext();
    ASSERT_TRUE(RunUntil([&] { return ui->Level() == 2; }, 300));
    EXPECT_EQ(ui->Money(), 24);
}

TEST_F(UiManagerTest, TryAgainWithoutAnInterstitialPlaysTheTransition) {
    logic->StartAction();
    logic->EndGame();
    // The offer is switched on by hand, so that its disappearance can be put down to the click.
    tryAgainAd->SetActive(true);
    ui->ClickTryAgainAdButton();
    EXPECT_FALSE(tryAgainAd->activeSelf());
    EXPECT_EQ(StartedClicks(), 1);
    // The transition's state is read one frame after the click, once the animation has been able
    // to start.
    Frames(1);
    EXPECT_EQ(TransitionState(), "Cover");
    // The restart is complete when the player is alive again and no action is running; the level
    // then waits for its start.
    EXPECT_TRUE(RunUntil([&] { return player->isLive && !logic->isAction; }, 60));
}

TEST_F(UiManagerTest, ARewardedOfferWithoutAVideoReportsThePressAndShowsTheNotice) {
    // No video is available in this scene, so the press ends in the error branch: notice, light
    // impulse, one error event and an unchanged balance.
    logic->ClickAddMoney1000RV();
    EXPECT_TRUE(ui->noInternetAlarmGo->activeSelf());
    EXPECT_EQ(haptics->played().back(), TypeHaptic::Light);
    EXPECT_EQ(DesignEventCount("ads:rewarded_video:clickButton:addmoney_1000:error"), 1);
    EXPECT_EQ(ui->Money(), 0);
}

TEST_F(UiManagerTest, HapticByNamePlaysThatImpulseAndFallsBackToLight) {
    struct Case {
        const char* name;
        TypeHaptic played;
    };
    // Each case follows one that played another impulse, so a name that
    // plays nothing, or the wrong one, shows.
    for (const Case c : {Case{"Medium", TypeHaptic::Medium}, Case{"Light", TypeHaptic::Light},
                         Case{"Warning", TypeHaptic::Warning}, Case{"Thump", TypeHaptic::Light},
                         Case{"Success", TypeHaptic::Success}, Case{"", TypeHaptic::Light},
                         Case{"Heavy", TypeHaptic::Heavy}, Case{"medium", TypeHaptic::Light},
                         Case{"Failure", TypeHaptic::Failure}, Case{"Selection", TypeHaptic::Selection}}) {
        const size_t before = haptics->played().size();
        ui->Haptic(c.name);
        // Exactly one impulse must be added. The check stops the test here, since otherwise the
        // next line would compare the impulse of the case before.
        ASSERT_EQ(haptics->played().size(), before + 1) << c.name;
        EXPECT_EQ(haptics->played().back(), c.played) << c.name;
    }
}

TEST_F(UiManagerTest, EachButtonPairShowsExactlyOneOfItsForms) {
    struct Pair {
        std::string what;
        // References to the HUD's own fields, so assigning through a pair puts the test's objects
        // into the HUD itself.
        Ref<GameObject>& plainGo;
        Ref<GameObject>& videoGo;
        std::function<void(bool)> show;
        std::function<void()> showByOffer;
    };
    const std::vector<Pair> pairs = {
        {"next", ui->buttonNext2Go, ui->buttonNext2RVGo, [this](bool v) { ui->ActiveNext2Button(v); },
         [this] { ui->ActiveNext2Button(); }},
        {"sell", ui->buttonSellGo, ui->buttonSellRVGo, [this](bool v) { ui->ActiveSellButton(v); },
         [this] { ui->ActiveSellButton(); }}};
    for (const Pair& p : pairs) {
        GameObject& plain = scene->CreateObject(p.what + "Plain");
        GameObject& video = scene->CreateObject(p.what + "Video");
        plain.SetActive(false);
        video.SetActive(false);
        p.plainGo = &plain;
        p.videoGo = &video;
        // The order covers a switch in both directions and ends with the same value twice, so a
        // method that merely toggled would fail.
        for (const bool isRewarded : {true, false, true, false, false}) {
            p.show(isRewarded);
            EXPECT_EQ(video.activeSelf(), isRewarded) << p.what << " " << isRewarded;
            EXPECT_EQ(plain.activeSelf(), !isRewarded) << p.what << " " << isRewarded;
        }
        // Without a video on offer the plain form is the one shown.
        p.show(true);
        // The video form was shown just before, so this call has to switch it back rather than
        // find the plain form already there.
        p.showByOffer();
        EXPECT_TRUE(plain.activeSelf()) << p.what;
        EXPECT_FALSE(video.activeSelf()) << p.what;
        // A screen without the video form still offers the plain one.
        p.videoGo = nullptr;
        // Hidden first, so that only the next call can bring it back, even though that call asks
        // for the video form.
        plain.SetActive(false);
        p.show(true);
        EXPECT_TRUE(plain.activeSelf()) << p.what;
    }
}

TEST_F(UiManagerTest, ClosingTheSettingsButtonAlsoClosesItsPanel) {
    ui->ClickSecttingButton();
    ASSERT_TRUE(settingPanel->activeSelf());
    // The panel was opened by the button's own click and is closed here through the button's
    // visibility, so hiding the button must take the panel along.
    ui->SetActiveSetting(false);
    EXPECT_FALSE(settingPanel->activeSelf());
    EXPECT_FALSE(ui->ActiveSetting());
}

}  // namespace
}  // namespace lf::test

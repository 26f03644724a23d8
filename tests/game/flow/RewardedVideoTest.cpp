/*
 * Plays rewarded videos through the service's hooks and checks what each kind grants. ShowAds
 * stores the placement and kind, the rewarded hook marks the video as paid, and the close starts a
 * half-second wait, after which either the reward or its fallback runs and the stored state is
 * cleared. The target of a reward is looked up through a resolver and its operation called by
 * name. That lets some tests put recording probes in place of the targets, while others let the
 * reward reach the real game.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/MissionManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"
#include "game/services/RewardKind.h"

namespace lf::test {
namespace {

// Stands in for whoever grants a reward and writes down each call it gets,
// as "Target.Operation(argument)".
class RewardProbe : public Component {
public:
    LF_COMPONENT(RewardProbe)

    std::string who;
    // Belongs to the fixture and has to be set before an operation runs, as Note uses it
    // unchecked. All probes share one list, so the order of calls across targets is kept.
    std::vector<std::string>* calls = nullptr;

    // Every probe offers the operations of all targets, so a reward sent to the wrong target is
    // written down under that target's name instead of going unnoticed. Operations with and
    // without a bool have separate names and separate methods, which keeps the method pointers
    // unambiguous.
    void VisitOperations(OperationVisitor& v) override {
        v("AddUnlockRV", this, &RewardProbe::AddUnlockRV);
        v("ActiveNextButton", this, &RewardProbe::ActiveNextButton);
        v("ActiveNextButton(bool)", this, &RewardProbe::ActiveNextButtonIf);
        v("Equip", this, &RewardProbe::Equip);
        v("ActiveButtonEquip", this, &RewardProbe::ActiveButtonEquip);
        v("UnlockItemRandom", this, &RewardProbe::UnlockItemRandom);
        v("ActiveButtonUnlockRVRandom", this, &RewardProbe::ActiveButtonUnlockRVRandom);
        v("UnlockGroup", this, &RewardProbe::UnlockGroup);
        v("Continue", this, &RewardProbe::Continue);
        v("ActiveTryAgainButton", this, &RewardProbe::ActiveTryAgainButton);
        v("Deactive", this, &RewardProbe::Deactive);
        v("GetCurrency", this, &RewardProbe::GetCurrency);
        v("ActiveButton", this, &RewardProbe::ActiveButton);
        v("ActiveButton(bool)", this, &RewardProbe::ActiveButtonIf);
        v("UnlockTrialWeapon", this, &RewardProbe::UnlockTrialWeapon);
        v("AddMoney", this, &RewardProbe::AddMoney);
        v("PlayExclusiveLevel", this, &RewardProbe::PlayExclusiveLevel);
    }

private:
    // Gives entries such as "Map.PlayExclusiveLevel()", the form the expected lists are written
    // in.
    void Note(const std::string& call) { calls->push_back(who + "." + call); }
    static std::string Text(bool b) { return b ? "true" : "false"; }
    void AddUnlockRV(int n) { Note("AddUnlockRV(" + std::to_string(n) + ")"); }
    void ActiveNextButton() { Note("ActiveNextButton()"); }
    void ActiveNextButtonIf(bool b) { Note("ActiveNextButton(" + Text(b) + ")"); }
    void Equip() { Note("Equip()"); }
    void ActiveButtonEquip() { Note("ActiveButtonEquip()"); }
    void UnlockItemRandom(bool b) { Note("UnlockItemRandom(" + Text(b) + ")"); }
    void ActiveButtonUnlockRVRandom() { Note("ActiveButtonUnlockRVRandom()"); }
    void UnlockGroup() { Note("UnlockGroup()"); }
    void Continue() { Note("Continue()"); }
    void ActiveTryAgainButton() { Note("ActiveTryAgainButton()"); }
    void Deactive() { Note("Deactive()"); }
    void GetCurrency(bool b) { Note("GetCurrency(" + Text(b) + ")"); }
    void ActiveButton() { Note("ActiveButton()"); }
    void ActiveButtonIf(bool b) { Note("ActiveButton(" + Text(b) + ")"); }
    void UnlockTrialWeapon(bool b) { Note("UnlockTrialWeapon(" + Text(b) + ")"); }
    void AddMoney(int n) { Note("AddMoney(" + std::to_string(n) + ")"); }
    void PlayExclusiveLevel() { Note("PlayExclusiveLevel()"); }
};

class RewardedVideoTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartAt(3);
        // Attached after StartAt, which sets up the game whose mission manager is listened to
        // here.
        logic->missionManager->onViewAdsCounted.AddListener([this] { ++videosCounted; });
    }
    // Every reward goes to a probe named after its target.
    void UseProbes() {
        // Has to be called before a close action runs, or the reward would go to the real game.
        // All the probes sit on one object and are told apart by who.
        GameObject& g = scene->CreateObject("Probes");
        const std::map<TypeRewardTarget, std::string> names{
            {TypeRewardTarget::WeaponManager, "WeaponManager"}, {TypeRewardTarget::GameLogic, "GameLogic"},
            {TypeRewardTarget::UiManager, "UiManager"},         {TypeRewardTarget::TreasurePanel, "TreasurePanel"},
            {TypeRewardTarget::TrialWhip, "TrialWhip"},         {TypeRewardTarget::Map, "Map"}};
        for (const auto& [target, name] : names) {
            auto& probe = g.AddComponent<RewardProbe>();
            probe.who = name;
            probe.calls = &calls;
            probes[target] = &probe;
        }
        // Checks count first because indexing the map would insert an empty entry for an unknown
        // target; such a target resolves to null.
        video().targetResolver = [this](TypeRewardTarget t) -> Component* { return probes.count(t) ? probes[t] : nullptr; };
    }
    void Show(const std::string& placement, int kind) {
        // Set for every call, so that a second video can follow the first.
        service.isVideoAvailable = true;
        video().ShowAds(placement, kind);
    }
    // Passes the name of the current video, so it has to come before the close action, which
    // empties that name.
    void Reward() { hooks().onRewardedVideoRewarded.Invoke({video().nameEvent, "Reward", 1}); }
    void Close() { hooks().onRewardedVideoClosed.Invoke(); }

    std::map<TypeRewardTarget, RewardProbe*> probes;
    std::vector<std::string> calls;
    int videosCounted = 0;
};

// The checks at 0.45 and 0.55 seconds after the close bracket the half-second wait. Kinds 7 and 8
// have no fallback, so their unpaid run must call nothing. For kind 3 the order counts: the panel
// closes before the currency is granted.
TEST_F(RewardedVideoTest, EachKindGrantsItsRewardOrRunsItsFallbackHalfASecondAfterTheClose) {
    struct Case {
        int kind;
        const char* placement;
        std::vector<std::string> rewarded;
        std::vector<std::string> notRewarded;
    };
    const std::vector<Case> cases{
        {0, "add20", {"WeaponManager.AddUnlockRV(20)"}, {"WeaponManager.ActiveNextButton()"}},
        {1, "revive", {"GameLogic.Continue()"}, {"UiManager.ActiveTryAgainButton()"}},
        {2, "unlock_gruop_0", {"WeaponManager.Equip()"},
         {"WeaponManager.ActiveButtonEquip()", "WeaponManager.ActiveNextButton(false)"}},
        {3, "money_x2", {"TreasurePanel.Deactive()", "TreasurePanel.GetCurrency(true)"}, {"TreasurePanel.ActiveButton()"}},
        {4, "unlock_skin", {"WeaponManager.UnlockItemRandom(true)"}, {"WeaponManager.ActiveButtonUnlockRVRandom()"}},
        {5, "unlock_gruop_1", {"WeaponManager.UnlockGroup()"}, {"WeaponManager.ActiveButtonUnlockRVRandom()"}},
        {6, "unlock_skin_1", {"TrialWhip.UnlockTrialWeapon(true)"}, {"TrialWhip.ActiveButton(true)"}},
        {7, "addmoney_1000", {"UiManager.AddMoney(1000)"}, {}},
        {8, "bonusLevel", {"Map.PlayExclusiveLevel()"}, {}},
    };
    UseProbes();
    for (const Case& c : cases) {
        // Ties the table to RewardKind, so a kind whose placement changes stops the test here
        // rather than in a later comparison.
        ASSERT_EQ(RewardKind::Of(c.kind)->placement, c.placement);
        for (const bool isPaid : {true, false}) {
            // The list and the counter gather across videos, so both are emptied before each run.
            calls.clear();
            videosCounted = 0;
            Show(c.placement, c.kind);
            if (isPaid) Reward();
            Close();
            Seconds(0.45f);
            EXPECT_TRUE(calls.empty()) << c.placement;
            Seconds(0.1f);
            EXPECT_EQ(calls, isPaid ? c.rewarded : c.notRewarded) << c.placement << (isPaid ? " paid" : " unpaid");
            EXPECT_EQ(videosCounted, isPaid ? 1 : 0) << c.placement;
            // All four fields must be back at rest, with -1 for no kind; a leftover would be
            // carried into the next video.
            EXPECT_EQ(video().typeRVAds, -1);
            EXPECT_EQ(video().nameEvent, "");
            EXPECT_FALSE(video().isRevarderEvent);
            EXPECT_FALSE(video().isCloseRvAction);
        }
        // Each placement is shown twice, once paid and once unpaid, but just the paid run counts
        // as watched.
        EXPECT_EQ(DesignEventCount(std::string("ads:rewarded_video:show:") + c.placement), 2);
        EXPECT_EQ(DesignEventCount(std::string("ads:rewarded_video:watched:") + c.placement), 1);
    }
}

// The close comes at 0, the reward at 0.3 and the close action at 0.5 seconds. The paid mark is
// therefore read when the action runs, not at the moment of closing.
TEST_F(RewardedVideoTest, ARewardReportedAfterTheCloseButWithinHalfASecondIsGranted) {
    UseProbes();
    Show("addmoney_1000", 7);
    Close();
    Seconds(0.3f);
    Reward();
    Seconds(0.3f);
    EXPECT_EQ(calls, std::vector<std::string>{"UiManager.AddMoney(1000)"});
    EXPECT_EQ(videosCounted, 1);
}

// The close has already scheduled the action, so the late failure neither adds a second one nor
// takes back the reward.
TEST_F(RewardedVideoTest, ACloseAndAShowFailureOfOneVideoRunOneCloseAction) {
    UseProbes();
    Show("revive", 1);
    Reward();
    Close();
    hooks().onRewardedVideoShowFailed.Invoke({509, "late failure"});
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"GameLogic.Continue()"});
}

// Here the failure arrives without a close before it, so it withdraws the paid mark and schedules
// the close action itself. The mission's video count stays at 0 as well.
TEST_F(RewardedVideoTest, AShowFailureCancelsTheRewardAndRunsTheFallback) {
    UseProbes();
    Show("revive", 1);
    Reward();
    hooks().onRewardedVideoShowFailed.Invoke({510, "could not play"});
    Seconds(0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"UiManager.ActiveTryAgainButton()"});
    EXPECT_EQ(videosCounted, 0);
}

// ClickShowAds reports the press and ShowAds puts the video up, so the test calls both. Events are
// counted by their exact name, which keeps the first press, sent with the error suffix, out of the
// last count.
TEST_F(RewardedVideoTest, NoVideoAvailableShowsNothingAndReportsThePressAsAnError) {
    video().ClickShowAds("revive");
    video().ShowAds("revive", 1);
    EXPECT_TRUE(service.shownVideos.empty());
    EXPECT_EQ(DesignEventCount("ads:rewarded_video:clickButton:revive:error"), 1);
    service.isVideoAvailable = true;
    video().ClickShowAds("revive");
    EXPECT_EQ(DesignEventCount("ads:rewarded_video:clickButton:revive"), 1);
}

// Runs against the real game, with no probes. The player is marked dead before the game ends, so
// the check on isLive at the end can pass only through the revival.
TEST_F(RewardedVideoTest, TheReviveVideoWatchedToItsEndRevivesTheLostPlayer) {
    logic->StartAction();
    player->isLive = false;
    logic->EndGame();
    service.isVideoAvailable = true;
    ui->ClickTryAgainRVButton();
    ASSERT_EQ(service.shownVideos, std::vector<std::string>{"revive"});
    Reward();
    Close();
    EXPECT_TRUE(RunUntil([&] { return logic->isGame; }, 60));
    EXPECT_TRUE(player->isLive);
}

TEST_F(RewardedVideoTest, TheReviveVideoClosedEarlyOffersTryingAgainInstead) {
    logic->StartAction();
    logic->EndGame();
    // Hidden by hand, so that finding it active at the end proves the fallback brought it back.
    tryAgainAd->SetActive(false);
    service.isVideoAvailable = true;
    ui->ClickTryAgainRVButton();
    Close();
    Seconds(0.6f);
    EXPECT_FALSE(logic->isGame);
    EXPECT_TRUE(tryAgainAd->activeSelf());
}

// The whole 1000 is there 0.6 seconds after the close, just a tenth of a second after the close
// action runs.
TEST_F(RewardedVideoTest, TheMoneyVideoPaysAThousand) {
    service.isVideoAvailable = true;
    logic->ClickAddMoney1000RV();
    Reward();
    Close();
    Seconds(0.6f);
    EXPECT_EQ(ui->Money(), 1000);
}

}  // namespace
}  // namespace lf::test

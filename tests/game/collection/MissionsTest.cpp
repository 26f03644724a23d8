/*
 * Plays the missions of the real game scene from the first count to the paid reward. Counts enter
 * through MissionManager, a completed mission queues a toast and lights the badge, and pressing
 * its row in the panel sends the reward to the chest screen, which pays it out as flying coins.
 * Each test starts from a launched game; a further Launch() over the same data directory shows
 * that progress and the next reward are kept. The tests also cover when a press must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/collection/MissionManager.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/Notification.h"
#include "game/collection/NotificationManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/persistence/Parameter.h"

namespace lf::test {
namespace {

// The game's own missions: the quick kill mission and the long one, and a
// mission of each other kind.
constexpr const char* kKill = "mission_kill_40";
constexpr const char* kKillLong = "mission_kill_150";
constexpr const char* kHeadshot = "mission_headshot_15";
constexpr const char* kVideo = "mission_video_3";
// Compared with the whole label, colour tag and line break included, so a change to the mission's
// wording or target must be followed here.
constexpr const char* kToastKill = "任务：<color=#9DFF7C>击败 40 个敌人</color>\n已完成";

class MissionsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Launch();
    }
    MissionManager& missions() const { return *logic().missionManager; }
    // Searches the three kinds by parameter name. An unknown name records a failure and yields the
    // first kill mission, so the caller still holds a valid reference and the test runs on.
    MissionUnit& Mission(const std::string& name) const {
        for (const auto* list : {&missions().headShots, &missions().viewAdds, &missions().killEnemys}) {
            for (const Ref<MissionUnit>& unit : *list) {
                if (unit->parameter->name == name) return *unit;
            }
        }
        ADD_FAILURE() << "no mission " << name;
        return *missions().killEnemys.front();
    }
    int Progress(const std::string& name) const { return Mission(name).parameter->progress; }
    int Target(const std::string& name) const { return Mission(name).parameter->maxProgress; }
    int Saved(const std::string& name) const { return SaveSystem::ins->parameters.Find(name)->progress; }
    // One kill counts for both kill missions, so Kills(3) moves the quick one and the long one by
    // 3.
    void Kills(int count) const {
        for (int i = 0; i < count; ++i) missions().AddKillEnemy();
    }
    bool isBadgeLit() const { return missions().alertGo->activeSelf(); }
    const Notification& toast() const { return *NotificationManager::ins->mission; }
    std::string ToastText() const { return toast().nameTextUI->text; }
    // The mission's reward button in the panel, pressed by the finger.
    void CashIn(const std::string& name) {
        // The path comes from the mission's own row object, so its position in the panel doesn't
        // matter. Tests open the panel first, as the tap goes through the UI's routing.
        const std::string row = Mission(name).unitGo->Path();
        Tap(row + "/CashIn");
    }
    void OpenPanel() { Tap("/Hud/MissionButton"); }
    OpenChestManager& chest() const { return *OpenChestManager::ins; }
    // The chest screen's take button, and the coins flown in.
    void TakeChest() {
        // Calls the handler directly instead of tapping. A failed ASSERT below leaves only this
        // helper, not the test that called it.
        chest().ClickButton();
        ASSERT_TRUE(RunUntil([&] { return !ui().isFlyingMoney(); }));
        Frames(2);
    }
    int Count(TypeHaptic type) const {
        return static_cast<int>(std::count(haptics->played().begin(), haptics->played().end(), type));
    }
};

TEST_F(MissionsTest, EveryKindCountsItsOwnMissionsAndTheSaveKeepsTheCount) {
    const struct {
        void (MissionManager::*count)();
        const char* mission;
        const char* other;  // a mission of another kind, left alone
    } kinds[] = {
        {&MissionManager::AddHeadshot, kHeadshot, kKill},
        {&MissionManager::AddViewAds, kVideo, kHeadshot},
        {&MissionManager::AddKillEnemy, kKill, kVideo},
    };
    for (const auto& k : kinds) {
        // Earlier rows have already counted: in the second row the other mission is the headshot
        // one, at 1 since the first row. Hence a comparison with its value before, not with 0.
        const int before = Progress(k.other);
        (missions().*k.count)();
        EXPECT_EQ(Progress(k.mission), 1) << k.mission;
        EXPECT_EQ(Saved(k.mission), 1) << k.mission;
        EXPECT_EQ(Progress(k.other), before) << k.mission;
    }
    Launch();
    EXPECT_EQ(Progress(kKill), 1);
    EXPECT_EQ(Progress(kHeadshot), 1);
}

TEST_F(MissionsTest, ACompletedMissionRaisesOneToastLightsTheBadgeAndCountsNoFurther) {
    EXPECT_FALSE(isBadgeLit());
    // One short of the target: no toast yet, so the next kill alone must raise it.
    Kills(Target(kKill) - 1);
    EXPECT_FALSE(toast().isShow);
    Kills(1);
    EXPECT_TRUE(Mission(kKill).isComplete());
    EXPECT_TRUE(isBadgeLit());
    EXPECT_TRUE(toast().isShow);
    EXPECT_EQ(ToastText(), kToastKill);
    EXPECT_EQ(ui().menuAs->clip().path(), ui().completeAc.path());

    // With a target of 40 the quick mission stays at 40, while the long one goes on to 45.
    Kills(5);
    EXPECT_EQ(Progress(kKill), Target(kKill));
    EXPECT_EQ(Progress(kKillLong), Target(kKill) + 5);
    // The entry stays queued while its toast shows, and the five extra kills must not add another.
    EXPECT_EQ(NotificationManager::ins->missionNotifications.size(), 1u);
    // The toast slides in, stays, and leaves by itself.
    EXPECT_TRUE(RunUntil([&] { return !toast().isShow; }, 600));
    EXPECT_TRUE(NotificationManager::ins->missionNotifications.empty());
    // The badge outlasts the toast, because the reward hasn't been cashed in.
    EXPECT_TRUE(isBadgeLit());
}

TEST_F(MissionsTest, TwoMissionsDoneByOneKillShowTheirToastsOneAfterTheOther) {
    // Lowers the long mission's target to the quick one's, so the same kill completes both. Its
    // text still says 150, which tells the two toasts apart.
    Mission(kKillLong).parameter->maxProgress = Target(kKill);
    Kills(Target(kKill));
    ASSERT_EQ(NotificationManager::ins->missionNotifications.size(), 2u);
    EXPECT_EQ(ToastText(), kToastKill);
    // The queue drops to one entry when the first toast is done; the same toast object then shows
    // the second.
    ASSERT_TRUE(RunUntil([&] { return NotificationManager::ins->missionNotifications.size() == 1; }, 600));
    EXPECT_TRUE(toast().isShow);
    EXPECT_EQ(ToastText(), "任务：<color=#9DFF7C>击败 150 个敌人</color>\n已完成");
}

TEST_F(MissionsTest, CashingInPaysThroughTheChestScreenStartsAgainAndTheLastRewardRepeats) {
    // Payments are checked against the starting balance, so the test doesn't depend on what a new
    // game begins with.
    const int money = ui().Money();
    Kills(Target(kKill));
    OpenPanel();
    ASSERT_TRUE(isShown("/Hud/Missions"));
    CashIn(kKill);
    EXPECT_EQ(chest().addItem.value, "320");
    // The mission starts again at the press, before the coins are taken.
    EXPECT_EQ(Progress(kKill), 0);
    EXPECT_EQ(Saved(kKill), 0);
    EXPECT_FALSE(isBadgeLit());
    TakeChest();
    EXPECT_EQ(ui().Money(), money + 320);

    // The second round pays the second reward, and the third repeats it because no further one
    // follows.
    for (int paid : {400, 400}) {
        Kills(Target(kKill));
        CashIn(kKill);
        EXPECT_EQ(chest().addItem.value, std::to_string(paid));
        TakeChest();
    }
    // 320 + 400 + 400 = 1120.
    EXPECT_EQ(ui().Money(), money + 1120);
}

TEST_F(MissionsTest, AfterARestartTheSecondRewardComesNotTheFirstAgain) {
    Kills(Target(kKill));
    OpenPanel();
    CashIn(kKill);
    TakeChest();
    // The step in the reward list must survive along with the progress; were it lost, the next
    // cash-in would pay 320 again.
    Launch();
    Kills(Target(kKill));
    OpenPanel();
    CashIn(kKill);
    EXPECT_EQ(chest().addItem.value, "400");
}

TEST_F(MissionsTest, AnUnfinishedMissionRefusesWithTheAlert) {
    ui().SetHaptic(1);
    Kills(3);
    OpenPanel();
    // Drops the haptics played so far, so the count below covers this press alone.
    haptics->Clear();
    CashIn(kKill);
    EXPECT_EQ(Progress(kKill), 3);
    EXPECT_EQ(ui().menuAs->clip().path(), ui().alertAc.path());
    EXPECT_EQ(Count(TypeHaptic::Failure), 1);
}

TEST_F(MissionsTest, NoCashInWhileCoinsFlyOrTheChestScreenShowsAReward) {
    Kills(Target(kKill));
    OpenPanel();
    // Sets coins flying without any chest, so that flying money is the sole reason tested here.
    ui().AddMoneyAnimOnly(96);
    ASSERT_TRUE(ui().isFlyingMoney());
    CashIn(kKill);
    EXPECT_EQ(Progress(kKill), Target(kKill)) << "cashed in while coins flew";
    ASSERT_TRUE(RunUntil([&] { return !ui().isFlyingMoney(); }));

    // The chest screen still shows the last reward: a second would take its place.
    GameObject& screen = scene->CreateObject("ChestScreen");
    auto& anim = screen.AddComponent<Animator>();
    anim.controller = Assets::Load<AnimatorController>("ui/chest_screen.controller.json");
    // Hands the chest manager an animator the test controls, so the screen can be held open and
    // closed by its isActive flag. The scene owns the object, which keeps the pointer valid for
    // the rest of the test.
    chest().panelAnim = &anim;
    anim.SetBool("isActive", true);
    CashIn(kKill);
    EXPECT_EQ(Progress(kKill), Target(kKill)) << "cashed in over an open chest";

    anim.SetBool("isActive", false);
    // The same press now succeeds, which shows that the earlier refusals came from the coins and
    // the open screen, not from a tap that missed.
    CashIn(kKill);
    EXPECT_EQ(Progress(kKill), 0);
}

TEST_F(MissionsTest, ThePanelHidesTheMoneyAndGivesItBackOnClosing) {
    ASSERT_TRUE(ui().ActiveMoney());
    OpenPanel();
    EXPECT_FALSE(ui().ActiveMoney());
    Tap("/Hud/Missions/Card/Close");
    EXPECT_FALSE(isShown("/Hud/Missions"));
    EXPECT_TRUE(ui().ActiveMoney());
}

TEST_F(MissionsTest, TheMissionsButtonIsHiddenInPlay) {
    EXPECT_TRUE(isShown("/Hud/MissionButton"));
    Tap("/Hud/StartArea");
    EXPECT_FALSE(isShown("/Hud/MissionButton"));
}

}  // namespace
}  // namespace lf::test

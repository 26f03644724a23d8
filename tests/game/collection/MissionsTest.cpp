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

constexpr const char* kKill10 = "mission_kill_10";
constexpr const char* kKill80 = "mission_kill_80";
constexpr const char* kToastKill10 = "任务：<color=#9DFF7C>击败 10 个敌人</color>\n已完成";

class MissionsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Launch();
    }
    MissionManager& missions() const { return *logic().missionManager; }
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
    int Saved(const std::string& name) const { return SaveSystem::ins->parameters.Find(name)->progress; }
    void Kills(int count) const {
        for (int i = 0; i < count; ++i) missions().AddKillEnemy();
    }
    bool isBadgeLit() const { return missions().alertGo->activeSelf(); }
    const Notification& toast() const { return *NotificationManager::ins->mission; }
    std::string ToastText() const { return toast().nameTextUI->text; }
    // The mission's reward button in the panel, pressed by the finger.
    void CashIn(const std::string& name) {
        const std::string row = Mission(name).unitGo->Path();
        Tap(row + "/CashIn");
    }
    void OpenPanel() { Tap("/Hud/MissionButton"); }
    OpenChestManager& chest() const { return *OpenChestManager::ins; }
    // The chest screen's take button, and the coins flown in.
    void TakeChest() {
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
        {&MissionManager::AddHeadshot, "mission_headshot_5", kKill10},
        {&MissionManager::AddViewAds, "mission_video_2", "mission_headshot_5"},
        {&MissionManager::AddKillEnemy, kKill10, "mission_video_2"},
    };
    for (const auto& k : kinds) {
        const int before = Progress(k.other);
        (missions().*k.count)();
        EXPECT_EQ(Progress(k.mission), 1) << k.mission;
        EXPECT_EQ(Saved(k.mission), 1) << k.mission;
        EXPECT_EQ(Progress(k.other), before) << k.mission;
    }
    Launch();
    EXPECT_EQ(Progress(kKill10), 1);
    EXPECT_EQ(Progress("mission_headshot_5"), 1);
}

TEST_F(MissionsTest, ACompletedMissionRaisesOneToastLightsTheBadgeAndCountsNoFurther) {
    EXPECT_FALSE(isBadgeLit());
    Kills(9);
    EXPECT_FALSE(toast().isShow);
    Kills(1);
    EXPECT_TRUE(Mission(kKill10).isComplete());
    EXPECT_TRUE(isBadgeLit());
    EXPECT_TRUE(toast().isShow);
    EXPECT_EQ(ToastText(), kToastKill10);
    EXPECT_EQ(ui().menuAs->clip().path(), ui().completeAc.path());

    Kills(5);
    EXPECT_EQ(Progress(kKill10), 10);
    EXPECT_EQ(Progress(kKill80), 15);
    EXPECT_EQ(NotificationManager::ins->missionNotifications.size(), 1u);
    // The toast slides in, stays, and leaves by itself.
    EXPECT_TRUE(RunUntil([&] { return !toast().isShow; }, 600));
    EXPECT_TRUE(NotificationManager::ins->missionNotifications.empty());
    EXPECT_TRUE(isBadgeLit());
}

TEST_F(MissionsTest, TwoMissionsDoneByOneKillShowTheirToastsOneAfterTheOther) {
    Mission(kKill80).parameter->maxProgress = 10;
    Kills(10);
    ASSERT_EQ(NotificationManager::ins->missionNotifications.size(), 2u);
    EXPECT_EQ(ToastText(), kToastKill10);
    ASSERT_TRUE(RunUntil([&] { return NotificationManager::ins->missionNotifications.size() == 1; }, 600));
    EXPECT_TRUE(toast().isShow);
    EXPECT_EQ(ToastText(), "任务：<color=#9DFF7C>击败 80 个敌人</color>\n已完成");
}

TEST_F(MissionsTest, CashingInPaysThroughTheChestScreenStartsAgainAndTheLastRewardRepeats) {
    const int money = ui().Money();
    Kills(10);
    OpenPanel();
    ASSERT_TRUE(isShown("/Hud/Missions"));
    CashIn(kKill10);
    EXPECT_EQ(chest().addItem.value, "160");
    EXPECT_EQ(Progress(kKill10), 0);
    EXPECT_EQ(Saved(kKill10), 0);
    EXPECT_FALSE(isBadgeLit());
    TakeChest();
    EXPECT_EQ(ui().Money(), money + 160);

    for (int paid : {240, 240}) {
        Kills(10);
        CashIn(kKill10);
        EXPECT_EQ(chest().addItem.value, std::to_string(paid));
        TakeChest();
    }
    EXPECT_EQ(ui().Money(), money + 640);
}

TEST_F(MissionsTest, AfterARestartTheSecondRewardComesNotTheFirstAgain) {
    Kills(10);
    OpenPanel();
    CashIn(kKill10);
    TakeChest();
    Launch();
    Kills(10);
    OpenPanel();
    CashIn(kKill10);
    EXPECT_EQ(chest().addItem.value, "240");
}

TEST_F(MissionsTest, AnUnfinishedMissionRefusesWithTheAlert) {
    ui().SetHaptic(1);
    Kills(3);
    OpenPanel();
    haptics->Clear();
    CashIn(kKill10);
    EXPECT_EQ(Progress(kKill10), 3);
    EXPECT_EQ(ui().menuAs->clip().path(), ui().alertAc.path());
    EXPECT_EQ(Count(TypeHaptic::Failure), 1);
}

TEST_F(MissionsTest, NoCashInWhileCoinsFlyOrTheChestScreenShowsAReward) {
    Kills(10);
    OpenPanel();
    ui().AddMoneyAnimOnly(96);
    ASSERT_TRUE(ui().isFlyingMoney());
    CashIn(kKill10);
    EXPECT_EQ(Progress(kKill10), 10) << "cashed in while coins flew";
    ASSERT_TRUE(RunUntil([&] { return !ui().isFlyingMoney(); }));

    // The chest screen still shows the last reward: a second would take its place.
    GameObject& screen = scene->CreateObject("ChestScreen");
    auto& anim = screen.AddComponent<Animator>();
    anim.controller = Assets::Load<AnimatorController>("ui/chest_screen.controller.json");
    chest().panelAnim = &anim;
    anim.SetBool("isActive", true);
    CashIn(kKill10);
    EXPECT_EQ(Progress(kKill10), 10) << "cashed in over an open chest";

    anim.SetBool("isActive", false);
    CashIn(kKill10);
    EXPECT_EQ(Progress(kKill10), 0);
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

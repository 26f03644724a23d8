#include <gtest/gtest.h>

#include <memory>

#include "app/AppOptions.h"
#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/GameSession.h"
#include "app/play/GameView.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TempDir.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Section.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf::test {
namespace {

// What the bot and the scenarios see of the real game: level 2's first two
// enemies walking up to the player over open ground.
class GameViewTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        AppInfo::SetPersistentDataPath(dir.path());
        Log::SetQuiet(true);
        Screen::SetSize(1080, 1920);
        Random::InitState(1);
        AppOptions options;
        options.level = 2;
        session = std::make_unique<GameSession>([options](Scene& scene) {
            GameScene::Build(scene);
            StartOverride::Apply(options);
        });
        session->Launch();
        session->Frame(kFrame);
        GameLogic::ins->StartAction();
    }
    void TearDown() override {
        session.reset();
        Screen::Reset();
        AppInfo::ResetPersistentDataPath();
    }

    TempDir dir;
    std::unique_ptr<GameSession> session;
};

// A walking enemy's hips sit at the bottom of its pelvis: a sight ray aimed
// there grazed the body and missed it, so watchers took enemies in the open
// for hidden. Aimed at the middle of the collider, every walking frame sees
// the nearest one.
TEST_F(GameViewTest, TheNearestWalkingEnemyIsInSightEveryFrame) {
    for (int i = 0; i < 60; ++i) session->Frame(kFrame);  // the view has turned to them
    int seen = 0;
    const int frames = 90;
    for (int i = 0; i < frames; ++i) {
        session->Frame(kFrame);
        MobParameter* nearest = GameView::NearestLiveEnemy();
        ASSERT_TRUE(nearest);
        ASSERT_FALSE(nearest->isRagdoll()) << "nothing strikes them here";
        const AimMarker* zone = GameView::MainZone(*nearest);
        ASSERT_TRUE(zone);
        seen += GameView::isSeenAt(*zone) ? 1 : 0;
    }
    EXPECT_EQ(seen, frames);
}

// The aim point is the collider's middle, above the joint the zone's
// transform sits at.
TEST_F(GameViewTest, AHipZoneIsAimedAtAboveItsJoint) {
    MobParameter* nearest = GameView::NearestLiveEnemy();
    ASSERT_TRUE(nearest);
    const AimMarker* zone = GameView::MainZone(*nearest);
    ASSERT_TRUE(zone);
    EXPECT_GT(GameView::AimPoint(*zone).y, zone->transform().position().y + 0.05f);
}

// An enemy walking up is told as about to kick once it is within reach of
// the point it walks to, and not before.
TEST_F(GameViewTest, AnEnemyIsAboutToKickOnlyOnceNearThePointItWalksTo) {
    EXPECT_EQ(GameView::EnemyAboutToKick(2.5f), nullptr) << "still at their spawns";
    MobParameter* near = nullptr;
    int frames = 0;
    for (; frames < 900 && !near; ++frames) {
        session->Frame(kFrame);
        near = GameView::EnemyAboutToKick(2.5f);
    }
    ASSERT_TRUE(near);
    EXPECT_GT(frames, 120) << "they walk a while first";
    EXPECT_TRUE(GameView::isPlaying()) << "told before the kick lands";
    EXPECT_TRUE(near->isLive());
    const Vec3 target = GameView::CurrentSection()->stageTarget->position();
    const float d = glm::distance(near->transform().position(), target);
    EXPECT_LT(d, 3.5f);
}

// A head hidden behind cover is not where a finger strikes: the part of the
// body still in view is, and the enemy still counts as seen.
TEST_F(GameViewTest, AnEnemyWhoseHeadIsBehindCoverIsStruckWhereItIsSeen) {
    for (int i = 0; i < 60; ++i) session->Frame(kFrame);
    MobParameter* nearest = GameView::NearestLiveEnemy();
    ASSERT_TRUE(nearest);
    AimMarker* head = GameView::Head(*nearest);
    ASSERT_TRUE(head && GameView::isSeenAt(*head));
    EXPECT_EQ(GameView::StrikeZone(*nearest), head) << "in the open, the head";

    const Vec3 eye = GameView::ViewCamera()->transform().position();
    const Vec3 at = GameView::AimPoint(*head);
    GameObject& cover = session->scene().CreateObject("Cover");
    cover.tag = "Terrain";
    cover.SetLayer(Layers::NameToLayer("Terrain"));
    cover.transform().SetPosition(eye + (at - eye) * 0.9f);
    cover.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    session->Frame(kFrame);
    ASSERT_FALSE(GameView::isSeenAt(*head)) << "the cover hides the head";
    AimMarker* struck = GameView::StrikeZone(*nearest);
    ASSERT_TRUE(struck);
    EXPECT_NE(struck, head);
    EXPECT_TRUE(GameView::isSeenAt(*struck));
    EXPECT_TRUE(GameView::isAnyZoneSeen(*nearest));
}

}  // namespace
}  // namespace lf::test

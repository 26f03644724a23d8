#include <memory>
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/MeshRenderer.h"
#include "game/mobs/Face.h"

namespace lf::test {
namespace {

// The shipped enemy: the model file, its template and controller, in a
// physics scene with ground, walking towards a stage target.
class EnemyModelTest : public MobsTest {
protected:
    EnemyModelTest() {
        previous = Assets::ContentRoot();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        PhysicsSettings::LoadFromContent();
        // The voices are made by the sound output; here silence stands in.
        for (const char* name : {"cry_pain_1", "cry_pain_2", "cry_pain_3", "cry_dead", "timer_beep", "electric_loop",
                                 "fire_loop", "body_impact", "body_impact_dead"}) {
            Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav",
                                   std::make_shared<AudioClip>(name, std::vector<float>(441, 0.0f), 1, 44100));
        }
        Ground();
        target = &scene.CreateObject("Target").transform();
        target->SetPosition({0, 0, 12});
        player = &scene.CreateObject("Player").transform();
        player->SetPosition({0, 1.6f, 13});
    }
    ~EnemyModelTest() override {
        Assets::ClearCache();
        Assets::SetContentRoot(previous);
    }

    Enemy& Spawn(const std::string& path) {
        GameObject& root = Instantiate(*Assets::Load<Template>(path));
        Enemy& enemy = *root.GetComponent<Enemy>();
        enemy.targetT = target;
        enemy.playerT = player;
        enemy.StartAction();
        return enemy;
    }

    std::filesystem::path previous;
    Transform* target = nullptr;
    Transform* player = nullptr;
};

TEST_F(EnemyModelTest, KnockedDownByABlowItLiesThenGetsUpAndWalksOn) {
    Enemy& enemy = Spawn("enemies/base.json");
    MobParameter& mob = *enemy.mobParameter;
    Seconds(1.5f);
    const float walked = enemy.transform().position().z;
    EXPECT_GT(walked, 1.0f) << "it walks towards its target";
    EXPECT_TRUE(enemy.isMoveAnim());

    Transform& hips = *mob.aimMarkers[0]->objectT;
    const float standingHips = hips.position().y;
    mob.aimMarkers[1]->Damage({0, 2, -6}, 1);  // a blow to the chest, from the front
    EXPECT_TRUE(mob.isLive());
    EXPECT_EQ(enemy.currentBlendRagdollMecanim, 1) << "down in ragdoll";
    EXPECT_FALSE(mob.aimMarkers[0]->objectRb->isKinematic());
    Seconds(1.0f);
    EXPECT_LT(hips.position().y, standingHips - 0.4f) << "the body fell";

    Seconds(2.5f);  // the lying delay and the blend back
    EXPECT_EQ(enemy.currentBlendRagdollMecanim, 0) << "back in its animation";
    EXPECT_FALSE(enemy.enemyRb->isKinematic());
    EXPECT_TRUE(mob.aimMarkers[0]->objectRb->isKinematic());
    const float before = enemy.transform().position().z;
    Seconds(1.5f);
    EXPECT_GT(enemy.transform().position().z, before + 1.0f) << "it walks again";
    EXPECT_GT(hips.position().y, standingHips - 0.15f) << "on its feet";
}

TEST_F(EnemyModelTest, EveryKindLoadsWithItsRagdollZonesAndFace) {
    for (const char* kind : {"base", "tutorial", "armor", "shield", "boss"}) {
        const std::string path = std::string("enemies/") + kind + ".json";
        Enemy& enemy = Spawn(path);
        MobParameter& mob = *enemy.mobParameter;
        ASSERT_EQ(mob.aimMarkers.size(), 11u) << path;
        EXPECT_EQ(enemy.bones.size(), 13u) << path;
        for (const auto& z : mob.aimMarkers) {
            ASSERT_TRUE(z && z->objectRb && z->bone && z->mobParameter.get() == &mob) << path;
            EXPECT_GT(z->damageKof, 0) << path << " " << z->gameObject().name;
            EXPECT_LE(z->damageKof, 1.0001f) << path << " " << z->gameObject().name;
        }
        EXPECT_TRUE(mob.aimMarkers[2]->isSlowMoDead) << "the head";
        ASSERT_TRUE(enemy.face && enemy.face->faceMr) << path;
        EXPECT_EQ(enemy.face->faces.size(), 3u);
        EXPECT_EQ(mob.IsShield(), std::string(kind) == "shield") << path;
        EXPECT_EQ(mob.aimMarkers[1]->isArmor, std::string(kind) == "armor") << path;
        scene.DestroyImmediate(enemy.gameObject());
    }
}

// A cut swaps the skinned body for its segments and leaves the body whole
// but for the severed part, with flesh on both sides of the cut.
TEST_F(EnemyModelTest, ACutLeavesTheRestOfTheBodyWithFleshOnBothSides) {
    struct Case {
        const char* zone;
        const char* segment;  // the cut part's mesh, hidden on the body
        const char* stumpOn;  // the bone above, which shows the stump
    };
    for (const Case c : {Case{"LeftForeArm", "Seg_LeftForeArm", "LeftArm"}, Case{"RightLeg", "Seg_RightLeg", "RightUpLeg"},
                         Case{"Head", "HeadMesh", "Spine"}}) {
        SCOPED_TRACE(c.zone);
        Enemy& enemy = Spawn("enemies/base.json");
        MobParameter& mob = *enemy.mobParameter;
        Frames(2);
        AimMarker* cut = nullptr;
        for (const auto& z : mob.aimMarkers) {
            if (z->gameObject().name == c.zone) cut = z.get();
        }
        ASSERT_NE(cut, nullptr);
        ASSERT_TRUE(cut->isBlade);
        ASSERT_EQ(cut->unhideAimMarkers.size(), 1u);
        Transform& bone = cut->transform();
        GameObject& stump = bone.parent()->Find(std::string("Stump_") + c.zone)->gameObject();
        EXPECT_EQ(bone.parent()->gameObject().name, c.stumpOn);
        EXPECT_FALSE(stump.activeSelf());
        cut->Blade(Vec3(0, 1, 0));
        Frames(1);
        EXPECT_FALSE(mob.unBladeGo->activeSelf());
        for (const auto& z : mob.aimMarkers) {
            if (z.get() == cut) continue;
            for (const auto& segment : z->hideBonesGo) EXPECT_TRUE(segment->activeSelf()) << segment->name;
        }
        EXPECT_FALSE(bone.Find(c.segment)->gameObject().activeSelf());
        GameObject& piece = cut->unhideAimMarkers[0]->gameObject();
        EXPECT_TRUE(piece.activeSelf());
        EXPECT_TRUE(piece.transform().Find(c.segment)->gameObject().activeSelf());
        EXPECT_TRUE(piece.transform().Find("Cap")->gameObject().activeSelf());
        EXPECT_TRUE(stump.activeSelf());
        scene.DestroyImmediate(piece);
        scene.DestroyImmediate(enemy.gameObject());
    }
}

}  // namespace
}  // namespace lf::test

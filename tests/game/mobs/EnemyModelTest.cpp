#include <memory>
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/MeshRenderer.h"
#include "game/mobs/Balloon.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/Face.h"
#include "game/mobs/RocketGun.h"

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
                                 "fire_loop", "body_impact", "body_impact_dead", "balloon_pop", "hit_heavy", "hit",
                                 "gun_shot", "bullet_burst", "clang"}) {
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
    for (const char* kind : {"base", "tutorial", "armor", "shield", "gun", "balloon", "boss"}) {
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
        const bool isGunner = std::string(kind) == "gun";
        EXPECT_EQ(enemy.enemyParameter.isRocketGun, isGunner) << path;
        EXPECT_EQ(static_cast<bool>(enemy.rocketGun), isGunner) << path;
        if (isGunner) {
            // The gun rides in the right hand, a loose mob of its own the
            // gun's carrier check reads, and shoots the shipped bullet.
            RocketGun& gun = *enemy.rocketGun;
            EXPECT_EQ(gun.transform().parent()->gameObject().name, "RightForeArm");
            ASSERT_TRUE(gun.mobParameter && !gun.mobParameter->aimMarkers.empty());
            EXPECT_TRUE(gun.mobParameter->aimMarkers[0]->isDOObject);
            EXPECT_TRUE(gun.bulet && gun.rocketGunT && gun.shootEffect && gun.shootAc);
        }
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

// The balloon rider as shipped: placed in the air it hangs there and drifts,
// it does not die for want of ground; burst, it falls, gets up and walks.
TEST_F(EnemyModelTest, ABalloonRiderHangsUntilItsBalloonBurstsThenFallsAndWalks) {
    GameObject& spawn = scene.CreateObject("Spawn");
    spawn.transform().SetPosition({0, 1.5f, 0});
    GameObject& root = Instantiate(*Assets::Load<Template>("enemies/balloon.json"));
    Enemy& enemy = *root.GetComponent<Enemy>();
    enemy.targetT = target;
    enemy.playerT = player;
    enemy.Active(spawn.transform(), "Enemy_0");
    enemy.StartAction();
    MobParameter& mob = *enemy.mobParameter;
    Balloon& balloon = *enemy.balloon;
    ASSERT_TRUE(balloon.isActive);
    Seconds(3);
    EXPECT_TRUE(mob.isLive());
    EXPECT_TRUE(mob.isBallon);
    EXPECT_GT(root.transform().position().y, 1.0f) << "still up in the air";
    mob.aimMarkers[1]->Damage({0, 0, -4}, 1);  // a blow to the rider: it dangles, held by the hips
    Seconds(1);
    EXPECT_GT(mob.aimMarkers[0]->objectT->position().y, 2.0f);

    // A strike at the balloon: its mob dies and the balloon lets go.
    MobParameter& balloonMob = *root.transform().Find("BalloonMob")->gameObject().GetComponent<MobParameter>();
    balloonMob.aimMarkers[0]->Damage(Vec3(0), 5);
    EXPECT_FALSE(balloon.isActive);
    EXPECT_FALSE(mob.isBallon);
    Seconds(0.9f);
    EXPECT_LT(mob.aimMarkers[0]->objectT->position().y, 0.6f) << "the rider fell to the ground";
    EXPECT_TRUE(mob.isLive()) << "a fall of 1.5 is no kill";
    Seconds(4.5f);
    const float before = root.transform().position().z;
    Seconds(1.5f);
    EXPECT_GT(root.transform().position().z, before + 0.8f) << "it walks on";
    EXPECT_LT(root.transform().position().y, 0.2f) << "on the ground, not where the balloon held it";
}

// Armour is a dynamic object of its own: torn off and broken, it falls apart
// into plates that are loose mobs, each taking its own hits.
TEST_F(EnemyModelTest, TornOffArmourBreaksIntoPlatesThatAreMobsOfTheirOwn) {
    Enemy& enemy = Spawn("enemies/armor.json");
    AimMarker& chest = *enemy.mobParameter->aimMarkers[1];
    DOManager& armour = *chest.doArmor;
    MobParameter& armourMob = *armour.objectMobParameter;
    Frames(2);
    chest.TakeOffArmor();
    Seconds(0.6f);
    armourMob.aimMarkers[0]->Damage(Vec3(0), 10);
    EXPECT_FALSE(armour.objectLiveGo->activeSelf());
    ASSERT_EQ(armour.objectDeadMobParameters.size(), 3u);
    Frames(2);
    for (const auto& plate : armour.objectDeadMobParameters) {
        ASSERT_TRUE(plate);
        EXPECT_TRUE(plate->gameObject().activeInHierarchy());
        EXPECT_FALSE(plate->aimMarkers[0]->objectRb->isKinematic());
        EXPECT_NE(plate.get(), &armourMob);
    }
    armour.objectDeadMobParameters[0]->aimMarkers[0]->Damage(Vec3(0), 5);
    EXPECT_FALSE(armour.objectDeadMobParameters[0]->isLive());
    EXPECT_TRUE(armour.objectDeadMobParameters[1]->isLive());
}

// A gunner whose gun the whip tears from its hand lowers the empty hand and
// walks in like any other enemy; the gun lies silent.
TEST_F(EnemyModelTest, AGunnerWhoseGunIsTornOffLowersItsHandAndWalksIn) {
    Enemy& enemy = Spawn("enemies/gun.json");
    Seconds(0.5f);
    ASSERT_TRUE(enemy.enemyAnim->GetBool("isRocketGun"));
    ASSERT_FALSE(enemy.isCurrentMove()) << "it stands while it aims";
    enemy.rocketGun->mobParameter->aimMarkers[0]->TakeOffDOObject();
    Seconds(1);
    EXPECT_FALSE(enemy.isRocketGunActive());
    EXPECT_FALSE(enemy.enemyAnim->GetBool("isRocketGun")) << "the hand comes down";
    EXPECT_TRUE(enemy.isCurrentMove());
    EXPECT_GT(enemy.enemyRb->velocity().z, 0.5f) << "on its way to the player";
    EXPECT_FALSE(enemy.rocketGun->isCounting());
}

// A gunner as shipped, put on its post on top of `column` (a column of that
// height, none at 0), its gun aimed at eyes far enough off that no bolt
// arrives; cover, when asked for, stands across its line of fire. A blow
// from the side, when asked for, knocks it down (off the column, if on one).
TEST_F(EnemyModelTest, AGunnerShootsFromItsPostAndWalksInOnceKnockedOffItOrKeptBehindCover) {
    struct Case {
        const char* what;
        float column;
        bool isCover;
        bool isBlow;
        bool isWalkIn;
    };
    for (const Case c : {Case{"left at its post", 0, false, false, false},
                         Case{"struck down, it gets up where it fell", 0, false, true, false},
                         Case{"knocked off its column", 1.8f, false, true, true},
                         Case{"kept behind cover", 0, true, false, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        auto block = [&](const Vec3& centre, const Vec3& size) {
            GameObject& b = Ground(centre);
            b.GetComponent<BoxCollider>()->SetSize(size);
            made.push_back(&b);
        };
        if (c.column > 0) block({0, c.column / 2, 0}, {1.2f, c.column, 1.2f});
        if (c.isCover) block({0, 1.5f, 3}, {3, 1.2f, 0.4f});
        GameObject& spawn = scene.CreateObject("Spawn");
        spawn.transform().SetPosition({0, c.column, 0});
        made.push_back(&spawn);
        GameObject& root = Instantiate(*Assets::Load<Template>("enemies/gun.json"));
        made.push_back(&root);
        Enemy& enemy = *root.GetComponent<Enemy>();
        enemy.targetT = target;
        enemy.playerT = player;
        enemy.Active(spawn.transform(), "Gunner_0");
        GameObject& eyes = scene.CreateObject("Eyes");
        eyes.transform().SetPosition({0, 1.6f, 60});
        made.push_back(&eyes);
        enemy.rocketGun->target = &eyes.transform();
        enemy.StartAction();
        Seconds(0.5f);
        ASSERT_TRUE(enemy.isRocketGunActive());
        if (c.isBlow) enemy.mobParameter->aimMarkers[1]->Damage({-10, 2, 0}, 1);
        Seconds(3);
        EXPECT_EQ(enemy.isCurrentMove(), c.isWalkIn && !c.isCover) << "a blocked line is given a few seconds";
        Seconds(3);
        EXPECT_TRUE(enemy.mobParameter->isLive());
        EXPECT_EQ(enemy.isRocketGunActive(), !c.isWalkIn);
        EXPECT_EQ(enemy.rocketGun->IsActive(), !c.isWalkIn) << "the gun put away is disarmed";
        EXPECT_EQ(enemy.enemyAnim->GetBool("isRocketGun"), !c.isWalkIn) << "the hand comes down";
        EXPECT_EQ(enemy.isCurrentMove(), c.isWalkIn);
        if (c.isWalkIn && !c.isCover) {
            EXPECT_GT(enemy.enemyRb->velocity().z, 0.5f) << "on its way to the player";
        }
        // Put away, the gun stays quiet through a later fall and rise.
        if (c.isWalkIn) {
            enemy.mobParameter->aimMarkers[1]->Damage({-4, 2, 0}, 1);
            Seconds(4);
            EXPECT_FALSE(enemy.rocketGun->IsActive());
            EXPECT_TRUE(enemy.isCurrentMove());
        }
        for (GameObject* g : made) scene.DestroyImmediate(*g);
    }
}

}  // namespace
}  // namespace lf::test

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WhipFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/TreeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UiManager.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/TargetMarker.h"
#include "game/weapons/WhipRocket.h"

namespace lf::test {
namespace {

constexpr const char* kRocketWhip = "weapons/whip/whip_rocket.json";

// The rocket whip from its content template, the real rocket and blast, and
// a head-up display with four target markers and the aim widget, on a screen
// half the canvas's reference size (the canvas scales by 0.5).
class WhipRocketTest : public WhipFixture {
protected:
    void SetUp() override {
        WhipFixture::SetUp();
        LoadGameContent({"rocket_launch", "rocket_flight", "rocket_lock", "explosion", "select"});
        Screen::SetSize(540, 960);
        logic->rocket = Assets::Load<Template>("weapons/rocket/rocket.json");
        logic->explosionEffectGo = Assets::Load<Template>("weapons/whip/effects/explosion.json");
        BuildHud();
        EquipWhip(kRocketWhip);
        rocketWhip = dynamic_cast<WhipRocket*>(whip);
        ASSERT_NE(rocketWhip, nullptr);
        Frames(2);
    }

    void BuildHud() {
        GameObject& hud = scene->CreateObject("Hud");
        hud.AddComponent<RectTransform>();
        hud.AddComponent<Canvas>().referenceResolution = {1080, 1920};
        ui = &hud.AddComponent<UiManager>();
        ui->menuAs = &hud.AddComponent<AudioSource>();
        ui->progressAc = Assets::Load<AudioClip>("sounds/rocket_lock.wav");
        ui->globalCanvasRt = hud.GetComponent<RectTransform>();
        for (int i = 0; i < 4; ++i) {
            GameObject& g = scene->CreateObject("Marker" + std::to_string(i), &hud.transform());
            auto& marker = g.AddComponent<TargetMarker>();
            marker.targetMarkerGo = &g;
            marker.targetMarkerRt = &g.AddComponent<RectTransform>();
            g.SetActive(false);
            ui->targetMarkers.push_back(&marker);
        }
        GameObject& aim = scene->CreateObject("Aim", &hud.transform());
        ui->aimRt = &aim.AddComponent<RectTransform>();
        ui->aimGo = &aim;
        aim.SetActive(false);
    }

    // A live enemy of its own name: the whip tells mobs apart by name.
    FixtureZone Enemy(const std::string& name, Vec3 position, int live = 3) {
        FixtureZone z = Zone(name, position);
        z.mob->_live = live;
        z.mob->bodyT = &z.zone->transform();
        z.mob->camTargetT = z.mob->bodyT;
        return z;
    }

    void LookAt(const FixtureZone& m) {
        player->playerCameraT->SetRotation(math::LookRotation(m.zone->transform().position() - CameraPosition()));
        Frames(2);
    }

    void HoldUntilMarking() {
        Hold(ScreenOf(CameraPosition() + Vec3(0, 0, 5)));
        ASSERT_TRUE(RunUntil([&] { return rocketWhip->isAimTarget && whip->IsDrag(); }));
    }

    int ActiveMarkers() const {
        return static_cast<int>(std::count_if(ui->targetMarkers.begin(), ui->targetMarkers.end(),
                                              [](const Ref<TargetMarker>& m) { return m->isActive; }));
    }

    UiManager* ui = nullptr;
    WhipRocket* rocketWhip = nullptr;
};

// A tap fires one rocket at the nearest live mob within reach; neither the
// rocket itself nor a dead mob is a candidate, and the rocket bursts on the
// mob it reaches, leaving the blast. Rockets are numbered from 0 again after
// each equip.
TEST_F(WhipRocketTest, ATapFiresOneRocketAtTheNearestLiveMob) {
    FixtureZone dead = Enemy("Dead", {0.5f, 1.6f, 3}, 0);
    FixtureZone near = Enemy("Near", {-1, 1.6f, 6});
    FixtureZone far = Enemy("Far", {1.5f, 1.6f, 10});
    Tap(ScreenOf(CameraPosition() + Vec3(0, 0, 5)));
    ASSERT_TRUE(RunUntil([&] { return rocketWhip->countRocket == 1; }));
    Rocket* rocket = rocketWhip->rocket.get();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->gameObject().name, "rocket_0");
    ASSERT_NE(rocket->target.get(), nullptr);
    EXPECT_EQ(rocket->target->mobParameter.get(), near.mob);
    std::set<MobParameter*> candidates;
    for (const auto& t : rocket->targets) candidates.insert(t->mobParameter.get());
    EXPECT_EQ(candidates, (std::set<MobParameter*>{near.mob, far.mob}));
    EXPECT_EQ(candidates.count(dead.mob), 0u);
    EXPECT_EQ(Started("rocket_launch"), 1);
    ASSERT_TRUE(RunUntil([&] { return !near.mob->isLive(); }, 240));
    EXPECT_TRUE(far.mob->isLive());
    EXPECT_FALSE(rocket->rocketGo->activeSelf());
    EXPECT_NE(rocket->explosionGo.get(), nullptr);
    Frames(2);
    EXPECT_EQ(Started("explosion"), 1);
    ASSERT_TRUE(RunUntil([&] { return !whip->IsAim(); }));

    EquipWhip(kRocketWhip);
    rocketWhip = dynamic_cast<WhipRocket*>(whip);
    Frames(2);
    Tap(ScreenOf(CameraPosition() + Vec3(0, 0, 5)));
    ASSERT_TRUE(RunUntil([&] { return rocketWhip->countRocket == 1; }));
    EXPECT_EQ(rocketWhip->rocket->gameObject().name, "rocket_0");
}

// A rocket bursts on whatever it homes in on, not only on enemies: a bullet
// flying at the player is shot down.
TEST_F(WhipRocketTest, ARocketBurstsOnTheBulletItHomesInOn) {
    FixtureZone bullet = Enemy("Bullet_0", {0.5f, 1.6f, 5}, 1);
    bullet.mob->typeMob = TypeMarker::DynamicObject;
    bullet.mob->typeDO = TypeDO::Bullet;
    bullet.zone->gameObject().tag = "PlayerDead";
    Tap(ScreenOf(CameraPosition() + Vec3(0, 0, 5)));
    ASSERT_TRUE(RunUntil([&] { return rocketWhip->countRocket == 1; }));
    Rocket* rocket = rocketWhip->rocket.get();
    ASSERT_NE(rocket->target.get(), nullptr);
    EXPECT_EQ(rocket->target->mobParameter.get(), bullet.mob);
    ASSERT_TRUE(RunUntil([&] { return !bullet.mob->isLive(); }, 120));
    EXPECT_FALSE(rocket->mobParameter->isLive());
}

// A hold keeps the rocket on the lash and marks what the view sweeps over:
// each mob once, at most countTargets of them, each shown by a marker over
// the mob on screen and the lock-on sound. Contact and new strikes are
// refused meanwhile.
TEST_F(WhipRocketTest, AHoldMarksEachEnemyOnceUpToTheFixedCountWithMarkersOnScreen) {
    ASSERT_EQ(rocketWhip->countTargets, 3);
    std::vector<FixtureZone> mobs;
    for (int i = 0; i < 4; ++i) mobs.push_back(Enemy("Enemy" + std::to_string(i), {-3.0f + 2 * i, 1.6f, 8}));
    HoldUntilMarking();
    EXPECT_TRUE(ui->aimGo->activeSelf());
    EXPECT_EQ(rocketWhip->countRocket, 1);
    for (int i : {0, 0, 1, 2, 3}) LookAt(mobs[i]);
    ASSERT_EQ(rocketWhip->targets.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rocketWhip->targets[i]->mobParameter.get(), mobs[i].mob);
    EXPECT_EQ(Started("rocket_lock"), 3);
    EXPECT_EQ(ActiveMarkers(), 3);
    for (int i = 0; i < 3; ++i) {
        TargetMarker& marker = *ui->targetMarkers[i];
        ASSERT_EQ(marker.target.get(), mobs[i].zone);
        const Vec2 onScreen = ScreenOf(mobs[i].zone->transform().position());
        const Vec3 at = marker.targetMarkerRt->position();
        EXPECT_NEAR(at.x, onScreen.x, 1.0f);
        EXPECT_NEAR(at.y, onScreen.y, 1.0f);
    }
    // The aim widget sits where the view's ray last met a zone: the screen's centre.
    EXPECT_NEAR(ui->aimRt->position().x, 270, 1.0f);
    EXPECT_NEAR(ui->aimRt->position().y, 480, 1.0f);

    rocketWhip->SetTarget();
    EXPECT_EQ(rocketWhip->countRocket, 1);
    const Vec3 aim = whip->NextTargetPosition();
    whip->StartAttack(CameraPosition() + Vec3(3, 0, 3), false);
    EXPECT_EQ(whip->NextTargetPosition(), aim);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mobs[i].mob->isLive());
}

// Letting go fires one rocket after another, each at the next marked enemy
// and at twice the rocket's speed, the first the one held since contact;
// the markers go at the release and each marked enemy falls.
TEST_F(WhipRocketTest, TheReleaseFiresOneRocketAfterAnotherAtTheMarkedEnemies) {
    std::vector<FixtureZone> mobs;
    for (int i = 0; i < 4; ++i) mobs.push_back(Enemy("Enemy" + std::to_string(i), {-3.0f + 2 * i, 1.6f, 8}));
    HoldUntilMarking();
    Rocket* held = rocketWhip->rocket.get();
    const float speed = held->speedMove;
    for (int i = 0; i < 3; ++i) LookAt(mobs[i]);
    player->EndAttack();
    EXPECT_TRUE(rocketWhip->isMultiAtackActive);
    EXPECT_EQ(ActiveMarkers(), 0);
    EXPECT_FALSE(ui->aimGo->activeSelf());
    std::vector<float> launched{Time::time()};
    std::vector<Rocket*> fired{held};
    ASSERT_TRUE(RunUntil([&] {
        if (rocketWhip->rocket.get() != fired.back() && rocketWhip->rocket->target) {
            fired.push_back(rocketWhip->rocket.get());
            launched.push_back(Time::time());
        }
        return !rocketWhip->isMultiAtackActive;
    }, 240));
    ASSERT_EQ(fired.size(), 3u);
    const float gap = (0.25f + 0.5f) / rocketWhip->speedMultiAtack;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fired[i]->gameObject().name, "rocket_" + std::to_string(i));
        ASSERT_NE(fired[i]->target.get(), nullptr);
        EXPECT_EQ(fired[i]->target->mobParameter.get(), mobs[i].mob);
        EXPECT_FLOAT_EQ(fired[i]->speedMove, 2 * speed);
        if (i > 0) {
            EXPECT_NEAR(launched[i] - launched[i - 1], gap, 2 * kFrame);
        }
    }
    EXPECT_FALSE(rocketWhip->isAimTarget);
    EXPECT_EQ(whip->targetAimMarker.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !mobs[0].mob->isLive() && !mobs[1].mob->isLive() && !mobs[2].mob->isLive(); }, 300));
    EXPECT_TRUE(mobs[3].mob->isLive());
}

// A whip put away while it marks (a revive, a new level) takes its aim
// widget and marks off the screen.
TEST_F(WhipRocketTest, PuttingTheWhipAwayWhileMarkingClearsTheScreen) {
    FixtureZone m = Enemy("Enemy0", {-1, 1.6f, 8});
    HoldUntilMarking();
    LookAt(m);
    ASSERT_EQ(ActiveMarkers(), 1);
    ASSERT_TRUE(ui->aimGo->activeSelf());
    EquipWhip(kRocketWhip);
    Frames(1);
    EXPECT_EQ(ActiveMarkers(), 0);
    EXPECT_FALSE(ui->aimGo->activeSelf());
}

// A hold let go with nothing marked sends the held rocket straight on.
TEST_F(WhipRocketTest, AReleaseWithNoMarkSendsTheHeldRocketStraightOn) {
    HoldUntilMarking();
    Rocket* rocket = rocketWhip->rocket.get();
    player->EndAttack();
    EXPECT_FALSE(rocketWhip->isAimTarget);
    EXPECT_FALSE(rocketWhip->isMultiAtackActive);
    EXPECT_EQ(rocket->target.get(), nullptr);
    EXPECT_FALSE(rocket->mobParameter->isRagdoll());
    const Vec3 from = rocket->transform().position();
    const Vec3 forward = rocket->transform().forward();
    Frames(10);
    const Vec3 moved = rocket->transform().position() - from;
    EXPECT_GT(glm::length(moved), 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(moved), forward), 0.99f);
}

// A flying rocket is a mob like any other: a drag grips it, it stops flying
// and follows the finger, and once let go it flies on by itself.
TEST_F(WhipRocketTest, AFlyingRocketIsGrippedPulledAndFliesOnOnceLetGo) {
    EquipWhip();
    Frames(2);
    GameObject& copy = Instantiate(*logic->rocket, nullptr);
    copy.name = "rocket_9";
    Rocket& rocket = *copy.GetComponent<Rocket>();
    copy.transform().SetPosition(CameraPosition() + Vec3(0, 0, 6));
    copy.transform().SetForward({0, 0, 1});
    rocket.speedMove = 1.5f;
    rocket.Initialize();
    Frames(2);
    Hold(ScreenOf(copy.transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    EXPECT_EQ(whip->targetAimMarker.get(), rocket.aimMarker.get());
    EXPECT_TRUE(rocket.mobParameter->isRagdoll());
    // Held, it moves freely; only its turn is frozen, as every gripped part's.
    EXPECT_EQ(rocket.aimMarker->objectRb->constraints(), TypeConstraints::FreezeRotation);
    const Vec3 before = copy.transform().position();
    player->DragAttack(ScreenOf(before) + Vec2(200, 0));
    Frames(30);
    EXPECT_GT(copy.transform().position().x, before.x + 0.5f);
    player->EndAttack();
    Frames(1);
    EXPECT_FALSE(rocket.mobParameter->isRagdoll());
    EXPECT_EQ(rocket.aimMarker->objectRb->constraints(), TypeConstraints::FreezeAll);
    const Vec3 let = copy.transform().position();
    Frames(10);
    EXPECT_GT(glm::distance(copy.transform().position(), let), 0.15f);
    EXPECT_TRUE(rocket.mobParameter->isLive());
}

// The homing turn: plain far away, five times harder at the target; a
// rocket that meets nothing bursts in the air rather than flying for ever.
TEST_F(WhipRocketTest, TheTurnGrowsNearTheTargetAndALostRocketBurstsInTheAir) {
    FixtureZone m = Enemy("Target", {0, 1.6f, 30});
    GameObject& copy = Instantiate(*logic->rocket, nullptr);
    Rocket& rocket = *copy.GetComponent<Rocket>();
    rocket.Initialize();
    rocket.target = m.zone;
    struct Case {
        float distance;
        float turn;
    };
    for (const Case c : {Case{15, 1}, Case{10, 1}, Case{5, 3}, Case{0, 5}}) {
        copy.transform().SetPosition(m.zone->transform().position() - Vec3(0, 0, c.distance));
        EXPECT_NEAR(rocket.TurnKof(), c.turn, 1e-4f) << c.distance;
    }
    rocket.target = nullptr;
    EXPECT_FLOAT_EQ(rocket.TurnKof(), 1);
    copy.transform().SetPosition({0, 20, 0});
    copy.transform().SetForward({0, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return !rocket.mobParameter->isLive(); }, static_cast<int>((Rocket::kFlightSeconds + 1) * 60)));
    EXPECT_FALSE(copy.activeSelf());
}

// A misspelt layer would leave the marking ray blind to every enemy.
TEST_F(WhipRocketTest, AMarkingLayerThatDoesNotExistIsRefusedNamingTheField) {
    const nlohmann::ordered_json node = {
        {"name", "W"}, {"components", {{{"type", "WhipRocket"}, {"layerMask", {"AimMarker", "AimMarkr"}}}}}};
    Scene other;
    TreeBuilder builder(other, "whip_rocket.json");
    try {
        builder.Build(node, nullptr);
        ADD_FAILURE() << "accepted a layer that does not exist";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("whip_rocket.json"), std::string::npos) << what;
        EXPECT_NE(what.find("layerMask"), std::string::npos) << what;
        EXPECT_NE(what.find("AimMarkr"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace lf::test

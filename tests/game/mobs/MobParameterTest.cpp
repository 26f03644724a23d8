/*
 * Drives MobParameter through life, shocks, lifts, explosions and the shield, and watches it
 * mainly through its events. A typical test makes a mob with the fixture, runs one frame so that
 * the starting values are recorded, adds listeners that count or store calls, then acts and lets
 * game time pass. Listeners added after that first frame miss whatever it raised. Several tests
 * run a table of cases, and in some of them one case builds on the state left by the one before.
 */
#include <vector>

#include "MobsFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf::test {
namespace {

using MobParameterTest = MobsTest;

// ---- life ------------------------------------------------------------------------

struct LifeCase {
    const char* what;
    int start;
    // Passed to SetLive in turn. They are new life totals, not damage, so -5 stands for a hit that
    // took more than was left.
    std::vector<int> writes;
    int deaths;
    int live;
};

TEST_F(MobParameterTest, LifeNeverGoesBelowZeroAndDeathIsRaisedOncePerPassage) {
    // A death counts on the way from above zero to zero. With start 3, the writes -5, 3, 0 take
    // life to 0, 3 and 0, which makes two deaths; a mob starting at 0 never makes that passage.
    const LifeCase cases[] = {
        {"an overkill stores 0", 3, {-5}, 1, 0},
        {"writing 0 again raises nothing", 3, {-5, 0}, 1, 0},
        {"given life again, it can die again", 3, {-5, 3, 0}, 2, 0},
        {"a mob born dead never dies", 0, {0, -1}, 0, 0},
        {"a wound is not a death", 3, {1}, 0, 1},
    };
    float x = 0;
    for (const LifeCase& c : cases) {
        MobParameter& mob = Mob(c.what, {x += 5, 0, 0}, c.start);
        Frames(1);  // the first frame records the scene's life
        int deaths = 0;
        mob.onDead.AddListener([&] { ++deaths; });
        for (int v : c.writes) mob.SetLive(v);
        EXPECT_EQ(deaths, c.deaths) << c.what;
        EXPECT_EQ(mob.live(), c.live) << c.what;
        EXPECT_EQ(mob.bufLive, mob.live()) << c.what;
    }
}

TEST_F(MobParameterTest, EveryRagdollWriteIsRaisedEvenWhenNothingChanges) {
    MobParameter& mob = Mob("m", {0, 0, 0});
    int raised = 0;
    mob.onRagdoll.AddListener([&] { ++raised; });
    mob.SetRagdoll(false);
    mob.SetRagdoll(true);
    mob.SetRagdoll(true);
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(mob.isRagdoll());
}

TEST_F(MobParameterTest, LettingGoForgetsTheGroundTouch) {
    MobParameter& mob = Mob("m", {0, 0, 0});
    mob.isGround = true;
    mob.SetDrag(true);
    EXPECT_TRUE(mob.isGround);
    mob.SetDrag(false);
    EXPECT_FALSE(mob.isGround);
}

// A kill through the main zone must kill, however small that zone's share of a hit.
TEST_F(MobParameterTest, AKillThroughTheMainZoneKillsWhateverItsDamageFactor) {
    float x = 0;
    for (float kof : {1.0f, 0.2f, 0.0f}) {
        // At a factor of 0 a hit scaled by the zone takes nothing from the seven lives, so Kill
        // cannot rely on a large hit passing through that scaling.
        MobParameter& mob = Mob("m", {x += 5, 0, 0}, 7, TypeMarker::Enemy, kof);
        Frames(1);
        int deaths = 0;
        mob.onDead.AddListener([&] { ++deaths; });
        mob.Kill();
        EXPECT_EQ(mob.live(), 0) << "damageKof " << kof;
        EXPECT_EQ(deaths, 1) << "damageKof " << kof;
    }
}

// A weapon that only counts the strikes it is asked to end.
class EndCountingWeapon final : public Weapon {
public:
    LF_COMPONENT(EndCountingWeapon)
    int ends = 0;
    float targetKof() const override { return 1; }
    float Length() const override { return 1; }
    void Active() override {}
    void StartAttack(const Vec3&, bool) override {}
    void StartAttack(AimMarker&, const Vec3&) override {}
    void EndAttack() override { ++ends; }
};

struct GripDeathCase {
    const char* what;
    TypeMarker type;
    TypeWeapon weapon;
    bool isShocked;
    bool isLifted;
    bool isEnded;
};

TEST_F(MobParameterTest, DyingInADragEndsTheStrikeUnlessAnEffectOrTheStingHoldsIt) {
    // The last row differs from the second only in the mob's type: a shock keeps the strike going
    // for an enemy, but not for a dynamic object.
    const GripDeathCase cases[] = {
        {"a plain hit", TypeMarker::Enemy, TypeWeapon::Base, false, false, true},
        {"while shocked", TypeMarker::Enemy, TypeWeapon::Electric, true, false, false},
        {"while lifted", TypeMarker::Enemy, TypeWeapon::Gravity, false, true, false},
        {"held by the sting", TypeMarker::Enemy, TypeWeapon::Scorpion, false, false, false},
        {"an object while shocked", TypeMarker::DynamicObject, TypeWeapon::Electric, true, false, true},
    };
    GameObject& playerGo = scene.CreateObject("Player");
    playerGo.SetActive(false);
    Player& player = playerGo.AddComponent<Player>();
    EndCountingWeapon& weapon = playerGo.AddComponent<EndCountingWeapon>();
    player.isLive = true;
    player.gameWeapon = &weapon;
    // The test gives the mob no reference to the player or the weapon; logic is the one link it
    // sets up between them.
    logic->player = &player;
    float x = 0;
    for (const GripDeathCase& c : cases) {
        MobParameter& mob = Mob(c.what, {x += 5, 0, 0}, 3, c.type);
        Frames(1);
        weapon.typeWeapon = c.weapon;
        weapon.SetIsAim(true);
        // Zeroed once the weapon is set up and before the mob is dragged, so a strike ended by an
        // earlier case does not count here.
        weapon.ends = 0;
        mob.isAim = true;
        mob.SetDrag(true);
        mob.isElectricShock = c.isShocked;
        mob.isGravityActive = c.isLifted;
        mob.SetLive(0);
        EXPECT_EQ(weapon.ends, c.isEnded ? 1 : 0) << c.what;
    }
}

// ---- shocks ----------------------------------------------------------------------

struct TickCase {
    bool isFlame;
    float frequency;
    int damagePerTick;
};

TEST_F(MobParameterTest, ATickTakesTenPointsPerSecondSinceTheLastTickTruncated) {
    // Ten points a second over 0.3 s make 3. Over 0.05 s they make 0.5, which truncates to 0, so
    // such a mob is ticked again and again without losing life.
    const TickCase cases[] = {{false, 0.3f, 3}, {false, 0.05f, 0}, {true, 0.3f, 3}, {true, 0.05f, 0}};
    for (const TickCase& c : cases) {
        MobParameter& mob = Mob("m", {0, 0, 0}, 1000);
        Frames(1);
        int ticks = 0;
        // One counter watches both hooks: a right call adds 1 and a wrong one adds 100, so a
        // single tick on the other kind's hook already breaks the limit of 100 below.
        mob.onElectricShock.AddListener([&] { ticks += c.isFlame ? 100 : 1; });
        mob.onFlameShock.AddListener([&](float) { ticks += c.isFlame ? 1 : 100; });
        if (c.isFlame) {
            mob.frequencyFlameShock = c.frequency;
            mob.SetFlameShockChange(true);
        } else {
            mob.frequencyElectricShock = c.frequency;
            mob.SetElectricShockChange(true);
        }
        Frames(120);
        ASSERT_GT(ticks, 2) << "flame " << c.isFlame << " frequency " << c.frequency;
        ASSERT_LT(ticks, 100) << "ticks reached the other kind's hook";
        EXPECT_EQ(1000 - mob.live(), ticks * c.damagePerTick) << "flame " << c.isFlame << " frequency " << c.frequency;
        // The shock is never switched off, and the listeners hold a reference to ticks, which ends
        // with this pass of the loop. The mob has to go before then, and before the next one is
        // made at the same spot.
        scene.Destroy(mob.gameObject());
        Frames(1);
    }
}

TEST_F(MobParameterTest, AShockBuildsWhileChargingAndEndsOnceItHasFaded) {
    MobParameter& mob = Mob("m", {0, 0, 0}, 1000);
    // Ten seconds between ticks is far longer than the test runs, which keeps damage out of the
    // way while the charge is measured.
    mob.frequencyElectricShock = 10;
    Frames(1);
    mob.SetElectricShockChange(true);
    EXPECT_TRUE(mob.isElectricShock);
    Seconds(0.5f);
    // Half a second of charging gives 1.5, which fits a start of one second plus the time charged;
    // electricShock stands at ten times that. After the release, 1.4 s leaves about 0.1 s of
    // shock, and the next 0.2 s goes past its end.
    EXPECT_NEAR(mob.timeElectricShock, 1.5f, 0.05f);
    EXPECT_NEAR(mob.electricShock, 15, 0.5f);
    mob.SetElectricShockChange(false);
    Seconds(1.4f);
    EXPECT_TRUE(mob.isElectricShock);
    Seconds(0.2f);
    EXPECT_FALSE(mob.isElectricShock);
    EXPECT_EQ(mob.electricShock, 0);
}

TEST_F(MobParameterTest, FlamesDieDownOverTheLastSecondOfTheBurn) {
    MobParameter& mob = Mob("m", {0, 0, 0}, 1000);
    mob.frequencyFlameShock = 100;
    GameObject& fx = scene.CreateObject("Fire", &mob.transform());
    ParticleSystem& fire = fx.AddComponent<ParticleSystem>();
    fire.emission.rateOverTime = 40;
    // Listed before the first frame, because emiteRates is filled from this list then, and the
    // fading rate is worked out from the recorded 40.
    mob.effectFlamePrs = {&fire};
    Frames(1);  // records the full rate
    ASSERT_EQ(mob.emiteRates, std::vector<int>{40});
    mob.SetFlameShockChange(true);
    // The burn now has about 1.5 s in it. Scaling by that would give a rate of 60, so the check
    // for 40 shows that the factor stops at one.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fire.emission.rateOverTime, 40) << "charging above a second runs at the full rate";
    mob.SetFlameShockChange(false);
    Seconds(0.75f);  // about 0.75 s of burn left
    // The first check ties the rate to the burn time actually left, whatever the frames added up
    // to. The second ties it to the clock: 40 times 0.75 is 30, and the 1.5 of slack allows for
    // about 0.04 s of drift.
    EXPECT_NEAR(fire.emission.rateOverTime, 40 * mob.timeFlameShock, 0.01f);
    EXPECT_NEAR(fire.emission.rateOverTime, 30, 1.5f);
    Seconds(1);
    EXPECT_FALSE(mob.isFlameShock);
    EXPECT_FLOAT_EQ(fire.emission.rateOverTime, 0);
}

// ---- lift ------------------------------------------------------------------------

TEST_F(MobParameterTest, ALiftGoesUpThenDownThenUpAndNeedsALiftableMob) {
    MobParameter& mob = Mob("m", {0, 0, 0});
    mob.ActiveGravity();
    EXPECT_FALSE(mob.isGravityActive);
    EXPECT_EQ(mob.gravityVelocity, Vec3(0));
    mob.isGravity = true;
    // gravityVelocity holds the direction in use, while the Up and Down fields are the two values
    // it switches between. The third call shows that it turns back up instead of stopping after
    // one round.
    const std::vector<Vec3> expected = {mob.gravityVelocityUp, mob.gravityVelocityDown, mob.gravityVelocityUp};
    for (const Vec3& v : expected) {
        mob.ActiveGravity();
        EXPECT_EQ(mob.gravityVelocity, v);
    }
    EXPECT_TRUE(mob.isGravityActive);
    EXPECT_TRUE(mob.isRagdoll());
}

TEST_F(MobParameterTest, ALiftedMobDiesAtTheFirstStepThatFindsItTooHigh) {
    MobParameter& mob = Mob("m", {0, 1, 0}, 5, TypeMarker::Enemy, 0.2f);
    mob.isGravity = true;
    Frames(1);
    mob.ActiveGravity();
    EXPECT_FLOAT_EQ(mob.startHeight, 1);
    float heightAtDeath = 0;
    // Read inside the listener, since the body may go on moving after death while the rest of the
    // 1.5 s runs. The height must lie between 3.5, which is 2.5 above the start at 1, and 3.625,
    // which leaves a little room for whole frames.
    mob.onDead.AddListener([&] { heightAtDeath = mob.transform().position().y; });
    Seconds(1.5f);
    EXPECT_FALSE(mob.isLive());
    EXPECT_GT(heightAtDeath, 1 + 2.5f);
    EXPECT_LT(heightAtDeath, 1 + 2.5f + 2.5f * 0.05f) << "more than a couple of frames late";
}

TEST_F(MobParameterTest, ATouchOfTerrainOnTheWayDownEndsTheLiftAndKills) {
    GameObject& ground = Ground();
    MobParameter& mob = Mob("m", {0, 1, 0}, 5, TypeMarker::Enemy, 0.2f);
    mob.isGravity = true;
    Frames(1);
    mob.ActiveGravity();
    // The first call lifts and this one turns the mob downwards, the state in which a touch must
    // kill. The test does not wait for a fall: Touch supplies the contact with the ground.
    mob.ActiveGravity();  // down
    Touch(*mob.aimMarkers[0], *ground.GetComponent<Collider>());
    EXPECT_FALSE(mob.isGravityActive);
    EXPECT_FALSE(mob.isLive());
    EXPECT_TRUE(mob.isRagdoll()) << "the killing hit leaves the body to physics";
}

// ---- explosion -------------------------------------------------------------------

TEST_F(MobParameterTest, TheCountdownBlastsThreePointOneSecondsAfterItBegins) {
    MobParameter& mob = Mob("m", {0, 0, 0});
    mob.frequencyFlameShock = 0.3f;
    Frames(1);
    std::vector<float> beeps;
    mob.onFlameShock.AddListener([&](float tempo) { beeps.push_back(tempo); });
    const float start = Time::time();
    mob.ExplosionActive(Gradient());
    float blastAt = -1;
    float countdownAt = -1;
    // Both readings are taken at the moment of death, because Seconds(4) runs on past the blast.
    mob.onDead.AddListener([&] {
        blastAt = Time::time() - start;
        countdownAt = mob.currentTimeExplosion;
    });
    Seconds(4);
    // Thirty additions of 0.1 stay just below 3: the blast comes with the 32nd step.
    EXPECT_NEAR(countdownAt, 3.1f, 1e-4f);
    // Each 0.1 s wait ends on a whole frame, so game time may run a little past the count.
    EXPECT_GE(blastAt, 3.1f - kFrame);
    EXPECT_LE(blastAt, 3.1f + 31 * kFrame);
    EXPECT_FALSE(mob.isExplosionActive);
    ASSERT_GE(beeps.size(), 3u);
    EXPECT_LT(beeps.front(), beeps.back()) << "the beeps come faster";
}

struct BlastCase {
    const char* what;
    bool isCountingDown;
    // Whether the leg, which the strike did not hit, is cut off as well. The arm is passed to
    // Explosion and is lost in both cases.
    bool isOtherCut;
};

TEST_F(MobParameterTest, AStrikesBlastDuringTheCountdownIsAtOnceAndWholeBody) {
    const BlastCase cases[] = {{"during the countdown", true, true}, {"without a countdown", false, false}};
    for (const BlastCase& c : cases) {
        MobParameter& mob = Mob(c.what, {0, 0, 0});
        AimMarker& arm = ExtraZone(mob, "Arm", {0.5f, 0, 0});
        AimMarker& leg = ExtraZone(mob, "Leg", {-0.5f, 0, 0});
        GameObject& armPiece = scene.CreateObject("ArmPiece");
        GameObject& legPiece = scene.CreateObject("LegPiece");
        // A cut shows in the objects listed in hideBonesGo: a lost limb has its piece switched
        // off, which is what the test reads at the end.
        arm.isBlade = true;
        arm.hideBonesGo = {&armPiece};
        leg.isBlade = true;
        leg.hideBonesGo = {&legPiece};
        Frames(1);
        if (c.isCountingDown) mob.ExplosionActive(Gradient());
        int flashes = 0;
        // Added after the countdown has begun, so a call raised by its start is not counted. Only
        // a tempo of exactly 1 counts as the strike's flash.
        mob.onFlameShock.AddListener([&](float tempo) { flashes += tempo == 1 ? 1 : 0; });
        // The 0.5 s delay holds only without a countdown: that mob is still alive right after the
        // call and dead by 0.6 s. With a countdown running the delay is skipped and the mob dies
        // within the call.
        mob.Explosion(&arm, Gradient(), 0.5f);
        EXPECT_EQ(flashes, 1) << c.what;
        EXPECT_EQ(mob.isLive(), !c.isCountingDown) << c.what << ": blasts at once";
        Seconds(0.6f);
        EXPECT_FALSE(mob.isLive()) << c.what;
        EXPECT_FALSE(armPiece.activeSelf()) << c.what;
        EXPECT_EQ(!legPiece.activeSelf(), c.isOtherCut) << c.what;
    }
}

TEST_F(MobParameterTest, AnInactiveMobOnlyFlashesAtAStrikesBlast) {
    MobParameter& mob = Mob("m", {0, 0, 0});
    Frames(1);
    int flashes = 0;
    mob.onFlameShock.AddListener([&](float) { ++flashes; });
    mob.gameObject().SetActive(false);
    // With a delay of 0 there is nothing to wait for, so a mob still alive half a second later has
    // not blasted at all.
    mob.Explosion(nullptr, Gradient(), 0);
    Seconds(0.5f);
    EXPECT_EQ(flashes, 1);
    EXPECT_TRUE(mob.isLive());
}

TEST_F(MobParameterTest, ABlastHitsZonesInReachAndPassesBalloonsAndCarriedPiecesBy) {
    MobParameter& bomb = Mob("Bomb", {0, 0, 0});
    bomb.radius = 2;
    bomb.explosionDamage = 1;
    // Everything around the bomb stands one unit away, well inside its radius of 2, so distance
    // cannot explain who is spared. The plain mob goes from 10 to 9, while the balloon flag and
    // the shield type keep the other two at 10.
    MobParameter& near = Mob("Near", {1, 0, 0}, 10);
    MobParameter& onBalloon = Mob("OnBalloon", {0, 0, 1}, 10);
    onBalloon.isBallon = true;
    MobParameter& shield = Mob("Shield", {0, 0, -1}, 10, TypeMarker::DynamicObject);
    shield.typeDO = TypeDO::Shield;
    GameObject& crate = scene.CreateObject("Crate");  // a loose body with no zone
    crate.transform().SetPosition({-1, 0, 0});
    crate.AddComponent<CapsuleCollider>();
    Rigidbody& crateRb = crate.AddComponent<Rigidbody>();
    // Without gravity and kinematic, the crate stays put until the blast lets it loose, so any
    // movement seen later comes from the push.
    crateRb.SetUsingGravity(false);
    crateRb.SetKinematic(true);
    Frames(1);
    bomb.Explosion(nullptr);
    EXPECT_FALSE(bomb.isLive());
    EXPECT_EQ(near.live(), 9);
    EXPECT_EQ(onBalloon.live(), 10);
    EXPECT_EQ(shield.live(), 10);
    EXPECT_FALSE(crateRb.isKinematic());
    // The push changes the position only as physics steps run, so frames have to pass before the
    // crate can be seen to move.
    Frames(2);
    EXPECT_LT(crate.transform().position().x, -1) << "the crate is pushed away";
}

// ---- shield ----------------------------------------------------------------------

struct ShieldCase {
    // Struck point relative to the shield zone. Its height picks the pose: 2 from 0.3 up, 0 from
    // -0.3 down and 1 in between.
    Vec3 offset;
    int pose;
};

TEST_F(MobParameterTest, TheShieldRisesToTheStruckHeight) {
    MobParameter& mob = Mob("m", {0, 1, 0});
    AimMarker& shieldZone = ExtraZone(mob, "Shield", {0, 1, 0.3f});
    mob.shieldAim = &shieldZone;
    const Vec3 s = shieldZone.transform().position();
    std::vector<int> poses;
    std::vector<bool> moves;
    mob.onSetTypePoseShield.AddListener([&](int p) { poses.push_back(p); });
    mob.onMove.AddListener([&](bool m) { moves.push_back(m); });
    // The order of the rows matters. By height alone the last one, at -0.2, would give 1, but it
    // lies only 0.1 to the side and so keeps the 2 left by the row before it.
    const ShieldCase cases[] = {
        {{0.5f, 0.3f, 0}, 2},   {{0.5f, -0.3f, 0}, 0},  {{0.5f, 0.29f, 0}, 1},
        {{0.5f, -0.29f, 0}, 1}, {{0.5f, 1, 0}, 2},      {{0.1f, -0.2f, 0}, 2},  // close: keeps the last
    };
    for (const ShieldCase& c : cases) {
        mob.ActiveShield(Vec3(s.x + c.offset.x, s.y + c.offset.y, s.z + c.offset.z));
        EXPECT_EQ(mob.idPositionShield, c.pose) << c.offset.x << "," << c.offset.y;
    }
    // The pose is raised on each call, even when it repeats, as the pairs 1, 1 and 2, 2 show. Each
    // of the six calls also stops the mob by raising onMove with false.
    EXPECT_EQ(poses, (std::vector<int>{2, 0, 1, 1, 2, 2}));
    EXPECT_EQ(moves, std::vector<bool>(6, false));
}

TEST_F(MobParameterTest, TakingOffTheShieldLetsItLooseAndTheMobWalksHalfASecondLater) {
    MobParameter& mob = Mob("m", {0, 1, 0});
    AimMarker& shieldZone = ExtraZone(mob, "Shield", {0, 1, 0.3f});
    // Made kinematic and hung on the mob first, so that the test can see TakeOffShield undo both.
    shieldZone.objectRb->SetKinematic(true);
    shieldZone.transform().SetParent(&mob.transform());
    mob.shieldAim = &shieldZone;
    mob.shieldGo = &shieldZone.gameObject();
    mob.SetIsShield(true);
    std::vector<bool> moves;
    int selected = 0;
    mob.onMove.AddListener([&](bool m) { moves.push_back(m); });
    // Only layer 1 with weight 0 adds 1, and any other call adds 100. A total of 1 therefore means
    // one correct call, with nothing raised by the second TakeOffShield.
    mob.onSelectShield.AddListener([&](int layer, float weight) { selected += layer == 1 && weight == 0 ? 1 : 100; });
    mob.TakeOffShield();
    mob.TakeOffShield();  // already off: nothing
    EXPECT_FALSE(mob.IsShield());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(shieldZone.transform().parent(), nullptr);
    EXPECT_FALSE(shieldZone.objectRb->isKinematic());
    // Looking at 0.4 s and again at 0.6 s brackets the half second: no onMove call before it,
    // exactly one with true after it.
    Seconds(0.4f);
    EXPECT_TRUE(moves.empty());
    Seconds(0.2f);
    EXPECT_EQ(moves, std::vector<bool>{true});
    EXPECT_EQ(shieldZone.gameObject().layer(), Layers::NameToLayer("DynamicObject"));
}

}  // namespace
}  // namespace lf::test

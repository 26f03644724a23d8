/*
 * Checks how a mob's hit zone, the AimMarker, turns hits and contacts into lost life, ragdoll
 * changes, haptic pulses and loose parts. A typical test makes mobs through the fixture, takes
 * their first zone, and either calls Damage directly or starts a contact with Touch. Impact damage
 * depends on the speed of the zone's body, so the velocity is set just before the contact, after
 * any frame that has to run. Part ends a contact, which matters because a zone that has struck
 * does not strike again until then.
 */
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/DOManager.h"

namespace lf::test {
namespace {

using AimMarkerTest = MobsTest;

struct DamageCase {
    float damageKof;
    float damage;
    int lost;
};

TEST_F(AimMarkerTest, AHitCostsTheZonesShareOfItsDamageTruncated) {
    // The product is cut to a whole number, not rounded: 0.25 x 10 is 2.5 and costs 2, 0.5 x 7 is
    // 3.5 and costs 3. A weak hit can cost nothing, as 0.25 x 3 is 0.75.
    const DamageCase cases[] = {{0.25f, 10, 2}, {0.25f, 3, 0}, {1, 2.9f, 2}, {0.5f, 7, 3}};
    for (const DamageCase& c : cases) {
        MobParameter& mob = Mob("m", {0, 0, 0}, 20, TypeMarker::Enemy, c.damageKof);
        mob.aimMarkers[0]->Damage(Vec3(0), c.damage);
        EXPECT_EQ(20 - mob.live(), c.lost) << c.damageKof << " x " << c.damage;
    }
}

struct RagdollCase {
    const char* what;
    bool isAim;
    bool isDelay;
    // Counts how often onRagdoll fires. Two means down and up again within the one hit; one means
    // that the mob went down and stayed there.
    int writes;
    bool isRagdollAfter;
};

TEST_F(AimMarkerTest, AHitThrowsALooseEnemyDownAndUpAtOnceButLeavesAHeldOneDown) {
    const RagdollCase cases[] = {{"loose", false, false, 2, false},
                                 {"aimed", true, false, 1, true},
                                 {"getting up", false, true, 1, true}};
    for (const RagdollCase& c : cases) {
        MobParameter& mob = Mob(c.what, {0, 0, 0});
        mob.isAim = c.isAim;
        mob.isDelay = c.isDelay;
        int writes = 0;
        mob.onRagdoll.AddListener([&] { ++writes; });
        mob.aimMarkers[0]->Damage(Vec3(0), 1);
        EXPECT_EQ(writes, c.writes) << c.what;
        EXPECT_EQ(mob.isRagdoll(), c.isRagdollAfter) << c.what;
        // Each case puts its mob at the same spot, so the old one is removed and a frame run
        // before the next is made.
        scene.Destroy(mob.gameObject());
        Frames(1);
    }
}

TEST_F(AimMarkerTest, AHitOnADeadEnemyOnlyPushesIt) {
    MobParameter& mob = Mob("m", {0, 0, 0}, 0);
    AimMarker& zone = *mob.aimMarkers[0];
    // The bone is given the zone's own body as its ragdoll body, so the push can be read from
    // objectRb below.
    Bone& bone = zone.gameObject().AddComponent<Bone>();
    bone.boneRagdollRb = zone.objectRb;
    zone.bone = &bone;
    mob.damageForce = 50;
    int deaths = 0;
    mob.onDead.AddListener([&] { ++deaths; });
    // The same hit is made twice, first with the mob free and then dragged. Only the second may
    // add a pulse, so exactly one Light is expected.
    zone.Damage({0, 0, 1}, 10);
    mob.SetDrag(true);
    zone.Damage({0, 0, 1}, 10);
    // The push shows up as velocity only once physics has stepped.
    Frames(2);
    // The mob starts with no life, so further damage must not announce its death again.
    EXPECT_EQ(deaths, 0);
    EXPECT_GT(zone.objectRb->velocity().z, 0);
    EXPECT_EQ(haptics->played(), std::vector<TypeHaptic>{TypeHaptic::Light}) << "a pulse only while dragged";
}

TEST_F(AimMarkerTest, KillingADraggedEnemyWithoutADeathEffectStartsNoSlowMotion) {
    MobParameter& mob = Mob("m", {0, 0, 0}, 1);
    mob.SetDrag(true);
    mob.aimMarkers[0]->Damage(Vec3(0), 5);
    EXPECT_FALSE(mob.isLive());
    EXPECT_FALSE(logic->isSlowMo);
    // The killing hit gives a single Medium pulse, unlike the Light one for striking a dragged mob
    // that is already dead.
    EXPECT_EQ(haptics->played(), std::vector<TypeHaptic>{TypeHaptic::Medium});
}

// A thrown enemy meets another: both zones take the thrower's speed as damage,
// once, until a contact of the thrower ends.
TEST_F(AimMarkerTest, AThrownEnemyDamagesAnotherOncePerContact) {
    MobParameter& thrown = Mob("Thrown", {0, 0, 0}, 50);
    MobParameter& struck = Mob("Struck", {0, 0, 3}, 50);
    // The struck mob's threshold decides whether the impact counts, and 4.5 is above 3.
    struck.velocityDamage = 3;
    AimMarker& a = *thrown.aimMarkers[0];
    AimMarker& b = *struck.aimMarkers[0];
    a.objectRb->SetVelocity({0, 0, 4.5f});
    Frames(1);
    // Set again because the frame may have changed it; the contact should see 4.5.
    a.objectRb->SetVelocity({0, 0, 4.5f});
    Collider& bCol = *b.GetComponent<Collider>();
    Touch(a, bCol);
    // The speed of 4.5 is cut to 4, and both mobs lose that much.
    EXPECT_EQ(50 - struck.live(), 4);
    EXPECT_EQ(50 - thrown.live(), 4);
    Touch(a, bCol);  // still touching
    EXPECT_EQ(struck.live(), 46);
    // Ending the contact is what lets the thrower hit again; without it the second touch below
    // would cost nothing, as the one above did.
    Part(a, bCol);
    Touch(a, bCol);
    EXPECT_EQ(struck.live(), 42) << "a new contact hits again";
}

struct ThresholdCase {
    const char* what;
    float speed;
    bool isThrowerDragged;
    bool isStruckDragged;
    bool isHit;
};

TEST_F(AimMarkerTest, AnImpactNeedsTheStruckEnemysSpeedUnlessTheThrowerIsDragged) {
    // With a threshold of 3, speeds of 2.9 and 3.1 sit just on either side of it. Dragging the
    // thrower lifts the threshold, while dragging the struck mob shields it even at 8.
    const ThresholdCase cases[] = {{"too slow", 2.9f, false, false, false},
                                   {"fast", 3.1f, false, false, true},
                                   {"slow but dragged", 0.5f, true, false, true},
                                   {"the struck one is dragged", 8, false, true, false}};
    float x = 0;
    for (const ThresholdCase& c : cases) {
        MobParameter& thrown = Mob("Thrown", {x, 0, 0}, 50);
        MobParameter& struck = Mob("Struck", {x, 0, 3}, 50);
        // Mobs of earlier cases stay in the scene, so each pair is placed 10 units from the last
        // to keep them from meeting.
        x += 10;
        struck.velocityDamage = 3;
        thrown.SetDrag(c.isThrowerDragged);
        struck.SetDrag(c.isStruckDragged);
        Frames(1);
        thrown.aimMarkers[0]->objectRb->SetVelocity({0, 0, c.speed});
        Touch(*thrown.aimMarkers[0], *struck.aimMarkers[0]->GetComponent<Collider>());
        // Only whether life was lost is compared, not how much.
        EXPECT_EQ(struck.live() < 50, c.isHit) << c.what;
    }
}

TEST_F(AimMarkerTest, AShockedEnemyPassesItsShockOnAtOnce) {
    MobParameter& shocked = Mob("Shocked", {0, 0, 0}, 50);
    MobParameter& other = Mob("Other", {0, 0, 3}, 50);
    other.frequencyElectricShock = 100;
    shocked.frequencyElectricShock = 100;
    Frames(1);
    shocked.SetElectricShockChange(true);
    shocked.timeElectricShock = 2.5f;
    Frames(1);  // the charge builds to 10 x time
    // The charge is read back because it ends above 25 after the frame, and the damage and the
    // time passed on are both worked out from it.
    const float charge = shocked.electricShock;
    ASSERT_GT(charge, 25);
    int writes = 0;
    other.onRagdoll.AddListener([&] { ++writes; });
    Touch(*shocked.aimMarkers[0], *other.aimMarkers[0]->GetComponent<Collider>());
    // The charge itself is the damage, cut to a whole number. Neither mob was given any speed, so
    // this hit does not come from an impact.
    EXPECT_EQ(50 - other.live(), static_cast<int>(charge));
    EXPECT_TRUE(other.isElectricShock);
    EXPECT_FALSE(other.isElectricShockChange()) << "the other's shock fades";
    // The time passed on undoes the factor of 10 by which time became charge, so the other mob
    // gets a shock of matching strength.
    EXPECT_FLOAT_EQ(other.timeElectricShock, charge / 10);
    // Two writes mean that the shocked mob was thrown down and released in the same contact.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(shocked.aimMarkers[0]->isCollision);
}

TEST_F(AimMarkerTest, AFastEnemyHittingTheGroundTakesItsSpeedAsDamage) {
    GameObject& ground = Ground();
    MobParameter& mob = Mob("m", {0, 1, 0}, 50);
    mob.velocityDamage = 3;
    Frames(1);
    AimMarker& zone = *mob.aimMarkers[0];
    // The speed of 12 is above the limit of 10, so the loss shows the cap and not the raw speed.
    zone.objectRb->SetVelocity({0, -12, 0});
    Touch(zone, *ground.GetComponent<Collider>());
    EXPECT_EQ(50 - mob.live(), 10) << "the speed counts up to 10";
    EXPECT_TRUE(mob.isGround);
}

TEST_F(AimMarkerTest, AThrownObjectHittingTheGroundTakesItsDamageTimesItsSpeed) {
    GameObject& ground = Ground();
    MobParameter& crate = Mob("Crate", {0, 1, 0}, 50, TypeMarker::DynamicObject);
    // For an object the speed is multiplied by its own damage: 2 x 4 is 8. An enemy hitting the
    // ground loses by its speed alone.
    crate.damage = 2;
    crate.velocityDamage = 3;
    Frames(1);
    AimMarker& zone = *crate.aimMarkers[0];
    zone.objectRb->SetVelocity({0, -4, 0});
    Touch(zone, *ground.GetComponent<Collider>());
    EXPECT_EQ(50 - crate.live(), 8);
}

TEST_F(AimMarkerTest, ABulletDiesOnTheGroundAndASentBackOneOnTheFirstEnemy) {
    GameObject& ground = Ground();
    MobParameter& bullet = Mob("Bullet", {0, 1, 0}, 1, TypeMarker::DynamicObject);
    bullet.typeDO = TypeDO::Bullet;
    // No speed is set on the bullet: touching the ground is enough to end it.
    Touch(*bullet.aimMarkers[0], *ground.GetComponent<Collider>());
    EXPECT_FALSE(bullet.isLive());

    MobParameter& back = Mob("Back", {5, 1, 0}, 1, TypeMarker::DynamicObject);
    back.typeDO = TypeDO::Bullet;
    // The bullet's own damage is what the enemy loses, 10 - 4 = 6, and the bullet is used up by
    // the same contact.
    back.damage = 4;
    MobParameter& enemy = Mob("Enemy", {5, 1, 4}, 10);
    Touch(*back.aimMarkers[0], *enemy.aimMarkers[0]->GetComponent<Collider>());
    EXPECT_FALSE(back.isLive());
    EXPECT_EQ(enemy.live(), 6);

    // An enemy's walking shape stands around its bones and carries the mob
    // but no zone: a bolt meeting it strikes the enemy's main zone.
    MobParameter& another = Mob("Another", {9, 1, 4}, 10);
    GameObject& shape = scene.CreateObject("Walker");
    shape.tag = "Enemy";
    // The shape's mob lists a zone that belongs to another mob. Damage done through that zone is
    // charged to its owner, which is why the life of "another" is checked below.
    shape.AddComponent<MobParameter>().aimMarkers.push_back(another.aimMarkers[0]);
    Collider& capsule = shape.AddComponent<BoxCollider>();
    MobParameter& third = Mob("Third", {9, 1, 0}, 1, TypeMarker::DynamicObject);
    third.typeDO = TypeDO::Bullet;
    third.damage = 4;
    Touch(*third.aimMarkers[0], capsule);
    EXPECT_FALSE(third.isLive());
    EXPECT_EQ(another.live(), 6);
}

TEST_F(AimMarkerTest, ASwitchTouchedByAHazardActsTwice) {
    MobParameter& button = Mob("Switch", {0, 0, 0}, 1, TypeMarker::Switch);
    GameObject& spikes = scene.CreateObject("Spikes");
    spikes.tag = "EnemyDead";
    Collider& hazard = spikes.AddComponent<BoxCollider>();
    int actions = 0;
    button.aimMarkers[0]->onAction.AddListener([&] { ++actions; });
    Touch(*button.aimMarkers[0], hazard);
    // One contact raises onAction twice, so a listener must cope with being called twice in a row.
    EXPECT_EQ(actions, 2);
}

struct HazardCase {
    const char* what;
    bool isTrigger;
};

// A hazard kills through any zone, however small its share of a hit.
TEST_F(AimMarkerTest, AHazardKillsAnEnemyWhateverTheZonesDamageFactor) {
    for (const HazardCase c : {HazardCase{"contact", false}, HazardCase{"trigger", true}}) {
        // At a factor of 0.2, an ordinary hit would need a damage of 45 to take all 9 lives, so a
        // hazard that went through the usual share could easily fail to kill.
        MobParameter& mob = Mob(c.what, {0, 0, 0}, 9, TypeMarker::Enemy, 0.2f);
        GameObject& spikes = scene.CreateObject("Spikes");
        spikes.tag = "EnemyDead";
        Collider& hazard = spikes.AddComponent<BoxCollider>();
        hazard.SetTrigger(c.isTrigger);
        AimMarker& zone = *mob.aimMarkers[0];
        // A trigger hazard arrives by OnTriggerEnter and a solid one by a contact. The two paths
        // are separate, and both have to kill.
        if (c.isTrigger) {
            zone.OnTriggerEnter(hazard);
        } else {
            Touch(zone, hazard);
        }
        EXPECT_FALSE(mob.isLive()) << c.what;
    }
}

TEST_F(AimMarkerTest, ACutSwapsTheBodyForItsSegmentsAndSendsThePartFlying) {
    MobParameter& mob = Mob("Body", {0, 0, 0});
    GameObject& whole = scene.CreateObject("Whole");
    // The whole body is what shows until the first cut; after that the segments stand in for it.
    mob.unBladeGo = &whole;
    AimMarker& arm = ExtraZone(mob, "Arm", {1, 0, 0});
    GameObject& segment = scene.CreateObject("ArmSegment");
    segment.SetActive(false);
    arm.hideBonesGo = {&segment};
    // The severed part is a mob of its own with no life, kept inactive until the cut reveals it.
    MobParameter& pieceMob = Mob("Piece", {1, 0, 0}, 0);
    AimMarker& piece = *pieceMob.aimMarkers[0];
    piece.gameObject().SetActive(false);
    arm.unhideAimMarkers = {&piece};
    GameObject& parts = scene.CreateObject("Parts");
    // Cut parts are moved under this transform, away from the body they came from.
    logic->bladeParrents = &parts.transform();

    arm.Blade({0, 0, 5});
    EXPECT_TRUE(arm.hideBonesGo.empty() || !segment.activeSelf()) << "not cuttable yet: nothing happens";
    EXPECT_TRUE(whole.activeSelf());

    // Blade acts only on a zone marked as cuttable, so the same call now has an effect.
    arm.isBlade = true;
    arm.Blade({0, 0, 5});
    EXPECT_FALSE(whole.activeSelf());
    EXPECT_TRUE(mob.isBladeActive);
    EXPECT_FALSE(segment.activeSelf()) << "shown for the first cut, then hidden as this zone's own";
    EXPECT_TRUE(piece.gameObject().activeSelf());
    EXPECT_EQ(piece.transform().parent(), &parts.transform());
    // The logic object keeps a list of the parts cut off, and one cut adds one entry.
    ASSERT_EQ(logic->bladesGo.size(), 1u);
    EXPECT_EQ(logic->bladesGo[0].get(), &piece.gameObject());
}

TEST_F(AimMarkerTest, ArmourComesOffOnceAndGoesLooseHalfASecondLater) {
    MobParameter& mob = Mob("Body", {0, 0, 0});
    AimMarker& zone = *mob.aimMarkers[0];
    MobParameter& plate = Mob("Plate", {0, 0.2f, 0}, 1, TypeMarker::DynamicObject);
    plate.typeDO = TypeDO::Armor;
    plate.transform().SetParent(&mob.transform());
    AimMarker& plateZone = *plate.aimMarkers[0];
    // While worn, the plate is a child of the body with a kinematic body and its collider off, so
    // it follows the mob without taking part in physics. Taking it off has to reverse all three.
    plateZone.objectRb->SetKinematic(true);
    Collider& plateCol = plate.gameObject().AddComponent<SphereCollider>();
    plateCol.SetEnabled(false);
    plateZone.armorCollider = &plateCol;
    DOManager& armour = plate.gameObject().AddComponent<DOManager>();
    armour.objectMobParameter = &plate;
    GameObject& worn = scene.CreateObject("Worn");
    zone.isArmor = true;
    zone.doArmor = &armour;
    zone.armorGo = &worn;
    std::vector<bool> moves;
    zone.onMove.AddListener([&](bool m) { moves.push_back(m); });

    zone.SelectArmor();
    EXPECT_EQ(moves, std::vector<bool>{true});
    zone.TakeOffArmor();
    // The second call must find the armour gone and do nothing, otherwise onMove would be raised
    // more often than the two times expected below.
    zone.TakeOffArmor();  // already off
    EXPECT_FALSE(zone.isArmor);
    EXPECT_FALSE(worn.activeSelf());
    EXPECT_TRUE(plateCol.enabled());
    EXPECT_FALSE(plateZone.objectRb->isKinematic());
    EXPECT_EQ(plate.transform().parent(), nullptr);
    zone.SelectArmor();  // nothing once off
    // Runs past the half-second delay, since the plate's layer is checked only after it.
    Seconds(0.6f);
    // One entry comes from selecting the armour while it was worn and one from taking it off; the
    // repeated calls add none.
    EXPECT_EQ(moves, (std::vector<bool>{true, true}));
    EXPECT_EQ(plate.gameObject().layer(), Layers::NameToLayer("DynamicObject"));
}

}  // namespace
}  // namespace lf::test

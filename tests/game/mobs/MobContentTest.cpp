/*
 * Builds mobs from JSON through Template and Instantiate and checks both what is accepted and what
 * is refused. The good enemy is checked field by field, then through a hook bound in the JSON,
 * then once more as a copy of the live object. The bad ones must throw ContentError with a message
 * that holds the file name given to Template and the name of the faulty field.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "MobsFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "game/mobs/Face.h"

namespace lf::test {
namespace {

using MobContentTest = MobsTest;

// An enemy as a template writes it: references inside the tree, records, a
// gradient, enumerations and event hooks bound to the enemy's answers.
const char* kEnemy = R"({
  "name": "Enemy", "tag": "Enemy",
  "components": [
    {"type": "Rigidbody", "mass": 60},
    {"type": "MobParameter", "typeMob": 0, "_live": 4, "velocityDamage": 3, "damageForce": 20,
     "aimMarkers": ["#root/Ragdoll/Hips:AimMarker"], "radius": 2,
     "flameShockGradient": {"colorKeys": [{"color": "#FF8000", "time": 0}], "alphaKeys": []},
     "onRagdoll": [{"target": "#root:Enemy", "op": "RagdollUpdate"}],
     "onDead": [{"target": "#root:Enemy", "op": "Dead"}],
     "onFlameShock": [{"target": "#root:Enemy", "op": "FlameShock"}],
     "onSelectShield": [{"target": "#root:Enemy", "op": "SetAnimLayerWeight"}],
     "onMove": [{"target": "#root:Enemy", "op": "isCurrentMove"}]},
    {"type": "Enemy", "enemyGo": "#root", "enemyT": "#root", "enemyRb": "#root:Rigidbody",
     "mobParameter": "#root:MobParameter", "face": "#root/Head:Face", "speedMove": 1.6,
     "enemyParameter": {"isMove": true, "isRocketGun": false, "isBalloon": false},
     "delayOutRagdoll": 1, "timeBlendAnim": 0.5, "layerMask": 1024,
     "bones": ["#root/Ragdoll:Bone", "#root/Ragdoll/Hips:Bone"]}
  ],
  "children": [
    {"name": "Head", "components": [{"type": "Face"}]},
    {"name": "Ragdoll", "components": [{"type": "Bone", "boneRagdollT": "#root/Ragdoll"}],
     "children": [{"name": "Hips", "components": [
       {"type": "Bone", "boneRagdollT": "#root/Ragdoll/Hips", "isLock": true},
       {"type": "AimMarker", "objectT": "#root/Ragdoll/Hips", "bone": "#root/Ragdoll/Hips:Bone",
        "mobParameter": "#root:MobParameter", "damageKof": 0.25, "isSlowMoDead": true}]}]}
  ]
})";

TEST_F(MobContentTest, AnEnemyTemplateLoadsItsFieldsAndHooksAndCopiesWhole) {
    Template tpl(nlohmann::ordered_json::parse(kEnemy), "enemies/test.json");
    GameObject& root = Instantiate(tpl);
    Enemy* enemy = root.GetComponent<Enemy>();
    MobParameter* mob = root.GetComponent<MobParameter>();
    ASSERT_TRUE(enemy && mob);
    EXPECT_EQ(mob->live(), 4);
    EXPECT_FLOAT_EQ(mob->radius, 2);
    EXPECT_FLOAT_EQ(mob->power, 7.5f) << "defaults stay where content is silent";
    EXPECT_EQ(mob->gravityVelocityDown, Vec3(0, -20, 0));
    // The list names a zone on a grandchild written further down in the JSON, so a reference may
    // point ahead in the text. The ASSERT stops the test before an empty list could be indexed.
    ASSERT_EQ(mob->aimMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(mob->aimMarkers[0]->damageKof, 0.25f);
    EXPECT_TRUE(mob->aimMarkers[0]->bone->isLock);
    EXPECT_TRUE(enemy->enemyParameter.isMove);
    EXPECT_EQ(enemy->layerMask, 1024);
    ASSERT_EQ(enemy->bones.size(), 2u);
    EXPECT_TRUE(enemy->face);
    // Nothing in the test connects the mob to the enemy: the call gets there only through the
    // onRagdoll entry in the JSON, which names RagdollUpdate on the root's Enemy.
    mob->SetRagdoll(true);
    EXPECT_EQ(enemy->currentBlendRagdollMecanim, 1) << "onRagdoll reaches the enemy";

    // This copies the live object, not the template. Were its references copied as they stand, the
    // copy's zone would answer for the first enemy's MobParameter, and damage to one would land on
    // the other.
    GameObject& copy = Instantiate(root);
    MobParameter* copied = copy.GetComponent<MobParameter>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->aimMarkers[0]->mobParameter.get(), copied) << "references inside point into the copy";
    EXPECT_EQ(copy.GetComponent<Enemy>()->mobParameter.get(), copied);
}

TEST_F(MobContentTest, AKindOutOfRangeIsRefusedNamingTheField) {
    nlohmann::ordered_json bad = nlohmann::ordered_json::parse(kEnemy);
    // Index 1 is the MobParameter in kEnemy's component list; putting another component before it
    // would spoil the wrong one.
    bad["components"][1]["typeMob"] = 3;
    // The Template is made outside the try, so the bad value has to pass here and be refused by
    // Instantiate. A throw from this line would fail the test as an uncaught exception.
    Template tpl(bad, "enemies/bad.json");
    try {
        Instantiate(tpl);
        FAIL() << "accepted a mob kind of 3";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("enemies/bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("typeMob"), std::string::npos) << what;
    }
}

// Damage is taken from life: a negative amount in content would heal.
TEST_F(MobContentTest, DamageThatWouldGiveLifeIsRefusedNamingTheField) {
    struct Case {
        const char* type;
        const char* field;
    };
    for (const Case c : {Case{"AimMarker", "damageKof"}, Case{"MobParameter", "damage"},
                         Case{"MobParameter", "explosionDamage"}, Case{"Whip", "damage"}, Case{"Rocket", "damage"}}) {
        // The nested braces make an object whose "components" is a list of one component, holding
        // just its type and the field set to -1. With nothing else written, that field is the one
        // value there is to refuse.
        const nlohmann::ordered_json node = {{"name", "M"}, {"components", {{{"type", c.type}, {c.field, -1}}}}};
        Template tpl(node, "mobs/bad.json");
        try {
            Instantiate(tpl);
            // ADD_FAILURE records the failure and goes on, so the remaining types are still tried;
            // FAIL would return from the test at the first one accepted.
            ADD_FAILURE() << c.type << "." << c.field << " accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("mobs/bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace lf::test

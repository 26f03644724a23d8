/*
 * Tests a component that wires up an enemy's bones, zones and effects, and a reader for JSON files
 * of enemy kinds. The creator tests assemble a small enemy with Part, run one or two of the
 * component's commands and look at the references and values these leave behind. Part appends to
 * the creator's lists of bones, twins and zones together, so one index means the same body part in
 * all three. The reader test writes kinds.json into a temporary directory and checks either the
 * error's text or the values read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/TempDir.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameTypes.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/MobParameter.h"
#include "tools/enemycreator/EnemyCreator.h"
#include "tools/enemycreator/EnemyKind.h"

namespace lf::test {
namespace {

class EnemyCreatorTest : public ::testing::Test {
protected:
    EnemyCreatorTest() {
        Log::SetQuiet(true);
        RegisterGameTypes();
        TypeRegistry::Add<EnemyCreator>();
        // The settings are shared across the process, so they are put back to known values before
        // any body is made.
        PhysicsSettings::ResetToDefaults();
        root = &scene.CreateObject("Enemy");
        mob = &root->AddComponent<MobParameter>();
        creator = &root->AddComponent<EnemyCreator>();
        creator->mobParameter = mob;
    }

    // A physics bone with a body of `mass`, its zone and its animated twin.
    AimMarker& Part(const std::string& name, float mass, const Vec3& at) {
        GameObject& g = scene.CreateObject(name, &root->transform());
        g.transform().SetLocalPosition(at);
        g.AddComponent<Rigidbody>().SetMass(mass);
        Bone& bone = g.AddComponent<Bone>();
        AimMarker& zone = g.AddComponent<AimMarker>();
        // The ring hangs 0.1 above the part while the effects get no offset of their own, so the
        // test of SetParticle can see that they were moved.
        GameObject& ring = scene.CreateObject("WhipCircle", &g.transform());
        ring.transform().SetLocalPosition({0, 0.1f, 0});
        zone.whipCircleGo = &ring;
        for (const char* fx : {"Kick", "Blood"}) {
            auto& ps = scene.CreateObject(fx, &g.transform()).AddComponent<ParticleSystem>();
            (std::string(fx) == "Kick" ? zone.effectKickPs : zone.effectBloodPs) = &ps;
        }
        // The twin hangs under the root and not under the bone, so moving the physics part does
        // not carry it along.
        GameObject& twin = scene.CreateObject(name + "Anim", &root->transform());
        creator->bones.push_back(&bone);
        creator->mecanimTs.push_back(&twin.transform());
        creator->aimMarkers.push_back(&zone);
        return zone;
    }

    Scene scene;
    // Members are initialised in the order declared: this needs `scene` above it, and is done
    // before the constructor's body creates the first object.
    PhysicsWorld& world = scene.AddSubsystem<PhysicsWorld>();
    GameObject* root = nullptr;
    MobParameter* mob = nullptr;
    EnemyCreator* creator = nullptr;
};

TEST_F(EnemyCreatorTest, BonesAndZonesAreFilledAndEachZoneTakesItsShareOfTheMass) {
    AimMarker& chest = Part("Chest", 15, {0, 1.2f, 0});
    AimMarker& hand = Part("Hand", 3, {0.5f, 1.2f, 0});
    // The share is taken of this mass and not of the parts' sum: 15 / 60 = 0.25 and 3 / 60 = 0.05,
    // whereas the two parts together weigh only 18.
    creator->enemyMass = 60;
    // Bones come first, then zones: below, each zone's body is compared with the one its bone was
    // given.
    creator->SetBone();
    creator->SetAimMarker();
    EXPECT_FLOAT_EQ(chest.damageKof, 0.25f);
    EXPECT_FLOAT_EQ(hand.damageKof, 0.05f);
    for (size_t i = 0; i < 2; ++i) {
        Bone& b = *creator->bones[i];
        EXPECT_EQ(b.boneMecanimT.get(), creator->mecanimTs[i].get());
        EXPECT_EQ(b.boneRagdollT.get(), &b.transform());
        EXPECT_EQ(b.boneRagdollRb.get(), b.gameObject().GetComponent<Rigidbody>());
        AimMarker& z = *creator->aimMarkers[i];
        EXPECT_EQ(z.bone.get(), &b);
        EXPECT_EQ(z.objectT.get(), &z.transform());
        EXPECT_EQ(z.objectRb.get(), b.boneRagdollRb.get());
        EXPECT_EQ(z.mobParameter.get(), mob);
    }
}

TEST_F(EnemyCreatorTest, EffectsGoToTheRingAndRingsCopyAnEnemyAlreadySetUp) {
    AimMarker& zone = Part("Chest", 10, {0, 1.2f, 0});
    creator->SetParticle();
    // Has to stop the test on failure, since the following checks go through whipCircleT.
    ASSERT_EQ(zone.whipCircleT.get(), &zone.whipCircleGo->transform());
    EXPECT_EQ(zone.effectKickPs->transform().position(), zone.whipCircleT->position());
    EXPECT_EQ(zone.effectBloodPs->transform().position(), zone.whipCircleT->position());

    GameObject& other = scene.CreateObject("Other");
    // Turned so that the other ring's local and world rotations differ; otherwise the last check
    // could not tell which of them was copied.
    other.transform().SetEulerAngles({0, 90, 0});
    AimMarker& setUp = other.AddComponent<AimMarker>();
    GameObject& ring = scene.CreateObject("WhipCircle", &other.transform());
    ring.transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    ring.transform().SetLocalScale({2, 1, 2});
    ring.transform().SetLocalEulerAngles({0, 0, 90});
    setUp.whipCircleGo = &ring;
    creator->aimMarkers2 = {&setUp};
    creator->SetWhipCircle();
    const Transform& mine = zone.whipCircleGo->transform();
    EXPECT_LT(glm::distance(mine.localPosition(), Vec3(0.1f, 0.2f, 0.3f)), 1e-6f);
    EXPECT_EQ(mine.localScale(), Vec3(2, 1, 2));
    // A quaternion and its negative are the same rotation, hence the absolute value. Had only the
    // local rotation been copied, the 90 degree turn of `other` would be lost and the product
    // would be about 0.71.
    EXPECT_GT(std::abs(glm::dot(mine.rotation(), ring.transform().rotation())), 1 - 1e-6f) << "its world rotation";
}

TEST_F(EnemyCreatorTest, DestroyCommandsRemoveRingsAndEffects) {
    AimMarker& zone = Part("Chest", 10, {0, 1.2f, 0});
    creator->DestroyWhip();
    creator->DestroyParicle();
    // The scene takes no step between the commands and these checks, so the references must read
    // as empty at once.
    EXPECT_FALSE(zone.whipCircleGo);
    EXPECT_FALSE(zone.effectKickPs);
    EXPECT_FALSE(zone.effectBloodPs);
}

struct KindCase {
    const char* json;
    const char* message;
};

TEST(EnemyKindFileTest, BadKindsAreRefusedNamingTheFileAndField) {
    const TempDir scratch;
    const auto& dir = scratch.path();
    const auto previous = Assets::ContentRoot();
    // The content root is shared by the process, so it points at the scratch directory only for
    // this test and is put back at the end.
    Assets::SetContentRoot(dir);
    // The first row lacks a model and has no kinds either, and the model must be reported. Of two
    // equal names the second is blamed, an unknown key is refused rather than ignored, and the
    // number 1 does not pass for true.
    const KindCase cases[] = {
        {R"({"kinds": []})", "kinds.json: /model: expected the path"},
        {R"({"model": "m.gltf", "kinds": []})", "kinds.json: /kinds: expected an array of at least one kind"},
        {R"({"model": "m.gltf", "kinds": [{"name": "Base"}]})", "kinds.json: /kinds/0/name: a kind's name is lower-case"},
        {R"({"model": "m.gltf", "kinds": [{"name": "a", "life": 0}]})", "kinds.json: /kinds/0/life: must lie in"},
        {R"({"model": "m.gltf", "kinds": [{"name": "a", "speed": 2}]})", "kinds.json: /kinds/0/speed: unknown key"},
        {R"({"model": "m.gltf", "kinds": [{"name": "a"}, {"name": "a"}]})", "kinds.json: /kinds/1/name: two kinds share"},
        {R"({"model": "m.gltf", "kinds": [{"name": "a", "armor": 1}]})", "kinds.json: /kinds/0/armor: expected true or false"},
    };
    for (const KindCase& c : cases) {
        // Opening the stream empties the file of the previous row, and the temporary is destroyed
        // at the end of the statement, which writes the text out before Read opens it.
        std::ofstream(dir / "kinds.json") << c.json;
        try {
            tools::EnemyKindFile::Read("kinds.json");
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The accepted counterpart: a whole number, a fraction and a flag each have to arrive in their
    // field.
    std::ofstream(dir / "kinds.json") << R"({"model": "m.gltf", "kinds": [{"name": "boss", "life": 60, "scale": 1.35, "shield": true}]})";
    const auto kinds = tools::EnemyKindFile::Read("kinds.json");
    ASSERT_EQ(kinds.kinds.size(), 1u);
    EXPECT_EQ(kinds.kinds[0].life, 60);
    EXPECT_FLOAT_EQ(kinds.kinds[0].scale, 1.35f);
    EXPECT_TRUE(kinds.kinds[0].isShield);
    Assets::SetContentRoot(previous);
}

}  // namespace
}  // namespace lf::test

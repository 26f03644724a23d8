/*
 * Checks that the player's wrist stays on the grip of the equipped whip. SetArms and SetWeapon
 * each equip one half, and the arms' IK target must end up as the grip of the weapon now held, in
 * whichever order they are called. A frame of the main loop then bends the arm, so positions are
 * compared only after one has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../GameContent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/collection/Arms.h"
#include "game/flow/GameTypes.h"
#include "game/player/CharacterIkAnim.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

// The player's camera with the default hand skin and the base whip, both
// from their content templates; the hand skin and the whip can come in
// either order.
class HandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGameContent({"whoosh", "crack"});
        GameObject& g = scene.CreateObject("Player");
        player = &g.AddComponent<Player>();
        GameObject& cam = scene.CreateObject("Camera", &g.transform());
        cam.transform().SetLocalPosition({0, 1.6f, 0});
        player->playerCameraT = &cam.transform();
        player->armsParent = &cam.transform();
        GameObject& hand = scene.CreateObject("Hand", &cam.transform());
        hand.transform().SetLocalPosition({0.075f, -0.15f, 0.5f});
        player->weaponParent = &hand.transform();
        GameObject& prefabs = scene.CreateObject("Prefabs");
        // The source whip and arms stay under an inactive parent, so they are not active in the
        // scene while the player holds its own.
        prefabs.SetActive(false);
        whip = Instantiate(*Assets::Load<Template>("weapons/whip/whip_base.json"), &prefabs.transform()).GetComponent<Whip>();
        arms = Instantiate(*Assets::Load<Template>("arms/arms_default.json"), &prefabs.transform()).GetComponent<Arms>();
    }
    void TearDown() override { Assets::ClearCache(); }

    // World position of the wrist in the skin now equipped. The path has to match the bone names
    // in the arms template.
    Vec3 WristPosition() const {
        return player->gameArms->transform().Find("Shoulder/Elbow/Wrist")->position();
    }
    Vec3 GripPosition() const { return player->gameWeapon->weaponHandT->position(); }

    Scene scene;
    // Takes a reference to the scene, so it has to be declared after it.
    MainLoop loop{scene};
    Player* player = nullptr;
    Whip* whip = nullptr;
    Arms* arms = nullptr;
};

TEST_F(HandsTest, TheHandHoldsTheGripWhicheverCameFirst) {
    // The second round starts with a skin and a whip already in hand, so it also covers replacing
    // both.
    for (bool isArmsFirst : {true, false}) {
        if (isArmsFirst) {
            player->SetArms(*arms);
            player->SetWeapon(*whip);
        } else {
            player->SetWeapon(*whip);
            player->SetArms(*arms);
        }
        ASSERT_TRUE(player->gameArms && player->gameArms->ikAnim);
        EXPECT_EQ(player->gameArms->ikAnim->pointRIk.get(), player->gameWeapon->weaponHandT.get());
        loop.Frame(1.0f / 60);
        EXPECT_NEAR(glm::distance(WristPosition(), GripPosition()), 0, 0.01f) << isArmsFirst;
    }
    loop.Frame(1.0f / 60);
    // SetArms has run twice by now. The replaced skin must be gone, which leaves Hand and one
    // skin.
    EXPECT_EQ(player->armsParent->childCount(), 2) << "the camera holds the weapon's hand and one skin";
}

// The hand moves with the whip's root as a strike turns it.
TEST_F(HandsTest, TheHandFollowsTheGripAsTheWhipTurns) {
    player->SetArms(*arms);
    player->SetWeapon(*whip);
    loop.Frame(1.0f / 60);
    const Vec3 before = WristPosition();
    // Works on the weapon in the player's hand, not on the source whip. It is held as a Weapon,
    // and the cast gives access to the whip's own transforms.
    auto* equipped = dynamic_cast<Whip*>(player->gameWeapon.get());
    // The shift is about 0.064 long, from 0.05 and 0.04 at right angles, well above the 0.03 the
    // wrist has to move.
    equipped->whipT->SetPosition(equipped->whipT->position() + Vec3(-0.05f, 0.04f, 0));
    equipped->whipPositionT->SetPosition(equipped->whipT->position());
    loop.Frame(1.0f / 60);
    EXPECT_GT(glm::distance(WristPosition(), before), 0.03f);
    EXPECT_NEAR(glm::distance(WristPosition(), GripPosition()), 0, 0.01f);
}

}  // namespace
}  // namespace lf::test

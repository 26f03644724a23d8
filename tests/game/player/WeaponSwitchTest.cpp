/*
 * Checks that the weapon switch hands the player the next whip in its list on each Cycle, wraps at
 * the end, and looks whips up by short name. The fixture loads three whip templates as prefabs,
 * fills the switch's list with them, and reads the result from the weapon the player then holds.
 */
#include <gtest/gtest.h>

#include "../weapons/WhipFixture.h"
#include "game/player/WeaponSwitch.h"

namespace lf::test {
namespace {

// The debug switch goes through its list in order and starts over, and
// finds each whip by its name without the collection's "whip_" prefix.
class WeaponSwitchTest : public WhipFixture {
protected:
    Weapon* Prefab(const char* kind) {
        GameObject& copy =
            Instantiate(*Assets::Load<Template>(std::string("weapons/whip/whip_") + kind + ".json"), &prefabs->transform());
        return copy.GetComponent<Weapon>();
    }

    void SetUp() override {
        WhipFixture::SetUp();
        prefabs = &scene->CreateObject("SwitchPrefabs");
        // Switched off before the copies are made, so they come into being under an inactive
        // parent.
        prefabs->SetActive(false);
        weaponSwitch = &scene->CreateObject("Switch").AddComponent<WeaponSwitch>();
        weaponSwitch->weapons = {Prefab("base"), Prefab("electric"), Prefab("blade")};
    }

    std::string Held() const { return WeaponSwitch::NameOf(*player->gameWeapon); }

    GameObject* prefabs = nullptr;
    WeaponSwitch* weaponSwitch = nullptr;
};

TEST_F(WeaponSwitchTest, CyclesThroughItsWhipsAndStartsOver) {
    ASSERT_EQ(Held(), "base");
    // Four steps over three whips: the third wraps to base, and the fourth shows that cycling goes
    // on from there.
    for (const char* next : {"electric", "blade", "base", "electric"}) {
        weaponSwitch->Cycle();
        EXPECT_EQ(Held(), next);
    }
}

TEST_F(WeaponSwitchTest, FindsAWhipByItsName) {
    EXPECT_EQ(weaponSwitch->Names(), (std::vector<std::string>{"base", "electric", "blade"}));
    ASSERT_NE(weaponSwitch->Find("blade"), nullptr);
    EXPECT_EQ(weaponSwitch->Find("blade")->typeWeapon, TypeWeapon::Blade);
    EXPECT_EQ(weaponSwitch->Find("whip_blade"), nullptr);
    EXPECT_EQ(weaponSwitch->Find("rocket"), nullptr);
}

}  // namespace
}  // namespace lf::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../collection/GameSceneFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Coin.h"
#include "game/mobs/PathCoin.h"
#include "game/player/WeaponSwitch.h"
#include "game/weapons/Weapon.h"

namespace lf::test {
namespace {

constexpr const char* kCoin = "props/coin/meadow.json";

// The game scene in play on level 1, with coins laid a few steps ahead of
// the player's eyes; the money counter of the HUD keeps what they bring.
class PathCoinTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Launch();
        Tap("/Hud/StartArea");
        ASSERT_TRUE(logic().isGame);
        Frames(30);
    }
    Player& player() const { return *logic().player; }
    // A coin whose middle hangs `ahead` units along the camera's view, `aside` to its right.
    PathCoin& Lay(float ahead, float aside = 0) const {
        const Transform& eye = *player().playerCameraT;
        GameObject& root = Instantiate(*Assets::Load<Template>(kCoin));
        PathCoin& coin = *root.GetComponent<PathCoin>();
        const Vec3 hang = coin.spinT->position() - root.transform().position();
        root.transform().SetPosition(eye.position() + eye.forward() * ahead + eye.right() * aside - hang);
        return coin;
    }
    AimMarker& ZoneOf(PathCoin& coin) const { return *coin.coinCol->gameObject().GetComponent<AimMarker>(); }
    Coin& burst() const { return *Coin::ins; }
    // Frames until the HUD burst is over, with every change of the money on the way.
    std::vector<int> MoneySteps(int frames = 400) {
        std::vector<int> steps;
        int last = ui().Money();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (ui().Money() != last) steps.push_back(ui().Money() - last);
            last = ui().Money();
        }
        return steps;
    }
    Vec2 OnScreen(PathCoin& coin) const {
        const Vec3 s = player().playerCamera->WorldToScreenPoint(coin.spinT->position());
        return {s.x, s.y};
    }
};

TEST_F(PathCoinTest, AStruckCoinVanishesAndItsValueFliesInAsTheBurstsEqualShares) {
    PathCoin& coin = Lay(4);
    Frames(2);
    const int before = ui().Money();
    const size_t coins = burst().coinUnit.size();
    ASSERT_EQ(coin.value % static_cast<int>(coins), 0) << "a coin's value splits into whole shares";
    ZoneOf(coin).Damage(Vec3(0, 0, 1), 10);
    EXPECT_TRUE(coin.isTaken);
    EXPECT_FALSE(coin.coinGo->activeSelf());
    EXPECT_FALSE(coin.coinCol->enabled()) << "a later strike's ray passes through";
    EXPECT_TRUE(coin.sparklePs->isPlaying());
    EXPECT_TRUE(burst().isLockAdd);
    EXPECT_TRUE(ui().ActiveMoney()) << "the counter shows while the coins fly to it";
    const Vec2 from = OnScreen(coin);
    EXPECT_NEAR(burst().pos0->position().x, from.x, 1.0f);
    EXPECT_NEAR(burst().pos0->position().y, from.y, 1.0f);

    const std::vector<int> steps = MoneySteps();
    EXPECT_EQ(steps, std::vector<int>(coins, coin.value / static_cast<int>(coins)));
    EXPECT_EQ(ui().Money(), before + coin.value);
    EXPECT_EQ(save().money, before + coin.value) << "written through";
    EXPECT_FALSE(burst().isLockAdd);
    EXPECT_FALSE(ui().ActiveMoney()) << "hidden again while play goes on";
}

TEST_F(PathCoinTest, ATakenCoinStruckAgainBringsNothingMore) {
    PathCoin& coin = Lay(4);
    Frames(2);
    const int before = ui().Money();
    ZoneOf(coin).Damage(Vec3(0), 10);
    MoneySteps();
    ZoneOf(coin).Damage(Vec3(0), 10);
    coin.PickUp();
    EXPECT_FALSE(burst().isLockAdd) << "no second burst";
    MoneySteps(120);
    EXPECT_EQ(ui().Money(), before + coin.value);
}

// The HUD's coins are shared: the second coin's burst waits for the first
// to land, so neither drives the other's icons and both values come in.
TEST_F(PathCoinTest, TwoCoinsTakenAtOnceFlyOneAfterTheOtherAndBothPay) {
    PathCoin& left = Lay(4, -0.8f);
    PathCoin& right = Lay(4, 0.8f);
    Frames(2);
    const int before = ui().Money();
    ZoneOf(left).Damage(Vec3(0), 10);
    ZoneOf(right).Damage(Vec3(0), 10);
    int bursts = 0;
    burst().onEndAddCoin.AddListener([&] { ++bursts; });
    const std::vector<int> steps = MoneySteps(600);
    EXPECT_EQ(bursts, 2);
    const int share = left.value / static_cast<int>(burst().coinUnit.size());
    EXPECT_EQ(steps, std::vector<int>(2 * burst().coinUnit.size(), share)) << "one coin's icons at a time";
    EXPECT_EQ(ui().Money(), before + left.value + right.value);
}

// A tap lashes at the coin, a hold presses it like a switch: either takes
// it, with every whip kind. The rocket whip's rockets seek live mobs, which
// a coin is not.
TEST_F(PathCoinTest, EveryWhipTakesACoinWithATapOrAHold) {
    // The yard's enemy stands still: it would kick before the whips are through.
    for (EnemySpawn& spawn : logic().gameLevel->CurrentSection()->enemySpawns) {
        if (spawn.enemy) spawn.enemy->gameObject().SetActive(false);
    }
    for (const std::string& kind : WeaponSwitch::ins->Names()) {
        if (kind == "rocket") continue;
        player().SetWeapon(*WeaponSwitch::ins->Find(kind));
        for (const bool isHold : {false, true}) {
            const std::string what = kind + (isHold ? " hold" : " tap");
            PathCoin& coin = Lay(4.5f);
            Frames(2);
            const int before = ui().Money();
            Weapon& whip = *player().gameWeapon;
            if (isHold) {
                player().SetDragAttack();
            } else {
                player().SetSingleAttack();
            }
            player().StartAttack(OnScreen(coin));
            EXPECT_TRUE(RunUntil([&] { return coin.isTaken; }, 120)) << what;
            player().EndAttack();
            ASSERT_TRUE(RunUntil([&] { return !whip.IsAim() && !burst().isLockAdd; }, 600)) << what;
            Frames(30);
            EXPECT_EQ(ui().Money(), before + (coin.isTaken ? coin.value : 0)) << what;
        }
    }
}

TEST_F(PathCoinTest, ACoinOfNoValueIsRefusedNamingTheFileAndField) {
    nlohmann::ordered_json root = Assets::Load<Template>(kCoin)->root();
    root["components"][0]["value"] = 0;
    const Template bad(root, "props/coin/bad.json");
    try {
        Instantiate(bad);
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "props/coin/bad.json");
        EXPECT_NE(e.where().find("value"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace lf::test

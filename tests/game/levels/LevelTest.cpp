/*
 * Checks how a level fills its spawns, names its enemies, picks its reward, reports a cleared
 * section and lays out the walking path. Each test sets the level number and the progression
 * tables, builds sections in code and then calls Active(), which reads both; changes made after
 * that call come too late for the spawns. The last section is the finish and gets no enemies,
 * which makes the one before it the last fight, with rules of its own. Tests that depend on chance
 * seed the shared random generator first, so their counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "engine/core/Random.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/RocketGun.h"

namespace lf::test {
namespace {

using K = TypeEnemy;

class LevelTest : public LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        // Kind 0 from level 1, kind 1 from level 3; group 2, the last, is the tutorial's.
        progression->enemyProgressions = {{1, K::Base}, {3, K::Armor}};
        progression->enemiesGroup = {{{MadeTemplate("test/base.json", "Base", "Enemy")}},
                                     {{MadeTemplate("test/armor.json", "Armor", "Enemy")}},
                                     {{MadeTemplate("test/tutorial.json", "Tutorial", "Enemy")}}};
    }
};

TEST_F(LevelTest, EnemiesAreNamedInOrderOverTheLevelAndTheFinishGetsNone) {
    SetLevelNumber(2);
    // Three sections, the third being the finish. Its spawn allows a kind that is unlocked and
    // still stays empty, shown as "-".
    Level& level = MakeLevel({{{K::Base}}, {{K::Base}, {K::Base}}, {{K::Base}}});
    level.Active();
    EXPECT_EQ(EnemyNames(level), (std::vector<std::string>{"Base0", "Base1", "Base2", "-"}));
    // The counter runs on across sections and so ends at the number of enemies placed, not the
    // number of spawns.
    EXPECT_EQ(level.idCountEnemy, 3);
    EXPECT_EQ(level.currentSection, 0);
}

TEST_F(LevelTest, LevelOneFillsItsFirstTwoSectionsFromTheLastGroupWhateverTheSpawnAllows) {
    // Kind 0 unlocks at level 1, so section 2, the last fight, shows only it;
    // there a spawn without a candidate stays empty, whatever it allows.
    Level& level = MakeLevel({{{K::Armor}, {}}, {{K::Gun}}, {{K::Base}, {K::Armor}, {}}, {{K::Base}}});
    level.Active();
    // Numbering goes on from the tutorial enemies into the last fight, hence Base3 after Tutorial0
    // to Tutorial2.
    EXPECT_EQ(EnemyNames(level),
              (std::vector<std::string>{"Tutorial0", "Tutorial1", "Tutorial2", "Base3", "-", "-", "-"}));
}

TEST_F(LevelTest, OnTheLevelThatUnlocksAKindTheLastFightOnlyShowsTheNewKind) {
    SetLevelNumber(3);
    // The first spawn allows both kinds but gets Base, because Armor is new on level 3 and held
    // back for the last fight. There the Base spawn stays empty and uses up no number, so the next
    // enemy is Armor1.
    Level& level = MakeLevel({{{K::Base, K::Armor}}, {{K::Base}, {K::Armor}}, {}});
    level.Active();
    // Before the last fight only kinds unlocked earlier; in it only the new one.
    EXPECT_EQ(EnemyNames(level), (std::vector<std::string>{"Base0", "-", "Armor1"}));
}

TEST_F(LevelTest, ASpawnAllowingOnlyLockedKindsStaysEmpty) {
    SetLevelNumber(2);
    // Level 2 has only Base unlocked. Neither a locked kind, a kind missing from the progression
    // nor an empty list falls back to something else.
    Level& level = MakeLevel({{{K::Armor}, {K::Gun, K::Boss}, {}}, {}});
    level.Active();
    EXPECT_EQ(EnemyNames(level), (std::vector<std::string>{"-", "-", "-"}));
    // A section without enemies counts as cleared, so it cannot hold the player up.
    EXPECT_TRUE(level.isAllEnemyDeadStage());
}

TEST_F(LevelTest, TheLastGroupIsNeverACandidateAndAKindListedTwiceWeighsDouble) {
    SetLevelNumber(5);
    progression->enemyProgressions.push_back({1, K::Shield});  // group 2, the last one
    int armor = 0;
    // Seeded once before the loop, so the 300 rounds draw different values but the whole series
    // repeats.
    Random::InitState(11);
    for (int round = 0; round < 300; ++round) {
        Level& level = MakeLevel({{{K::Shield}, {K::Base, K::Armor, K::Armor}}, {}});
        level.Active();
        const std::vector<std::string> names = EnemyNames(level);
        ASSERT_EQ(names[0], "-");
        // The armoured enemy is number 0 although it stands on the second spawn, since the empty
        // first one takes no number.
        armor += names[1] == "Armor0";
        level.Destroy();
    }
    // Armor is listed twice among three entries, so about 200 of 300 draws should give it. A
    // choice between distinct kinds would come out near one half and fail.
    EXPECT_NEAR(armor / 300.0, 2.0 / 3.0, 0.07);
}

class BalloonLevelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        progression->enemyProgressions.push_back({4, K::Balloon});
        // Copied before the resize and appended again at the end, because the level takes its
        // tutorial enemies from whichever group is last. Balloons end up at index 4 and the
        // tutorial at index 5.
        const EnemyGroup tutorial = progression->enemiesGroup.back();
        progression->enemiesGroup.resize(4);  // no shields, no guns
        progression->enemiesGroup.push_back({{MadeTemplate("test/balloon.json", "Balloon", "Enemy")}});
        progression->enemiesGroup.push_back(tutorial);
    }
    // How many of `places` balloon-only places in the one fight before the finish get an enemy.
    int Filled(int places) {
        // Section 0 holds all the places and section 1 is the empty finish, so section 0 is at
        // once the first section and the last fight. Which rule applies depends only on the level
        // number set before the call.
        std::vector<std::vector<std::vector<TypeEnemy>>> sections(2);
        sections[0].assign(static_cast<size_t>(places), {K::Balloon});
        Level& level = MakeLevel(sections);
        level.Active();
        int filled = 0;
        for (const std::string& n : EnemyNames(level)) filled += n != "-";
        level.Destroy();
        return filled;
    }
};

TEST_F(BalloonLevelTest, ABalloonPlaceIsFilledFourTimesInTenOnceBalloonsAreOld) {
    SetLevelNumber(7);
    Random::InitState(5);
    // Four tenths of 2000 is 800. The margin of 80 is more than three standard deviations, which
    // are about 22 here.
    EXPECT_NEAR(Filled(2000), 800, 80);
}

TEST_F(BalloonLevelTest, ABalloonPlaceIsFilledWithoutADrawOnTheLevelThatUnlocksBalloons) {
    // On level 4 balloons are new: the last fight shows only them, and every place gets one.
    SetLevelNumber(4);
    Random::InitState(5);
    // The exact count shows that no chance is involved: at four in ten, 40 places would give about
    // 16.
    EXPECT_EQ(Filled(40), 40);
}

TEST_F(BalloonLevelTest, ABalloonPlaceStaysEmptyWhileBalloonsAreLockedButLevelOneStillDraws) {
    SetLevelNumber(3);
    Random::InitState(5);
    EXPECT_EQ(Filled(40), 0);
    // Level 1 fills its first two sections from the last group, after the draw.
    SetLevelNumber(1);
    // The places allow only balloons, so the same four-in-ten draw decides whether each is filled,
    // although the enemy put there comes from the tutorial group.
    EXPECT_NEAR(Filled(2000), 800, 80);
}

TEST_F(LevelTest, TheSectionIsClearedOnceNoEnemyInItHasLifeLeft) {
    SetLevelNumber(2);
    Level& level = MakeLevel({{{K::Base}, {K::Base}}, {}});
    level.Active();
    for (const EnemySpawn& spawn : level.sections[0]->enemySpawns) {
        // The templates carry nothing but an Enemy, so the life component is added and linked by
        // hand before the section is asked about it.
        spawn.enemy->gameObject().AddComponent<MobParameter>()._live = 2;
        spawn.enemy->mobParameter = spawn.enemy->GetComponent<MobParameter>();
    }
    EXPECT_FALSE(level.isAllEnemyDeadStage());
    level.sections[0]->enemySpawns[0].enemy->mobParameter->SetLive(0);
    EXPECT_FALSE(level.isAllEnemyDeadStage());
    // Life below zero counts as dead just as zero does, as after a hit stronger than the life
    // left.
    level.sections[0]->enemySpawns[1].enemy->mobParameter->SetLive(-5);
    EXPECT_TRUE(level.isAllEnemyDeadStage());
}

TEST_F(LevelTest, GetPointsLeadsIntoTheNextSectionOrThroughTheWholeFinish) {
    // MakeLevel puts the sections' points at z 0, 8, 16 and 24. The gate added to the finish keeps
    // the default position, z 0.
    Level& level = MakeLevel({{}, {}, {}, {}});
    Section& finish = *level.sections[3];
    Transform& gate = scene.CreateObject("Gate").transform();
    finish.stagePoints.push_back({&gate, true});
    struct Case {
        int currentSection;
        std::vector<float> pathZ;
    };
    // The path starts at the current section's point and goes on to the next section. From section
    // 2 the next one is the finish, so both its points follow: 16, 24 and then the gate's 0.
    for (const Case& c : {Case{0, {0, 8}}, Case{1, {8, 16}}, Case{2, {16, 24, 0}}}) {
        level.currentSection = c.currentSection;
        std::vector<float> z;
        for (const Point& p : level.GetPoints()) z.push_back(p.pointT->position().z);
        EXPECT_EQ(z, c.pathZ) << c.currentSection;
    }
}

TEST_F(LevelTest, ALevelOfOneSectionGetsNoEnemyButStillItsReward) {
    MakeReward("Money");
    Level& level = MakeLevel({{{K::Base}}});
    level.Active();
    EXPECT_EQ(EnemyNames(level), (std::vector<std::string>{"-"}));
    ASSERT_TRUE(level.treasure);
    EXPECT_EQ(level.treasure->name, "Money");
    // The template stands inactive in the scene, so the level's own reward must have been switched
    // on.
    EXPECT_TRUE(level.treasure->gameObject().activeSelf());
    EXPECT_EQ(level.treasure->transform().parent(), level.parentTreasure.get());
}

TEST_F(LevelTest, TheRewardFollowsTheLevelsEventUnlessItIsABossOrABonusLevel) {
    MakeReward("Money");
    MakeReward("Chest");
    ProgressEvent boss;
    boss.name = "Boss";
    boss.levels = {2};
    ProgressEvent chest;
    chest.name = "Chest";
    chest.levels = {2, 5};
    // Boss comes first in the list and also names level 2, so the Chest result shows that it is
    // passed over rather than ending the search.
    progression->progressEvents = {boss, chest};
    struct Case {
        int level;
        bool isBonus;
        const char* reward;
    };
    // The same level 2 gives the chest normally and money as a bonus level; level 3 has no event
    // and falls back to money.
    for (const Case c : {Case{2, false, "Chest"}, Case{2, true, "Money"}, Case{3, false, "Money"}}) {
        SetLevelNumber(c.level);
        progression->map->isExclusiveLevel = c.isBonus;
        Level& level = MakeLevel({{}});
        level.Active();
        ASSERT_TRUE(level.treasure) << c.level;
        EXPECT_EQ(level.treasure->name, c.reward) << c.level << (c.isBonus ? " bonus" : "");
    }
}

TEST_F(LevelTest, WithoutAnyRewardTemplateTheLevelHasNoTreasure) {
    Level& level = MakeLevel({{}});
    level.Active();
    // Having no reward to choose from is a valid state: activating the level still works and the
    // treasure stays empty.
    EXPECT_FALSE(level.treasure);
}

TEST_F(LevelTest, ASectionArmsItsGunsWithTheirFirstShotOneToFourWholeSecondsAway) {
    Level& level = MakeLevel({{}, {}});
    Section& section = *level.sections[0];
    GameObject& guns = scene.CreateObject("Guns");
    // With 40 guns, the chance that one of four equally likely waits never turns up is far below
    // one in a thousand.
    for (int i = 0; i < 40; ++i) section.rocketGuns.push_back(&guns.AddComponent<RocketGun>());
    section.rocketGuns.push_back(nullptr);  // a gun destroyed with its enemy is passed by
    Random::InitState(3);
    section.ActiveRocketGun();
    std::vector<int> seen(6, 0);
    for (const auto& gun : section.rocketGuns) {
        if (!gun) continue;
        EXPECT_TRUE(gun->IsActive());
        const float wait = gun->currentTimeReolad;
        // Cutting off the fraction must change nothing, which proves a whole number of seconds. It
        // also makes the value fit to be used as an index below.
        ASSERT_EQ(wait, static_cast<float>(static_cast<int>(wait)));
        ASSERT_GE(wait, 1.0f);
        ASSERT_LE(wait, 4.0f);
        ++seen[static_cast<size_t>(wait)];
    }
    for (int s = 1; s <= 4; ++s) EXPECT_GT(seen[static_cast<size_t>(s)], 0) << s;
}

}  // namespace
}  // namespace lf::test

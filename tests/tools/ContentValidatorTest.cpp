/*
 * Runs a content validator over small JSON files and searches the faults it gathers for the texts
 * expected. A test makes a validator on the test data root, hands it one or more paths through
 * CheckFile, then reads faults(). Matching keeps the faults that hold all the given fragments, and
 * a result of exactly one shows both that the fault is raised and that it is not raised twice.
 * Joined prints the whole list beside a failed check. Content that should pass is tested by an
 * empty list, or by the absence of its name among the faults of broken content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/validate/ContentValidator.h"

namespace lf::test {
namespace {

// Small broken files under tests/data/validate, each refused with its file
// and the field at fault named.
class ContentValidatorTest : public ::testing::Test {
protected:
    // The tests read faults() and not the log, so silencing it hides nothing they check.
    void SetUp() override { Log::SetQuiet(true); }

    static std::string Root() { return std::string(LASHFALL_TEST_DATA_DIR) + "/validate"; }
    // The faults that mention every one of `parts`.
    static std::vector<std::string> Matching(const std::vector<std::string>& faults,
                                             const std::vector<std::string>& parts) {
        // The fragments are plain substrings, tested without regard to their order, and one fault
        // has to hold them all: a fault naming the right file but another field does not count.
        // With empty `parts` every fault would match.
        std::vector<std::string> found;
        for (const std::string& f : faults) {
            bool all = true;
            for (const std::string& p : parts) all = all && f.find(p) != std::string::npos;
            if (all) found.push_back(f);
        }
        return found;
    }
    static std::string Joined(const std::vector<std::string>& faults) {
        std::string s;
        for (const std::string& f : faults) s += f + "\n";
        return s;
    }
};

TEST_F(ContentValidatorTest, AGoodLevelPasses) {
    // One validator takes both files and its list is read once at the end, so a fault in either
    // fails the test.
    tools::ContentValidator v(Root());
    v.CheckFile("levels/good.json");
    v.CheckFile("levels/enemy.json");
    EXPECT_TRUE(v.faults().empty()) << Joined(v.faults());
}

TEST_F(ContentValidatorTest, EachBrokenFileIsRefusedNamingFileAndField) {
    // `file` is what is handed to CheckFile; `parts` are the fragments that one single fault must
    // hold together.
    struct Case {
        const char* file;
        std::vector<std::string> parts;
    };
    // A file with several faults has a row for each of them, as one row counts only one fault:
    // bad_mob.json comes nine times, bad_missions.json four.
    const std::vector<Case> cases = {
        {"levels/one_section.json", {"levels/one_section.json", "sections", "at least two sections"}},
        {"levels/finish_spawns.json", {"levels/finish_spawns.json", "sections/1", "enemySpawns", "finish"}},
        {"levels/no_point.json", {"levels/no_point.json", "sections/0", "stagePoints"}},
        {"levels/missing_ref.json", {"levels/missing_ref.json", "levelGo"}},
        {"levels/unknown_component.json", {"levels/unknown_component.json", "/children/0/components/0", "Levle"}},
        {"levels/unknown_field.json", {"levels/unknown_field.json", "isExclusiv"}},
        // Only the rider 11 away: one 7.6 away is in reach, and a spawn that a walker may fill is not held to it.
        {"levels/far_balloon.json", {"levels/far_balloon.json", "sections/0", "enemySpawns/1/spawnPoint", "reach"}},
        {"ui/bad_missions.json", {"ui/bad_missions.json", "Skin:MissionUnit/addItems/0/typeAddItem", "hand skin"}},
        {"ui/bad_missions.json", {"ui/bad_missions.json", "Twice:MissionUnit/parameter/name", "used twice"}},
        {"ui/bad_missions.json", {"ui/bad_missions.json", "Twice:MissionUnit/parameter/maxProgress"}},
        {"ui/bad_missions.json", {"ui/bad_missions.json", "Twice:MissionUnit/addItems/0/value", "money"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Mob:MobParameter/aimMarkers", "main zone"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Mob:MobParameter/shieldAim"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Mob:MobParameter/shieldGo"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Loose:AimMarker/mobParameter"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Limb:AimMarker/hideBonesGo", "two segments"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Limb:AimMarker/doArmor"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Limb:AimMarker/armorGo"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Limb:AimMarker/armorCollider"}},
        {"enemies/bad_mob.json", {"enemies/bad_mob.json", "Limb:AimMarker/doDOObject"}},
    };
    for (const Case& c : cases) {
        // A new validator for each row keeps the faults of earlier rows out of this row's count.
        tools::ContentValidator v(Root());
        v.CheckFile(c.file);
        // A count of 0 means the fault was missed; 2 or more means it was reported twice or the
        // fragments are too loose to tell two faults apart.
        EXPECT_EQ(Matching(v.faults(), c.parts).size(), 1u) << c.file << ":\n" << Joined(v.faults());
    }
}

TEST_F(ContentValidatorTest, TheTablesRefuseAFirstLevelSpawnWithoutCandidateAndAnUnmarkedBonusLevel) {
    tools::ContentValidator v(Root());
    // Only the tables are handed in, yet two of the expected faults lie in
    // levels/first_level.json, so the validator has to go on from a table to the levels it names.
    v.CheckFile("scenes/tables.json");
    const auto& f = v.faults();
    // Third section: only kinds unlocked before level 1 are candidates; armour unlocks at it.
    EXPECT_EQ(Matching(f, {"levels/first_level.json", "sections/2", "enemySpawns/0/typeEnemies"}).size(), 1u)
        << Joined(f);
    // The last section with enemies of a level that unlocks a kind takes only the new kind.
    EXPECT_EQ(Matching(f, {"levels/first_level.json", "sections/3", "enemySpawns/0/typeEnemies"}).size(), 1u)
        << Joined(f);
    // The counterpart in the same section: its second spawn must pass. The slash after the 1 keeps
    // an index such as 10 from matching.
    EXPECT_TRUE(Matching(f, {"sections/3", "enemySpawns/1/"}).empty()) << Joined(f);
    EXPECT_EQ(Matching(f, {"scenes/tables.json", "exclusiveWorld/levels/0", "isExclusive"}).size(), 1u) << Joined(f);
    // The three faults matched above are the whole list, so nothing else in the tables or their
    // levels may be refused.
    EXPECT_EQ(f.size(), 3u) << Joined(f);
}

TEST_F(ContentValidatorTest, AProgressionWithoutWorldOrWithAnEmptyGroupIsRefused) {
    struct Case {
        const char* file;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"scenes/no_world.json", {"scenes/no_world.json", "worlds", "world"}},
        {"scenes/empty_group.json", {"scenes/empty_group.json", "enemiesGroup/3/enemys", "enemy template"}},
    };
    // Counted as in the test of the broken files, again with a new validator for each scene.
    for (const Case& c : cases) {
        tools::ContentValidator v(Root());
        v.CheckFile(c.file);
        EXPECT_EQ(Matching(v.faults(), c.parts).size(), 1u) << c.file << ":\n" << Joined(v.faults());
    }
}

// Each enemy template a group names is checked once, for what the enemy's
// code drives: its ground test's body bone and layers, its fall and death hooks, the
// animator's parameters, states, layers and the kick's event, its gun.
TEST_F(ContentValidatorTest, AnEnemyTemplateMissingWhatItsCodeDrivesIsRefusedNamingTheField) {
    tools::ContentValidator v(Root());
    v.CheckFile("scenes/broken_enemy.json");
    const auto& f = v.faults();
    // The first fragment is the file at fault, not the scene handed in. Names such as "Idle" are
    // sought with their quotes, so a longer name that merely contains one does not match. The last
    // row names a file that passes as a level in AGoodLevelPasses and is at fault here for holding
    // no Enemy.
    const std::vector<std::vector<std::string>> expected = {
        {"enemies/broken.json", "Enemy/bones", "element 1"},
        {"enemies/broken.json", "Enemy/layerMask", "\"Terrain\""},
        {"enemies/broken.json", "Enemy/mobParameter/onRagdoll", "RagdollUpdate"},
        {"enemies/broken.json", "Enemy/mobParameter/onDead", "Dead"},
        {"enemies/broken.json", "Enemy/enemyAnim/controller", "trigger parameter \"Kick\""},
        {"enemies/broken.json", "Enemy/enemyAnim/controller", "float parameter \"AngleAimBalloon\""},
        {"enemies/broken.json", "Enemy/enemyAnim/controller", "\"Idle\""},
        {"enemies/broken.json", "Enemy/enemyAnim/controller", "layer 1"},
        {"enemies/broken.json", "Enemy/enemyAnim/controller", "\"PlayerDead\""},
        {"enemies/broken.json", "Enemy/rocketGun", "isRocketGun"},
        {"levels/good.json", "/components", "no Enemy"},
    };
    // parts[1] labels a failure, so each row needs at least two fragments.
    for (const auto& parts : expected) EXPECT_EQ(Matching(f, parts).size(), 1u) << parts[1] << "\n" << Joined(f);
    EXPECT_TRUE(Matching(f, {"levels/enemy.json"}).empty()) << Joined(f);
    // The check of the animator's parameters must name those that are missing; this keeps it from
    // passing by refusing every name.
    EXPECT_TRUE(Matching(f, {"parameter \"isWalk\""}).empty()) << Joined(f);
}

// A gun's bullet is checked for what its flight and its return need.
TEST_F(ContentValidatorTest, AGunsBulletWithoutItsBodyMainZoneOrHooksIsRefusedNamingTheField) {
    tools::ContentValidator v(Root());
    // The same file goes in twice on purpose. If the second call checked the bullet again, each
    // row below would match two faults and the total would be 10 instead of 5.
    v.CheckFile("props/gun.json");
    v.CheckFile("props/gun.json");
    const auto& f = v.faults();
    const std::vector<std::vector<std::string>> expected = {
        {"props/bad_bullet.json", "Bullet/dOManager", "objectLiveT"},
        {"props/bad_bullet.json", "Bullet/mobParameter/typeDO"},
        {"props/bad_bullet.json", "Bullet/mobParameter/aimMarkers", "main zone"},
        {"props/bad_bullet.json", "Bullet/mobParameter/onRagdoll", "RefreshRagdol"},
        {"props/bad_bullet.json", "Bullet/mobParameter/onDead", "Dead"},
    };
    for (const auto& parts : expected) EXPECT_EQ(Matching(f, parts).size(), 1u) << parts[1] << "\n" << Joined(f);
    EXPECT_EQ(f.size(), expected.size()) << "each bullet once: " << Joined(f);
}

}  // namespace
}  // namespace lf::test

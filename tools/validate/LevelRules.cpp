/*
 * Tests a level in two ways. Check looks at the sections by themselves, while CheckFirstLevel
 * works out from the progression tables which enemy kinds level 1 can offer and whether each spawn
 * accepts one of them. The second rests on Candidates, which asks UnlockState about each kind.
 * Section indices count from zero, also in the fault texts, while level numbers count from 1.
 */
#include "tools/validate/LevelRules.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/levels/Level.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"

namespace lf::tools {

namespace {
std::string SectionField(size_t j) { return fmt::format("/components/Level/sections/{}", j); }

// Exactly one allowed kind, and that one the balloon. A spawn that allows other kinds as well is
// not held to the reach.
bool IsBalloonOnly(const EnemySpawn& spawn) {
    return spawn.typeEnemies.size() == 1 && spawn.typeEnemies[0] == TypeEnemy::Balloon;
}
}  // namespace

// A balloon rider never comes closer: its place, plus the drift about it,
// must lie within the strike's reach of the section's stand.
void LevelRules::CheckBalloonReach(const Section& s, size_t j, const std::string& file,
                                   std::vector<std::string>& faults) {
    // Without a first stage point there is no stand to measure from, so the section is passed over
    // here.
    if (s.stagePoints.empty() || !s.stagePoints[0].pointT) return;
    const Vec3 stand = s.stagePoints[0].pointT->position();
    for (size_t k = 0; k < s.enemySpawns.size(); ++k) {
        const EnemySpawn& spawn = s.enemySpawns[k];
        if (!IsBalloonOnly(spawn) || !spawn.spawnPoint) continue;
        const Vec3 d = spawn.spawnPoint->position() - stand;
        // Height is left out. A spawn offset by (6, 4, 6) from the stand counts as 8.49 away and
        // passes, though its full length is 9.38.
        const float distance = glm::length(Vec2(d.x, d.z));
        if (distance <= kBalloonReach) continue;
        faults.push_back(fmt::format("{}: {} ({}): enemySpawns/{}/spawnPoint: a balloon rider {:.1f} from the stand "
                                     "drifts out of the whip's reach; keep it within {}",
                                     file, SectionField(j), s.gameObject().name, k, distance, kBalloonReach));
    }
}

void LevelRules::Check(const Level& level, const std::string& file, std::vector<std::string>& faults) {
    const size_t count = level.sections.size();
    if (count < 2) {
        faults.push_back(fmt::format("{}: /components/Level/sections: a level needs at least two sections, has {}",
                                     file, count));
    }
    for (size_t j = 0; j < count; ++j) {
        const Section* s = level.sections[j].get();
        if (!s) {
            faults.push_back(fmt::format("{}: {}: names no section", file, SectionField(j)));
            continue;
        }
        const bool hasPoint = std::any_of(s->stagePoints.begin(), s->stagePoints.end(),
                                          [](const Point& p) { return static_cast<bool>(p.pointT); });
        if (!hasPoint) {
            faults.push_back(fmt::format("{}: {} ({}): stagePoints: the section has no stage point", file,
                                         SectionField(j), s->gameObject().name));
        }
        CheckBalloonReach(*s, j, file, faults);
        // The last section is taken as the finish only when there are at least two; the single
        // section of a one-section level gets the count fault but may hold spawns.
        if (j + 1 == count && count >= 2 && !s->enemySpawns.empty()) {
            faults.push_back(fmt::format("{}: {} ({}): enemySpawns: the finish holds {} enemy spawns; it never "
                                         "receives enemies",
                                         file, SectionField(j), s->gameObject().name, s->enemySpawns.size()));
        }
    }
}

int LevelRules::UnlockState(const ProgressionManager& progression, TypeEnemy kind, int number) {
    // The first entry of a kind decides, as in the game.
    for (const EnemyProgression& e : progression.enemyProgressions) {
        if (e.typeEnemy != kind) continue;
        // For an entry at level 3, number 2 gives -1, number 3 gives 0 and number 4 gives 1.
        return e.level < number ? 1 : e.level == number ? 0 : -1;
    }
    return -1;
}

std::vector<TypeEnemy> LevelRules::Candidates(const ProgressionManager& progression, int number, int j,
                                              int sectionCount) {
    const int groups = static_cast<int>(progression.enemiesGroup.size());
    bool isUnlockLevel = false;
    for (int i = 0; i < groups && !isUnlockLevel; ++i) {
        isUnlockLevel = UnlockState(progression, static_cast<TypeEnemy>(i), number) == 0;
    }
    // With 6 sections this starts at j = 4, the last one before the finish. On a level that
    // unlocks nothing it stays false, and the kinds unlocked earlier are the candidates
    // throughout.
    const bool isNewKindsOnly = isUnlockLevel && j >= sectionCount - 2;
    std::vector<TypeEnemy> kinds;
    // Stops one short of the group count: with 5 groups only kinds 0 to 3 can become candidates,
    // while the search above looks at all 5 for an unlock.
    for (int t = 0; t + 1 < groups; ++t) {
        if (UnlockState(progression, static_cast<TypeEnemy>(t), number) == (isNewKindsOnly ? 0 : 1)) {
            kinds.push_back(static_cast<TypeEnemy>(t));
        }
    }
    return kinds;
}

void LevelRules::CheckFirstLevel(const Level& level, const ProgressionManager& progression, const std::string& file,
                                 std::vector<std::string>& faults) {
    const int count = static_cast<int>(level.sections.size());
    // Skips the first two sections and the finish: with 5 sections j takes 2 and 3, and with 3 or
    // fewer the loop does not run.
    for (int j = 2; j + 1 < count; ++j) {
        const Section* s = level.sections[static_cast<size_t>(j)].get();
        if (!s) continue;
        const std::vector<TypeEnemy> candidates = Candidates(progression, 1, j, count);
        for (size_t k = 0; k < s->enemySpawns.size(); ++k) {
            const auto& allowed = s->enemySpawns[k].typeEnemies;
            // One kind in common is enough. An empty list on either side has none in common, so a
            // spawn that allows nothing is a fault too.
            const bool isFillable = std::any_of(allowed.begin(), allowed.end(), [&](TypeEnemy t) {
                return std::find(candidates.begin(), candidates.end(), t) != candidates.end();
            });
            if (isFillable) continue;
            faults.push_back(fmt::format("{}: {} ({}): enemySpawns/{}/typeEnemies: on level 1 this spawn allows no "
                                         "candidate kind (candidates here: {})",
                                         file, SectionField(static_cast<size_t>(j)), s->gameObject().name, k,
                                         candidates.size()));
        }
    }
}

}  // namespace lf::tools

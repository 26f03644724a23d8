/*
 * Builds and tears down the playable content of a level. Active works out which enemy kinds may
 * appear, walks the sections through FillSection, FillSpawn and PlaceEnemy, then picks a reward
 * and shows the level object. These steps pass results on through members: unlockTypeEnemy for the
 * section, aviableTypeEnemy and idTypeEnemy for the spawn. GetPoints and isAllEnemyDeadStage
 * answer for the section at currentSection, and Destroy removes the enemies along with the level.
 */
#include "game/levels/Level.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/collection/CurrencyUnit.h"
#include "game/flow/GameLogic.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {
// The list must not be empty, since there would be no element to refer to; both callers test for
// that first.
template <class T>
const T& PickUniform(const std::vector<T>& values) {
    return values[static_cast<size_t>(Random::Range(0, static_cast<int>(values.size())))];
}
bool Contains(const std::vector<TypeEnemy>& kinds, TypeEnemy kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

// Null for an index outside the row as well as for an unset section, so callers need one test
// only.
Section* Level::CurrentSection() const {
    if (currentSection < 0 || currentSection >= sectionCount()) return nullptr;
    return sections[static_cast<size_t>(currentSection)].get();
}

// Without a progression manager no enemy or reward is placed, but the level object is still shown.
void Level::Active() {
    idCountEnemy = 0;
    currentSection = 0;
    const int level = ProgressionManager::CurrentLevel();
    ProgressionManager* progression = GameLogic::ins ? GameLogic::ins->progressionManager.get() : nullptr;
    if (progression) {
        const int groups = static_cast<int>(progression->enemiesGroup.size());
        bool isUnlockLevel = false;
        for (int i = 0; i < groups && !isUnlockLevel; ++i) {
            isUnlockLevel = progression->isUnlock(static_cast<TypeEnemy>(i)) == 0;
        }
        // Stops before the finish: with 5 sections, j runs from 0 to 3.
        for (int j = 0; j + 1 < sectionCount(); ++j) FillSection(*progression, j, isUnlockLevel, level);
    }
    ChooseReward(progression, level);
    if (levelGo) levelGo->SetActive(true);
}

// Rebuilds unlockTypeEnemy for this section before any spawn is filled, because FillSpawn picks
// from it. On an unlock level the last filled section takes only kinds in state 0, the others
// kinds in state 1. With 5 sections that is j = 3.
void Level::FillSection(ProgressionManager& progression, int j, bool isUnlockLevel, int level) {
    Section* section = sections[static_cast<size_t>(j)].get();
    if (!section) return;
    unlockTypeEnemy.clear();
    const int groups = static_cast<int>(progression.enemiesGroup.size());
    // The last group serves the first sections of level 1 only; it is never a candidate.
    const bool isNewKindsOnly = isUnlockLevel && j >= sectionCount() - 2;
    for (int t = 0; t + 1 < groups; ++t) {
        const int state = progression.isUnlock(static_cast<TypeEnemy>(t));
        if (state == (isNewKindsOnly ? 0 : 1)) unlockTypeEnemy.push_back(static_cast<TypeEnemy>(t));
    }
    for (EnemySpawn& spawn : section->enemySpawns) FillSpawn(progression, *section, spawn, j, level);
}

void Level::FillSpawn(ProgressionManager& progression, Section& section, EnemySpawn& spawn, int j, int level) {
    // The kinds both allowed here and open in this section. A kind listed twice in the spawn is
    // kept twice and so is twice as likely to be picked.
    aviableTypeEnemy.clear();
    for (TypeEnemy kind : spawn.typeEnemies) {
        if (Contains(unlockTypeEnemy, kind)) aviableTypeEnemy.push_back(kind);
    }
    const bool isBalloonOnly = spawn.typeEnemies.size() == 1 && spawn.typeEnemies[0] == TypeEnemy::Balloon;
    // A spawn for balloons alone stays empty 6 times in 10, as the draw gives 0 to 9. In state 0
    // the draw is skipped, so chance cannot hold back the new kind.
    if (isBalloonOnly && progression.isUnlock(TypeEnemy::Balloon) != 0 && Random::Range(0, 10) < 6) return;
    if (aviableTypeEnemy.empty() && level != 1) return;
    const int groups = static_cast<int>(progression.enemiesGroup.size());
    // The first two sections of level 1 use the last group whatever the spawn allows, which is why
    // an empty list is let through above on that level.
    if (level > 1 || j >= 2) {
        if (aviableTypeEnemy.empty()) {
            Log::Warn("Level '{}': a spawn of section {} allows no unlocked kind on level 1; left empty", name(), j);
            return;
        }
        idTypeEnemy = static_cast<int>(PickUniform(aviableTypeEnemy));
    } else {
        idTypeEnemy = groups - 1;
    }
    PlaceEnemy(progression, section, spawn);
}

void Level::PlaceEnemy(ProgressionManager& progression, Section& section, EnemySpawn& spawn) {
    const int groups = static_cast<int>(progression.enemiesGroup.size());
    // Also catches a manager without groups, where FillSpawn's groups - 1 gives -1.
    if (idTypeEnemy < 0 || idTypeEnemy >= groups || progression.enemiesGroup[static_cast<size_t>(idTypeEnemy)].enemys.empty()) {
        Log::Error("ProgressionManager: field 'enemiesGroup' has no template for kind {}", idTypeEnemy);
        return;
    }
    if (!spawn.spawnPoint) {
        Log::Error("Level '{}': a spawn without 'spawnPoint' is left empty", name());
        return;
    }
    const Asset<Template>& tpl = PickUniform(progression.enemiesGroup[static_cast<size_t>(idTypeEnemy)].enemys);
    Transform* parent = GameLogic::ins ? GameLogic::ins->parentEnemyT.get() : nullptr;
    GameObject& created = Instantiate(*tpl, parent);
    Enemy* enemy = created.GetComponent<Enemy>();
    if (!enemy) {
        Log::Error("enemy template '{}' has no Enemy on its root", tpl.path());
        // The copy is already in the scene by now, so it has to be removed again.
        created.scene().Destroy(created);
        return;
    }
    spawn.enemy = enemy;
    // The target is set before Active, so it is in place when the enemy starts.
    enemy->targetT = section.stageTarget;
    enemy->Active(*spawn.spawnPoint, created.name + std::to_string(idCountEnemy));
    // Counts placed enemies only and runs on across sections, so the number added to the name
    // differs for each enemy of the level.
    ++idCountEnemy;
}

// Takes the first event of the level that is not "Boss": from "Boss", "Money" it takes "Money". An
// exclusive level ignores the event, and a missing unit falls back to "Money". The old choice is
// cleared first so that nothing carries over from an earlier call.
void Level::ChooseReward(ProgressionManager* progression, int level) {
    nameLevelEvents.clear();
    nameLevelevent.clear();
    currencyUnit = nullptr;
    if (!progression) return;
    nameLevelEvents = progression->GetNameProgressEvent(level);
    for (const std::string& eventName : nameLevelEvents) {
        if (eventName == "Boss") continue;
        nameLevelevent = eventName;
        break;
    }
    if (!nameLevelevent.empty() && !progression->isExclusiveLevel()) {
        currencyUnit = progression->GetCurrencyUnit(nameLevelevent);
    }
    if (!currencyUnit) currencyUnit = progression->GetCurrencyUnit("Money");
    PlaceTreasure();
}

void Level::PlaceTreasure() {
    if (!currencyUnit) return;
    GameObject& source = currencyUnit->currencyUnitGo ? *currencyUnit->currencyUnitGo : currencyUnit->gameObject();
    GameObject& copy = Instantiate(source, parentTreasure.get());
    treasure = copy.GetComponentInChildren<CurrencyUnit>(true);
    if (!treasure) return;
    GameObject& shown = treasure->currencyUnitGo ? *treasure->currencyUnitGo : copy;
    shown.SetActive(true);
}

std::vector<Point> Level::GetPoints() const {
    const Section* current = CurrentSection();
    if (!current) return {};
    // A copy, so the points added below do not end up in the section itself.
    std::vector<Point> path = current->stagePoints;
    const int next = currentSection + 1;
    if (next >= sectionCount() || !sections[static_cast<size_t>(next)]) return path;
    const auto& nextPoints = sections[static_cast<size_t>(next)]->stagePoints;
    // With 4 sections, 0 and 1 add one point of the next section, 2 adds all points of the finish,
    // and 3 has returned above with its own points.
    if (currentSection < sectionCount() - 2) {
        if (!nextPoints.empty()) path.push_back(nextPoints.front());
    } else {
        path.insert(path.end(), nextPoints.begin(), nextPoints.end());
    }
    return path;
}

// An empty spawn, or an enemy without mobParameter, does not hold the stage up, and neither does a
// missing section.
bool Level::isAllEnemyDeadStage() const {
    const Section* current = CurrentSection();
    if (!current) return true;
    for (const EnemySpawn& spawn : current->enemySpawns) {
        if (spawn.enemy && spawn.enemy->mobParameter && spawn.enemy->mobParameter->live() > 0) return false;
    }
    return true;
}

// Enemies are created under GameLogic's parentEnemyT rather than under this level, so removing the
// level's root does not cover them; they go first, while the sections still lead to them.
void Level::Destroy() {
    for (const auto& section : sections) {
        if (!section) continue;
        for (EnemySpawn& spawn : section->enemySpawns) {
            if (spawn.enemy) spawn.enemy->Destroy();
        }
    }
    GameObject& root = levelGo ? *levelGo : gameObject();
    root.scene().Destroy(root);
}

void Level::VisitFields(FieldVisitor& v) {
    v("levelGo", levelGo);
    v("sections", sections);
    v("parentTreasure", parentTreasure);
    v("treasure", treasure);
    v("otherParentT", otherParentT);
    v("currentSection", currentSection);
    v("idTypeEnemy", idTypeEnemy);
    v("idCountEnemy", idCountEnemy);
    v("unlockTypeEnemy", unlockTypeEnemy);
    v("aviableTypeEnemy", aviableTypeEnemy);
    v("isExclusive", isExclusive);
    v("onEndLevel", onEndLevel);
    v("nameLevelEvents", nameLevelEvents);
    v("nameLevelevent", nameLevelevent);
    v("currencyUnit", currencyUnit);
}

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Template.h"
#include "game/levels/EnemyGroup.h"
#include "game/levels/EnemyProgression.h"
#include "game/levels/ProgressEvent.h"
#include "game/mobs/TypeEnemy.h"

namespace lf {

class CurrencyUnit;
class Map;
class ProgressBar;
class Weapon;
class World;

// Turns the current level number into content: which template to build,
// which enemy kinds are unlocked, which events and rewards belong to a
// level. Worlds of ten levels repeat in a cycle; bonus levels come from a
// world of their own.
class ProgressionManager : public Component {
public:
    LF_COMPONENT(ProgressionManager)

    std::vector<EnemyProgression> enemyProgressions;
    std::vector<EnemyGroup> enemiesGroup;  // index i holds the templates of kind i
    Ref<ProgressBar> progressBar;
    Ref<Map> map;  // may be absent
    std::vector<ProgressEvent> progressEvents;
    std::vector<Ref<CurrencyUnit>> currencyUnits;  // reward templates
    std::vector<Ref<Weapon>> lockWeapons;          // as last refreshed
    std::vector<Ref<World>> worlds;
    Ref<World> exclusiveWorld;
    int levelRound = 0;
    int currentWorld = 0;
    int currentLevelId = 0;
    Asset<Template> addLevel;

    static constexpr int kLevelsPerWorld = 10;

    // The template to build now; none, with an error, when the worlds lack it.
    Asset<Template> GetLevel();
    // 1: unlocked before the current level; 0: unlocks at it; -1: later or never.
    int isUnlock(TypeEnemy type) const;
    std::vector<std::string> GetNameProgressEvent(int level) const;
    const ProgressEvent* FindProgressEvent(int level);
    std::vector<const ProgressEvent*> FindProgressEvents(int level);
    // A uniformly chosen reward template of that name; none without one.
    CurrencyUnit* GetCurrencyUnit(const std::string& name) const;
    void ActiveWorld(int index);
    void ActiveWorld(World& world);
    void TutorialDone();
    void UpdateProgressBar();

    // The current level number (Level of the HUD; 1 without one).
    static int CurrentLevel();
    bool isExclusiveLevel() const;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    bool BelongsTo(const ProgressEvent& event, int level) const;
    void RefreshLockWeapons();
    Asset<Template> NormalLevel();
};

}  // namespace lf

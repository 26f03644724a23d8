#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "game/levels/Point.h"
#include "game/mobs/TypeEnemy.h"

namespace lf {

class CurrencyUnit;
class EnemySpawn;
class ProgressionManager;
class Section;

// A level: a row of sections the player passes in order; the last one, the
// finish, never holds enemies. `Active` fills the spawns with enemies of the
// unlocked kinds and places the reward.
class Level : public Component {
public:
    LF_COMPONENT(Level)

    Ref<GameObject> levelGo;
    std::vector<Ref<Section>> sections;  // in walking order; the last is the finish
    Ref<Transform> parentTreasure;
    Ref<CurrencyUnit> treasure;  // the reward placed by Active
    Ref<Transform> otherParentT;
    int currentSection = 0;
    int idTypeEnemy = 0;
    int idCountEnemy = 0;
    std::vector<TypeEnemy> unlockTypeEnemy;
    std::vector<TypeEnemy> aviableTypeEnemy;
    bool isExclusive = false;
    EventHook<> onEndLevel;
    std::vector<std::string> nameLevelEvents;
    std::string nameLevelevent;
    Ref<CurrencyUnit> currencyUnit;  // the reward template chosen

    void Active();
    // This section's stage points, then the next section's first point, or
    // all of them when the next section is the finish.
    std::vector<Point> GetPoints() const;
    // No spawn of the current section holds an enemy with life left.
    bool isAllEnemyDeadStage() const;
    void Destroy();

    int sectionCount() const { return static_cast<int>(sections.size()); }
    Section* CurrentSection() const;
    bool isLastSection() const { return currentSection >= sectionCount() - 1; }

    void VisitFields(FieldVisitor& v) override;

private:
    void FillSection(ProgressionManager& progression, int j, bool isUnlockLevel, int level);
    void FillSpawn(ProgressionManager& progression, Section& section, EnemySpawn& spawn, int j, int level);
    void PlaceEnemy(ProgressionManager& progression, Section& section, EnemySpawn& spawn);
    void ChooseReward(ProgressionManager* progression, int level);
    void PlaceTreasure();
};

}  // namespace lf

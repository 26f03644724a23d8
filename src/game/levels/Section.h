#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Point.h"
#include "game/levels/TypeSection.h"

namespace lf {

class RocketGun;

// One stretch of a level: the player's path through it, the enemy places,
// the point its enemies walk to, and the guns it arms.
class Section : public Component {
public:
    LF_COMPONENT(Section)

    TypeSection typeSection = TypeSection::Start;  // descriptive only
    Ref<GameObject> sectionGo;
    Ref<Transform> sectionT;
    std::vector<Point> stagePoints;  // the first is where the player fights
    std::vector<EnemySpawn> enemySpawns;
    Ref<Transform> stageTarget;
    std::vector<Ref<RocketGun>> rocketGuns;

    // Arms every gun of the section, each with its first shot 1 to 4 whole
    // seconds away. Reached from the level's content, never from code.
    void ActiveRocketGun();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Point.h"
#include "game/levels/TypeSection.h"

namespace lf {

// One stretch of a level: the player's path through it, the enemy places,
// and the point its enemies walk to. The enemy guns arrive with the gun
// behaviour.
class Section : public Component {
public:
    LF_COMPONENT(Section)

    TypeSection typeSection = TypeSection::Start;
    Ref<GameObject> sectionGo;
    Ref<Transform> sectionT;
    std::vector<Point> stagePoints;  // the first is where the player fights
    std::vector<EnemySpawn> enemySpawns;
    Ref<Transform> stageTarget;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf

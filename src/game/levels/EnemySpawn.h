#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mobs/TypeEnemy.h"

namespace lf {

class Enemy;
class Transform;

// A place where an enemy may stand, and the kinds allowed there.
class EnemySpawn {
public:
    Ref<Transform> spawnPoint;  // position and facing of the enemy
    Ref<Enemy> enemy;           // the enemy the level put here; none when left empty
    std::vector<TypeEnemy> typeEnemies;

    void VisitFields(FieldVisitor& v);
};

}  // namespace lf

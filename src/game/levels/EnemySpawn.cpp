/*
 * Names a spawn's fields to the visitor; the allowed kinds go through VisitEnumArray because they
 * are enum values.
 */
#include "game/levels/EnemySpawn.h"

#include "engine/core/Transform.h"
#include "game/flow/EnumField.h"
#include "game/mobs/Enemy.h"

namespace lf {

void EnemySpawn::VisitFields(FieldVisitor& v) {
    v("spawnPoint", spawnPoint);
    v("enemy", enemy);
    VisitEnumArray(v, "typeEnemies", typeEnemies, TypeEnemy::None);
}

}  // namespace lf

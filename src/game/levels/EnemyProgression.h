#pragma once
#include "engine/core/FieldVisitor.h"
#include "game/flow/EnumField.h"
#include "game/mobs/TypeEnemy.h"

namespace lf {

// The level at which an enemy kind unlocks.
class EnemyProgression {
public:
    int level = 0;
    TypeEnemy typeEnemy = TypeEnemy::Base;

    void VisitFields(FieldVisitor& v) {
        v("level", level);
        VisitEnum(v, "typeEnemy", typeEnemy, TypeEnemy::None);
    }
};

}  // namespace lf

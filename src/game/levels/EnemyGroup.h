#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Template.h"

namespace lf {

// The enemy templates of one kind; each carries an Enemy on its root.
class EnemyGroup {
public:
    std::vector<Asset<Template>> enemys;

    void VisitFields(FieldVisitor& v) {
        v("enemys", enemys);
        // A level that picks this kind would have nothing to place.
        if (enemys.empty()) v.Reject("enemys", "an enemy group holds at least one enemy template");
    }
};

}  // namespace lf

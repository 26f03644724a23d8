/*
 * Switches on the section's guns with a separate random wait for each, and gives visitors its
 * fields and one operation by name.
 */
#include "game/levels/Section.h"

#include "engine/core/Random.h"
#include "game/flow/EnumField.h"
#include "game/mobs/RocketGun.h"

namespace lf {

void Section::ActiveRocketGun() {
    for (const auto& gun : rocketGuns) {
        if (!gun) continue;
        gun->SetIsActive(true);
        // The upper bound is exclusive: each gun draws its own 1, 2, 3 or 4.
        gun->currentTimeReolad = static_cast<float>(Random::Range(1, 5));
    }
}

void Section::VisitFields(FieldVisitor& v) {
    VisitEnum(v, "typeSection", typeSection, TypeSection::Jump);
    v("sectionGo", sectionGo);
    v("sectionT", sectionT);
    v("stagePoints", stagePoints);
    v("enemySpawns", enemySpawns);
    v("stageTarget", stageTarget);
    v("rocketGuns", rocketGuns);
}

void Section::VisitOperations(OperationVisitor& v) { v("ActiveRocketGun", this, &Section::ActiveRocketGun); }

}  // namespace lf

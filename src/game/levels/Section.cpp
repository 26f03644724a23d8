#include "game/levels/Section.h"

#include "game/flow/EnumField.h"

namespace lf {

void Section::VisitFields(FieldVisitor& v) {
    VisitEnum(v, "typeSection", typeSection, TypeSection::Jump);
    v("sectionGo", sectionGo);
    v("sectionT", sectionT);
    v("stagePoints", stagePoints);
    v("enemySpawns", enemySpawns);
    v("stageTarget", stageTarget);
}

}  // namespace lf

#include "game/collection/ChestGem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/GemManager.h"
#include "game/mobs/Treasure.h"

namespace lf {

void ChestGem::Initialize(const Vec3& position, const Vec3& direction) {
    (void)position;
    (void)direction;
}

void ChestGem::Active() {
    PaintNextGem();
    CurrencyUnit::Active();
    Log::Info("gem chest opens");
}

// The chest draws its stone's colour from its list as it opens; with one
// colour left in it, the draw is the gem the piece goes to.
void ChestGem::PaintNextGem() {
    const int next = GemManager::ins ? GemManager::ins->NextGemIndex() : -1;
    if (next < 0 || static_cast<size_t>(next) >= gemColors.size()) return;
    Treasure* chest = gameObject().GetComponentInChildren<Treasure>(true);
    if (chest) chest->colors = {gemColors[static_cast<size_t>(next)]};
}

void ChestGem::VisitFields(FieldVisitor& v) {
    CurrencyUnit::VisitFields(v);
    v("gemColors", gemColors);
}

}  // namespace lf

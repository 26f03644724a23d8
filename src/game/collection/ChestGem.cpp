#include "game/collection/ChestGem.h"

#include "engine/core/Log.h"

namespace lf {

void ChestGem::Initialize(const Vec3& position, const Vec3& direction) {
    (void)position;
    (void)direction;
}

void ChestGem::Active() {
    CurrencyUnit::Active();
    Log::Info("gem chest opens");
}

}  // namespace lf

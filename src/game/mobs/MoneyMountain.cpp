/*
 * Activates through the base CurrencyUnit, then logs it; the position and direction given to
 * Initialize are ignored.
 */
#include "game/mobs/MoneyMountain.h"

#include "engine/core/Log.h"

namespace lf {

void MoneyMountain::Initialize(const Vec3& position, const Vec3& direction) {
    (void)position;
    (void)direction;
}

void MoneyMountain::Active() {
    CurrencyUnit::Active();
    Log::Info("money pile opens");
}

}  // namespace lf

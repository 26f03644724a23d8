#include "game/collection/CollectionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/collection/Arms.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/MissionManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/collection/RateUsManager.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/WeaponManager.h"

namespace lf {

void RegisterCollectionTypes() {
    TypeRegistry::Add<WeaponManager>();
    TypeRegistry::Add<ArmsManager>();
    TypeRegistry::Add<Arms>();
    TypeRegistry::Add<MissionManager>();
    TypeRegistry::Add<TrialWhip>();
    TypeRegistry::Add<RateUsManager>();
    TypeRegistry::Add<CurrencyUnit>();
    TypeRegistry::Add<OpenChestManager>();
}

}  // namespace lf

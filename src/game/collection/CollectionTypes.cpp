/*
 * Makes the collection's components and content data known to the engine in one call. Components
 * go to the TypeRegistry, while the data types get a loader in Assets, which is how content files
 * become typed assets such as the groups ArmsManager builds its tabs from. The list is written by
 * hand, so the function registers just the types that have a line in it.
 */
#include "game/collection/CollectionTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "game/collection/Arms.h"
#include "game/collection/ArmsGroupsData.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/AddMoney.h"
#include "game/collection/ChestGem.h"
#include "game/collection/ChestWeapon.h"
#include "game/collection/ChestWeaponUI.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/collection/Item.h"
#include "game/collection/ItemGroup.h"
#include "game/collection/GemManager.h"
#include "game/collection/GemParameter.h"
#include "game/collection/GemSlot.h"
#include "game/collection/MissionManager.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/Notification.h"
#include "game/collection/NotificationManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/collection/RateStar.h"
#include "game/collection/RateUsManager.h"
#include "game/collection/StoreSettings.h"
#include "game/collection/TrialWhip.h"
#include "game/collection/UpdateArmsGroup.h"
#include "game/collection/UpdateWeaponGroup.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponGroupsData.h"
#include "game/collection/WeaponItem.h"
#include "game/collection/WeaponManager.h"

namespace lf {

// A new component needs its header above and an Add line here; a new content data type needs a
// RegisterLoader line with its Load function instead.
void RegisterCollectionTypes() {
    TypeRegistry::Add<WeaponManager>();
    TypeRegistry::Add<WeaponGroup>();
    TypeRegistry::Add<WeaponItem>();
    TypeRegistry::Add<UpdateWeaponGroup>();
    // The loader is tied to the data type, so an Asset of WeaponGroupsData is read by that class's
    // own Load. ArmsGroupsData and StoreSettings follow the same pattern.
    Assets::RegisterLoader<WeaponGroupsData>(&WeaponGroupsData::Load);
    TypeRegistry::Add<ArmsManager>();
    TypeRegistry::Add<Arms>();
    TypeRegistry::Add<ItemGroup>();
    TypeRegistry::Add<Item>();
    TypeRegistry::Add<UpdateArmsGroup>();
    Assets::RegisterLoader<ArmsGroupsData>(&ArmsGroupsData::Load);
    TypeRegistry::Add<MissionManager>();
    TypeRegistry::Add<MissionUnit>();
    TypeRegistry::Add<NotificationManager>();
    TypeRegistry::Add<Notification>();
    TypeRegistry::Add<GemManager>();
    TypeRegistry::Add<GemParameter>();
    TypeRegistry::Add<GemSlot>();
    TypeRegistry::Add<TrialWhip>();
    TypeRegistry::Add<RateUsManager>();
    TypeRegistry::Add<RateStar>();
    Assets::RegisterLoader<StoreSettings>(&StoreSettings::Load);
    TypeRegistry::Add<CurrencyUnit>();
    TypeRegistry::Add<CurrencyUnitUI>();
    TypeRegistry::Add<ChestWeapon>();
    TypeRegistry::Add<ChestWeaponUI>();
    TypeRegistry::Add<ChestGem>();
    TypeRegistry::Add<AddMoney>();
    TypeRegistry::Add<OpenChestManager>();
}

}  // namespace lf

/*
 * Makes the service layer's types known to the engine: the advert and platform-service types
 * first, through their own registration functions, then the game's own components and the loader
 * for its mediation settings.
 */
#include "game/services/ServicesTypes.h"

#include "engine/ads/AdsTypes.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/PlatformServiceTypes.h"
#include "game/services/AdRevenueListener.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerAds.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/MediationSettings.h"
#include "engine/services/NotificationsManager.h"
#include "game/services/MobileNotificationManager.h"
#include "game/services/RewardedVideoAds.h"
#include "game/services/SDK.h"

namespace lf {

void RegisterServicesTypes() {
    RegisterAdsTypes();
    RegisterPlatformServiceTypes();
    TypeRegistry::Add<Config>();
    TypeRegistry::Add<AdsManager>();
    TypeRegistry::Add<BannerAds>();
    TypeRegistry::Add<InterstitialAds>();
    TypeRegistry::Add<RewardedVideoAds>();
    // MediationSettings goes to the asset loaders instead of the type registry, since it is read
    // through its Load function and not added as a component.
    Assets::RegisterLoader<MediationSettings>(&MediationSettings::Load);
    TypeRegistry::Add<SDK>();
    TypeRegistry::Add<AdRevenueListener>();
    TypeRegistry::Add<MobileNotificationManager>();
}

}  // namespace lf

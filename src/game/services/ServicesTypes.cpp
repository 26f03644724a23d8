#include "game/services/ServicesTypes.h"

#include "engine/ads/AdsTypes.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerAds.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/MediationSettings.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

void RegisterServicesTypes() {
    RegisterAdsTypes();
    TypeRegistry::Add<Config>();
    TypeRegistry::Add<AdsManager>();
    TypeRegistry::Add<BannerAds>();
    TypeRegistry::Add<InterstitialAds>();
    TypeRegistry::Add<RewardedVideoAds>();
    Assets::RegisterLoader<MediationSettings>(&MediationSettings::Load);
}

}  // namespace lf

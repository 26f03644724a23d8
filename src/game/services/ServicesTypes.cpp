#include "game/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedVideoAds.h"

namespace lf {

void RegisterServicesTypes() {
    TypeRegistry::Add<Config>();
    TypeRegistry::Add<AdsManager>();
    TypeRegistry::Add<InterstitialAds>();
    TypeRegistry::Add<RewardedVideoAds>();
}

}  // namespace lf

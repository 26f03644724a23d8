/*
 * Registers the ad components and the settings loader, which must happen before a scene or asset
 * that uses them is loaded.
 */
#include "engine/ads/AdsTypes.h"

#include "engine/ads/AdNetworkSettings.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/LocalAdMediation.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

void RegisterAdsTypes() {
    TypeRegistry::Add<LocalAdMediation>();
    TypeRegistry::Add<AdOverlay>();
    Assets::RegisterLoader<AdNetworkSettings>(&AdNetworkSettings::Load);
}

}  // namespace lf

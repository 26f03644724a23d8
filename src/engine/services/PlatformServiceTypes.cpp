/*
 * Makes the service components known to the type registry and gives the asset system a loader for
 * each settings class that ServiceSettings refers to, so both must be registered before such
 * content loads.
 */
#include "engine/services/PlatformServiceTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/NotificationsManager.h"
#include "engine/services/RemoteConfigSettings.h"
#include "engine/services/ServiceSettings.h"

namespace lf {

void RegisterPlatformServiceTypes() {
    TypeRegistry::Add<ServiceSettings>();
    TypeRegistry::Add<NotificationsManager>();
    Assets::RegisterLoader<RemoteConfigSettings>(&RemoteConfigSettings::Load);
    Assets::RegisterLoader<AnalyticsSettings>(&AnalyticsSettings::Load);
}

}  // namespace lf

/*
 * Copies the assigned settings into the current scene's registry on waking; an unset asset leaves
 * the registry's own settings, and services already made are not changed.
 */
#include "engine/services/ServiceSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceRegistry.h"

namespace lf {

void ServiceSettings::Awake() {
    ServiceRegistry& registry = ServiceRegistry::Of(Scene::Current());
    if (remoteConfig) registry.SetRemoteConfigSettings(*remoteConfig);
    if (analytics) registry.SetAnalyticsSettings(*analytics);
}

}  // namespace lf

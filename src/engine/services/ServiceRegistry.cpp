/*
 * Builds the services of one scene lazily: each getter makes its service on the first call and
 * hands back the same one afterwards. Settings and clock are taken at that moment, so a setter
 * called later does not reach a service already made. The analytics, attribution and social
 * services all write to the one event log, which their getters make first if needed.
 */
#include "engine/services/ServiceRegistry.h"

#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/AppAnalytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/DesignAnalytics.h"
#include "engine/services/EventLog.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/SocialPlatform.h"

namespace lf {

ServiceRegistry::ServiceRegistry(Scene& scene) : scene_(scene) {}

// Defined here, where the service types are complete; the header only declares them, and
// unique_ptr needs the full type to delete. Members are destroyed in reverse order, so the
// services using the event log go before it.
ServiceRegistry::~ServiceRegistry() = default;

ServiceRegistry& ServiceRegistry::Of(Scene& scene) {
    // Looking for an existing registry first lets all callers with the same scene share one set of
    // services.
    if (auto* registry = scene.GetSubsystem<ServiceRegistry>()) return *registry;
    return scene.AddSubsystem<ServiceRegistry>(scene);
}

const std::shared_ptr<RemoteConfigService>& ServiceRegistry::remoteConfig() {
    // A service given through SetRemoteConfig is already in place here, so the local one is not
    // made.
    if (!remoteConfig_) {
        remoteConfig_ = std::make_shared<LocalRemoteConfig>(remoteConfigSettings_, scene_.workerTasks(), wallClock_);
    }
    return remoteConfig_;
}

EventLog& ServiceRegistry::eventLog() {
    if (!eventLog_) {
        const std::filesystem::path dir = AppInfo::PersistentDataPath();
        // An empty data path is passed on empty: joining it would give just the file name, a path
        // relative to the working directory.
        eventLog_ = std::make_unique<EventLog>(dir.empty() ? std::filesystem::path() : dir / analyticsSettings_.eventLog);
    }
    return *eventLog_;
}

DesignAnalytics& ServiceRegistry::designAnalytics() {
    if (!designAnalytics_) designAnalytics_ = std::make_unique<DesignAnalytics>(eventLog());
    return *designAnalytics_;
}

AppAnalytics& ServiceRegistry::appAnalytics() {
    if (!appAnalytics_) {
        appAnalytics_ = std::make_unique<AppAnalytics>(eventLog(), scene_.workerTasks());
        const AnalyticsSettings& s = analyticsSettings_;
        // Configured before it is returned, so even the first caller gets it with its settings
        // applied.
        appAnalytics_->Configure(s.appAnalyticsAppId, s.isDependencyAvailable, s.dependencyLatency);
    }
    return *appAnalytics_;
}

Attribution& ServiceRegistry::attribution() {
    if (!attribution_) {
        attribution_ = std::make_unique<Attribution>(eventLog());
        attribution_->Configure(analyticsSettings_.attributionAppToken);
    }
    return *attribution_;
}

LocalNotifications& ServiceRegistry::localNotifications() {
    if (!localNotifications_) {
        const std::filesystem::path dir = AppInfo::PersistentDataPath();
        // Keeps an empty data path empty, as for the event log.
        localNotifications_ = std::make_unique<LocalNotifications>(
            dir.empty() ? std::filesystem::path() : dir / LocalNotifications::kScheduleFile, wallClock_);
    }
    return *localNotifications_;
}

SocialPlatform& ServiceRegistry::socialPlatform() {
    if (!socialPlatform_) {
        socialPlatform_ = std::make_unique<SocialPlatform>(eventLog(), scene_.workerTasks(), scene_.mainThreadQueue());
        const AnalyticsSettings& s = analyticsSettings_;
        socialPlatform_->Configure(s.socialAppId, s.socialClientToken, s.socialLatency);
    }
    return *socialPlatform_;
}

}  // namespace lf

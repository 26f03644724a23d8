#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/RemoteConfigSettings.h"

namespace lf {

class AppAnalytics;
class DesktopNotifier;
class LocalNotifications;
class Attribution;
class DesignAnalytics;
class EventLog;
class RemoteConfigService;
class Scene;
class SocialPlatform;

// The platform services one launch of the game talks to: remote
// configuration, the analytics, attribution and social services, and local
// notifications (shown on the desktop through a notifier the windowed runner
// installs; nowhere in headless runs). Each is made on first use from the
// settings given (ServiceSettings in the scene gives them before anything
// asks), or from empty settings, with which the services run but are not
// signed in to any account. Main thread.
class ServiceRegistry : public Subsystem {
public:
    explicit ServiceRegistry(Scene& scene);
    ~ServiceRegistry() override;
    // Made on first use.
    static ServiceRegistry& Of(Scene& scene);

    // Before first use of the services they configure.
    void SetRemoteConfigSettings(const RemoteConfigSettings& settings) { remoteConfigSettings_ = settings; }
    void SetAnalyticsSettings(const AnalyticsSettings& settings) { analyticsSettings_ = settings; }
    // Another remote-configuration service in place of the local one (tests).
    void SetRemoteConfig(std::shared_ptr<RemoteConfigService> service) { remoteConfig_ = std::move(service); }
    // The wall clock of the services that read one (tests); before first use.
    void SetWallClock(std::function<int64_t()> clock) { wallClock_ = std::move(clock); }
    void SetDesktopNotifier(std::shared_ptr<DesktopNotifier> notifier) { desktopNotifier_ = std::move(notifier); }

    const std::shared_ptr<RemoteConfigService>& remoteConfig();
    EventLog& eventLog();
    DesignAnalytics& designAnalytics();
    AppAnalytics& appAnalytics();
    Attribution& attribution();
    SocialPlatform& socialPlatform();
    LocalNotifications& localNotifications();
    DesktopNotifier* desktopNotifier() const { return desktopNotifier_.get(); }
    const AnalyticsSettings& analyticsSettings() const { return analyticsSettings_; }

private:
    Scene& scene_;
    RemoteConfigSettings remoteConfigSettings_;
    AnalyticsSettings analyticsSettings_;
    std::shared_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<DesignAnalytics> designAnalytics_;
    std::unique_ptr<AppAnalytics> appAnalytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<SocialPlatform> socialPlatform_;
    std::unique_ptr<LocalNotifications> localNotifications_;
    std::shared_ptr<DesktopNotifier> desktopNotifier_;
    std::function<int64_t()> wallClock_;
};

}  // namespace lf

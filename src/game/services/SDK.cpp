#include "game/services/SDK.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/AppAnalytics.h"
#include "engine/services/DesignAnalytics.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/SocialPlatform.h"
#include "game/services/Config.h"

namespace lf {

void SDK::Awake() {
    ServiceRegistry& services = ServiceRegistry::Of(Scene::Current());
    const AnalyticsSettings& settings = services.analyticsSettings();
    services.designAnalytics().Initialize(settings.designGameKey, settings.designSecretKey);
    SocialPlatform& social = services.socialPlatform();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        const Ref<SDK> self(this);
        social.Init([self] { if (self) self->InitCallback(); },
                    [self](bool isGameShown) { if (self) self->OnHideGame(isGameShown); });
    }
    StartDependencyCheck();
}

void SDK::StartDependencyCheck() {
    AppAnalytics& app = ServiceRegistry::Of(Scene::Current()).appAnalytics();
    // Runs on a worker thread: it only switches collection on and starts the
    // configuration, which brings its own steps back to the main thread. The
    // main thread waits in its hand-over phase meanwhile, so reading the
    // single instance here races with nothing.
    app.CheckAndFixDependenciesAsync([&app](TypeDependencyStatus status) {
        if (status != TypeDependencyStatus::Available) {
            Log::Error("Could not resolve all analytics dependencies: {}", AppAnalytics::DependencyStatusName(status));
            return;
        }
        app.SetAnalyticsCollectionEnabled(true);
        if (Config* config = Config::ins.get()) config->InitializeConfig();
    });
}

void SDK::InitCallback() {
    SocialPlatform& social = ServiceRegistry::Of(Scene::Current()).socialPlatform();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    Log::Warn("Failed to initialize the social platform");
}

void SDK::OnHideGame(bool isGameShown) {
    if (!isGameShown) {
        if (isHidingGame_) return;
        isHidingGame_ = true;
        pauseBeforeHide_ = Time::pauseMultiplier();
        Time::SetPauseMultiplier(0);
        return;
    }
    if (!isHidingGame_) return;
    isHidingGame_ = false;
    Time::SetPauseMultiplier(pauseBeforeHide_);
}

void SDK::OnDestroy() {
    // A scene torn down while hidden must not leave the next one paused.
    if (isHidingGame_) Time::SetPauseMultiplier(pauseBeforeHide_);
}

}  // namespace lf

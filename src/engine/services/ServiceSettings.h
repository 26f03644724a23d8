#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/RemoteConfigSettings.h"

namespace lf {

// Names the settings files of the platform services and hands them to the
// scene's ServiceRegistry when it wakes. It goes first in the scene, before
// any component that starts a service at creation.
class ServiceSettings : public Component {
public:
    LF_COMPONENT(ServiceSettings)

    Asset<RemoteConfigSettings> remoteConfig;
    Asset<AnalyticsSettings> analytics;

    ServiceSettings() { SkipFrameHooks(); }
    void Awake() override;
    void VisitFields(FieldVisitor& v) override {
        v("remoteConfig", remoteConfig);
        v("analytics", analytics);
    }
};

}  // namespace lf

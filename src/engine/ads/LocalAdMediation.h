#pragma once
#include <memory>

#include "engine/ads/AdNetworkSettings.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// Puts the local ad network in service for its scene: made from `settings`
// when the component wakes, installed as the current mediation service, run
// on real frame time (adverts go on while the game is paused under them),
// and taken out of service with the scene.
class LocalAdMediation : public Component {
public:
    LF_COMPONENT(LocalAdMediation)

    Asset<AdNetworkSettings> settings;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // None until the component has woken with its settings.
    LocalAdNetwork* network() const { return network_.get(); }

    void VisitFields(FieldVisitor& v) override { v("settings", settings); }

private:
    std::unique_ptr<LocalAdNetwork> network_;
};

}  // namespace lf

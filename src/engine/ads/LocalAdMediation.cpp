/*
 * Ties the life of a LocalAdNetwork, its place as current service and its clock to one component.
 */
#include "engine/ads/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lf {

void LocalAdMediation::Awake() {
    if (!settings) {
        Log::Error("LocalAdMediation on '{}': no network settings; adverts stay off", name());
        return;
    }
    network_ = std::make_unique<LocalAdNetwork>(settings.shared());
    AdMediation::SetService(network_.get());
}

void LocalAdMediation::Update() {
    if (network_) network_->Advance(Time::unscaledDeltaTime());
}

void LocalAdMediation::OnDestroy() {
    // Another service may have been installed since Awake, and that one must stay; just this
    // network's own entry is withdrawn before the network is destroyed.
    if (network_ && &AdMediation::Service() == network_.get()) AdMediation::SetService(nullptr);
}

}  // namespace lf

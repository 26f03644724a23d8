#include "game/services/AdRevenueListener.h"

#include "engine/ads/AdImpression.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Scene.h"
#include "engine/services/Attribution.h"
#include "engine/services/DesignAnalytics.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {
constexpr const char* kCurrency = "USD";
// The name this build's ad-mediation service goes by as an ad platform.
constexpr const char* kAdPlatform = "local_mediation";
}  // namespace

// The mediation service is made with the ad overlay, which may wake after
// this component, so the subscriptions wait for the first frame, when every
// component of the scene has woken and before advertising starts. The design
// service's own subscription is switched on here and held for as long as
// this component lives.
void AdRevenueListener::Start() {
    AdMediation::Service().hooks.onImpressionSuccess.AddListener(
        *this, [this](const AdImpression& data) { ImpressionSuccessEvent(&data); });
    DesignAnalytics& design = ServiceRegistry::Of(Scene::Current()).designAnalytics();
    design.SetImpressionSubscription(true);
    AdMediation::Service().hooks.onImpressionSuccess.AddListener(
        *this, [&design](const AdImpression& data) { design.OnAdImpression(data); });
}

void AdRevenueListener::ImpressionSuccessEvent(const AdImpression* data) {
    if (!data || !data->revenue) return;
    AdRevenueRecord record{.source = Attribution::kAdRevenueSourceMediation,
                           .revenue = *data->revenue,
                           .currency = kCurrency,
                           .adRevenueNetwork = data->adNetwork,
                           .adRevenueUnit = data->adUnit,
                           .adRevenuePlacement = data->placement};
    ServiceRegistry::Of(Scene::Current()).attribution().TrackAdRevenue(record);
    Analytics::AdImpressionEvent(kAdPlatform, data->adNetwork, data->adUnit, data->instanceName, kCurrency,
                                 *data->revenue);
}

}  // namespace lf

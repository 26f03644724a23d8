#include "game/services/AdRevenueListener.h"

#include "engine/core/Scene.h"
#include "engine/services/AdImpressionData.h"
#include "engine/services/Attribution.h"
#include "engine/services/DesignAnalytics.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {
constexpr const char* kCurrency = "USD";
}

void AdRevenueListener::Awake() {
    ServiceRegistry& services = ServiceRegistry::Of(Scene::Current());
    services.adImpressions().AddListener(*this, [this](const AdImpressionData& data) { ImpressionSuccessEvent(&data); });
}

void AdRevenueListener::Start() { ServiceRegistry::Of(Scene::Current()).designAnalytics().SetImpressionSubscription(true); }

void AdRevenueListener::ImpressionSuccessEvent(const AdImpressionData* data) {
    if (!data || !data->revenue) return;
    AdRevenueRecord record{.source = Attribution::kAdRevenueSourceMediation,
                           .revenue = *data->revenue,
                           .currency = kCurrency,
                           .adRevenueNetwork = data->adNetwork,
                           .adRevenueUnit = data->adUnit,
                           .adRevenuePlacement = data->placement};
    ServiceRegistry::Of(Scene::Current()).attribution().TrackAdRevenue(record);
    Analytics::AdImpressionEvent(kAdMediationName, data->adNetwork, data->adUnit, data->instanceName, kCurrency,
                                 *data->revenue);
}

}  // namespace lf

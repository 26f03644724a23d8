#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

struct AdImpression;

// Reports the revenue of every ad shown: one attribution record and one
// ad-impression app event per impression that carries a revenue. The
// ad-impression event goes out whether or not remote configuration is ready.
class AdRevenueListener : public Component {
public:
    LF_COMPONENT(AdRevenueListener)

    AdRevenueListener() { SkipFrameHooks(); }
    // Subscribes to the ad-mediation service's impressions and switches on
    // the design-event service's own subscription.
    void Start() override;

    void ImpressionSuccessEvent(const AdImpression* data);

    void VisitFields(FieldVisitor&) override {}
};

}  // namespace lf

#pragma once
#include <string>

#include "engine/ads/AdImpression.h"

namespace lf {

class EventLog;

// Status of a progression event.
enum class TypeProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// The design-event analytics service: design events with an optional value,
// progression events, and, once switched on, its own record of every ad
// impression. Without the studio's game and secret keys it is not
// initialised and sends nothing, as the real kind refuses unknown games.
// Main thread.
class DesignAnalytics {
public:
    explicit DesignAnalytics(EventLog& log) : log_(log) {}

    void Initialize(const std::string& gameKey, const std::string& secretKey);
    bool isInitialized() const { return isInitialized_; }
    // False when the event was not sent.
    bool NewDesignEvent(const std::string& eventId);
    bool NewDesignEvent(const std::string& eventId, float value);
    bool NewProgressionEvent(TypeProgressionStatus status, const std::string& stageId);
    // The service's own subscription to the ad-mediation impressions.
    void SetImpressionSubscription(bool isOn) { isImpressionSubscribed_ = isOn; }
    bool isImpressionSubscribed() const { return isImpressionSubscribed_; }
    void OnAdImpression(const AdImpression& data);

    static const char* StatusName(TypeProgressionStatus status);
    static constexpr const char* kServiceName = "design";

private:
    EventLog& log_;
    bool isInitialized_ = false;
    bool isImpressionSubscribed_ = false;
};

}  // namespace lf

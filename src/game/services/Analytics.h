#pragma once
#include <string>
#include <vector>

#include "game/services/AnalyticsEvent.h"

namespace lf {

// The game's way to its analytics: design and progression events to the
// design-event service, app events to the app-event service of the current
// scene (ServiceRegistry). App events are dropped until the remote
// configuration is ready (Config::isConfigReady), all but the ad-impression
// event, which is never held back; design and progression events always go.
// What a service took is also kept here, in order, for run reports and tests.
class Analytics {
public:
    static void DesignEvent(const std::string& eventId);
    static void DesignEvent(const std::string& eventId, float value);
    static void ProgressionEvent(TypeProgressionStatus status, const std::string& stageId);
    static void AppEvent(const std::string& name);
    static void AppEvent(const std::string& name, const std::string& parameter, AnalyticsEvent::Value value);
    // The app-event service's predefined ad-impression event with its six
    // parameters, in this order.
    static void AdImpressionEvent(const std::string& adPlatform, const std::string& adSource,
                                  const std::string& adUnitName, const std::string& adFormat,
                                  const std::string& currency, double value);

    static const std::vector<AnalyticsEvent>& events() { return Storage(); }
    static void Clear() { Storage().clear(); }

private:
    static void Record(AnalyticsEvent event);
    static bool SendAppEvent(const std::string& name, const std::vector<AnalyticsEvent::Parameter>& parameters);
    static std::vector<AnalyticsEvent>& Storage();
};

}  // namespace lf

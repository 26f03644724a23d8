#pragma once
#include <string>
#include <vector>

#include "game/services/AnalyticsEvent.h"

namespace lf {

// The game's analytics: design, progression and app events. No remote
// service is linked, so every event is kept in a local event log (and
// written to the engine log), in the order it was sent. Whether an app
// event may be sent at all (remote configuration ready) is the caller's
// decision.
class Analytics {
public:
    static void DesignEvent(const std::string& eventId);
    static void DesignEvent(const std::string& eventId, float value);
    static void ProgressionEvent(TypeProgressionStatus status, const std::string& stageId);
    static void AppEvent(const std::string& name);
    static void AppEvent(const std::string& name, const std::string& parameter, AnalyticsEvent::Value value);

    static const std::vector<AnalyticsEvent>& events() { return Storage(); }
    static void Clear() { Storage().clear(); }

private:
    static void Record(AnalyticsEvent event);
    static std::vector<AnalyticsEvent>& Storage();
};

}  // namespace lf

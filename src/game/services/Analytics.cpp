#include "game/services/Analytics.h"

#include <utility>

#include "engine/core/Log.h"

namespace lf {

namespace {
const char* ServiceName(TypeAnalytics service) {
    switch (service) {
        case TypeAnalytics::Design: return "design";
        case TypeAnalytics::Progression: return "progression";
        case TypeAnalytics::App: return "app";
    }
    return "?";
}
}  // namespace

std::vector<AnalyticsEvent>& Analytics::Storage() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

void Analytics::Record(AnalyticsEvent event) {
    Log::Info("analytics {}: {}", ServiceName(event.service), event.name);
    Storage().push_back(std::move(event));
}

void Analytics::DesignEvent(const std::string& eventId) {
    Record({.service = TypeAnalytics::Design, .name = eventId});
}

void Analytics::DesignEvent(const std::string& eventId, float value) {
    Record({.service = TypeAnalytics::Design, .name = eventId, .designValue = value});
}

void Analytics::ProgressionEvent(TypeProgressionStatus status, const std::string& stageId) {
    Record({.service = TypeAnalytics::Progression, .name = stageId, .status = status});
}

void Analytics::AppEvent(const std::string& name) { Record({.service = TypeAnalytics::App, .name = name}); }

void Analytics::AppEvent(const std::string& name, const std::string& parameter, AnalyticsEvent::Value value) {
    Record({.service = TypeAnalytics::App, .name = name, .parameterName = parameter,
            .parameterValue = std::move(value)});
}

}  // namespace lf

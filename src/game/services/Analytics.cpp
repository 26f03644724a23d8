/*
 * Passes the game's events to the analytics services of the current scene and keeps a list of them
 * in memory. Design and progression events are sent and then recorded without a condition, while
 * app events go through SendAppEvent and are recorded only if it returns true. Without a current
 * scene nothing is sent, yet the events are still recorded. The list is shared by the whole
 * program and grows until Clear is called.
 */
#include "game/services/Analytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AppAnalytics.h"
#include "engine/services/DesignAnalytics.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/Config.h"

namespace lf {

namespace {

const char* ServiceName(TypeAnalytics service) {
    switch (service) {
        case TypeAnalytics::Design: return "design";
        case TypeAnalytics::Progression: return "progression";
        case TypeAnalytics::App: return "app";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "?";
}

// Null without a current scene, so callers have to test it before they reach for a service.
ServiceRegistry* Registry() { return Scene::HasCurrent() ? &ServiceRegistry::Of(Scene::Current()) : nullptr; }

// At most one of the tests below matches, since a variant holds one type at a time. Integers are
// widened to 64 bits and floats to double; a parameter with no value keeps the empty string set at
// the start.
AppEventParameter ServiceParameter(const AnalyticsEvent::Parameter& p) {
    AppEventParameter out{p.first, std::string()};
    if (const auto* s = std::get_if<std::string>(&p.second)) out.value = *s;
    if (const auto* i = std::get_if<int>(&p.second)) out.value = int64_t{*i};
    if (const auto* f = std::get_if<float>(&p.second)) out.value = double{*f};
    if (const auto* d = std::get_if<double>(&p.second)) out.value = *d;
    return out;
}

}  // namespace

std::vector<AnalyticsEvent>& Analytics::Storage() {
    // A function-local static is built on first use, so an event can be recorded before main
    // without depending on the order in which globals are initialised.
    static std::vector<AnalyticsEvent> events;
    return events;
}

void Analytics::Record(AnalyticsEvent event) {
    // Logged before the push, because the move may leave the event's name empty.
    Log::Info("analytics {}: {}", ServiceName(event.service), event.name);
    Storage().push_back(std::move(event));
}

void Analytics::DesignEvent(const std::string& eventId) {
    if (ServiceRegistry* r = Registry()) r->designAnalytics().NewDesignEvent(eventId);
    Record({.service = TypeAnalytics::Design, .name = eventId});
}

void Analytics::DesignEvent(const std::string& eventId, float value) {
    if (ServiceRegistry* r = Registry()) r->designAnalytics().NewDesignEvent(eventId, value);
    // The record's designValue is optional, so an event sent with 0 stays different from one sent
    // without a value.
    Record({.service = TypeAnalytics::Design, .name = eventId, .designValue = value});
}

void Analytics::ProgressionEvent(TypeProgressionStatus status, const std::string& stageId) {
    if (ServiceRegistry* r = Registry()) r->designAnalytics().NewProgressionEvent(status, stageId);
    Record({.service = TypeAnalytics::Progression, .name = stageId, .status = status});
}

// False means that the service did not take the event, and the callers then leave it out of the
// record.
bool Analytics::SendAppEvent(const std::string& name, const std::vector<AnalyticsEvent::Parameter>& parameters) {
    ServiceRegistry* r = Registry();
    if (!r) return true;  // no platform to talk to: kept here only
    std::vector<AppEventParameter> sent;
    for (const auto& p : parameters) sent.push_back(ServiceParameter(p));
    return r->appAnalytics().LogEvent(name, sent);
}

void Analytics::AppEvent(const std::string& name) {
    // An event that comes too early is dropped, not queued: it is neither sent, logged nor
    // recorded.
    if (!Config::IsReady()) return;
    if (!SendAppEvent(name, {})) return;
    Record({.service = TypeAnalytics::App, .name = name});
}

void Analytics::AppEvent(const std::string& name, const std::string& parameter, AnalyticsEvent::Value value) {
    if (!Config::IsReady()) return;
    std::vector<AnalyticsEvent::Parameter> parameters{{parameter, std::move(value)}};
    // Sending only reads the parameters, so they can be moved into the record afterwards; moving
    // them first would send an empty list.
    if (!SendAppEvent(name, parameters)) return;
    Record({.service = TypeAnalytics::App, .name = name, .parameters = std::move(parameters)});
}

void Analytics::AdImpressionEvent(const std::string& adPlatform, const std::string& adSource,
                                  const std::string& adUnitName, const std::string& adFormat,
                                  const std::string& currency, double value) {
    // The amount enters the variant as a double and stays one up to the service, with no rounding
    // through float.
    std::vector<AnalyticsEvent::Parameter> parameters{{AppAnalytics::kParameterAdPlatform, adPlatform},
                                                      {AppAnalytics::kParameterAdSource, adSource},
                                                      {AppAnalytics::kParameterAdUnitName, adUnitName},
                                                      {AppAnalytics::kParameterAdFormat, adFormat},
                                                      {AppAnalytics::kParameterCurrency, currency},
                                                      {AppAnalytics::kParameterValue, value}};
    if (!SendAppEvent(AppAnalytics::kEventAdImpression, parameters)) return;
    Record({.service = TypeAnalytics::App, .name = AppAnalytics::kEventAdImpression, .parameters = std::move(parameters)});
}

}  // namespace lf

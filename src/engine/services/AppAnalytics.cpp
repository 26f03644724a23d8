/*
 * Writes named app events to the shared event log and reports on a simulated dependency check.
 * Configure stores what the check will answer and how long it takes, and the check hands its
 * answer to a worker task. The LogEvent overloads meet in the one that takes a list, where the
 * collection switch is tested. That switch is independent of the check's result.
 */
#include "engine/services/AppAnalytics.h"

#include "engine/core/WorkerTasks.h"
#include "engine/services/EventLog.h"

namespace lf {

namespace {
// Visiting keeps the held type, so an integer 3 is stored as an integer and not as text or a
// fraction.
EventLog::Json ValueJson(const AppEventParameter& p) {
    return std::visit([](const auto& v) { return EventLog::Json(v); }, p.value);
}
}  // namespace

// Apart from whether it is empty, nothing of the id is kept. These fields are not atomic, so this
// must not overlap a dependency check on another thread.
void AppAnalytics::Configure(const std::string& appId, bool isAvailable, float latency) {
    hasAppId_ = !appId.empty();
    isAvailable_ = isAvailable;
    latency_ = latency;
}

void AppAnalytics::CheckAndFixDependenciesAsync(std::function<void(TypeDependencyStatus)> done) {
    // The status is settled at the time of the call, and a later Configure does not change it.
    // Being unavailable outranks a missing app id.
    const TypeDependencyStatus status = !isAvailable_ ? TypeDependencyStatus::UnavailableOther
                                        : !hasAppId_  ? TypeDependencyStatus::UnavailableMissing
                                                      : TypeDependencyStatus::Available;
    tasks_.Start(latency_, [status, done = std::move(done)] {
        if (done) done(status);
    });
}

// The list type is spelled out because bare braces would fit the single-parameter overload as
// well.
bool AppAnalytics::LogEvent(const std::string& name) { return LogEvent(name, std::vector<AppEventParameter>{}); }

bool AppAnalytics::LogEvent(const std::string& name, const AppEventParameter& parameter) {
    return LogEvent(name, std::vector<AppEventParameter>{parameter});
}

bool AppAnalytics::LogEvent(const std::string& name, const std::vector<AppEventParameter>& parameters) {
    if (!isCollectionEnabled_) return false;
    EventLog::Json json = EventLog::Json::object();
    // Parameters become members keyed by name, so of two with the same name the later value stays.
    for (const AppEventParameter& p : parameters) json[p.name] = ValueJson(p);
    log_.Write(kServiceName, name, std::move(json));
    return true;
}

const char* AppAnalytics::DependencyStatusName(TypeDependencyStatus status) {
    switch (status) {
        case TypeDependencyStatus::Available: return "Available";
        case TypeDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case TypeDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case TypeDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached for a value outside the enumeration, such as one made by a cast.
    return "UnavailableOther";
}

}  // namespace lf

/*
 * Gates the design, progression and impression events and passes them to the event log under one
 * service name. Initialize opens the gate; before it, or after a call with an empty key, the
 * senders return false and OnAdImpression returns silently. Impressions need the subscription
 * switched on as well.
 */
#include "engine/services/DesignAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/EventLog.h"

namespace lf {

void DesignAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    isInitialized_ = !gameKey.empty() && !secretKey.empty();
    if (!isInitialized_) Log::Warn("design analytics: no game key or secret key in the settings; events are not sent");
}

bool DesignAnalytics::NewDesignEvent(const std::string& eventId) {
    if (!isInitialized_) return false;
    log_.Write(kServiceName, "design", {{"eventId", eventId}});
    return true;
}

bool DesignAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    if (!isInitialized_) return false;
    log_.Write(kServiceName, "design", {{"eventId", eventId}, {"value", value}});
    return true;
}

bool DesignAnalytics::NewProgressionEvent(TypeProgressionStatus status, const std::string& stageId) {
    if (!isInitialized_) return false;
    log_.Write(kServiceName, "progression", {{"status", StatusName(status)}, {"stageId", stageId}});
    return true;
}

void DesignAnalytics::OnAdImpression(const AdImpression& data) {
    if (!isInitialized_ || !isImpressionSubscribed_) return;
    EventLog::Json parameters{{"adNetwork", data.adNetwork},
                              {"adUnit", data.adUnit},
                              {"placement", data.placement},
                              {"instanceName", data.instanceName}};
    // An impression without a revenue is written with null, so a reader can tell it from one that
    // earned 0; the key is there either way.
    parameters["revenue"] = data.revenue ? EventLog::Json(*data.revenue) : EventLog::Json(nullptr);
    log_.Write(kServiceName, "impression", std::move(parameters));
}

const char* DesignAnalytics::StatusName(TypeProgressionStatus status) {
    switch (status) {
        case TypeProgressionStatus::Undefined: return "Undefined";
        case TypeProgressionStatus::Start: return "Start";
        case TypeProgressionStatus::Complete: return "Complete";
        case TypeProgressionStatus::Fail: return "Fail";
    }
    // Reached by a value outside the enum, such as one cast from 7, so that the function does not
    // run off its end.
    return "Undefined";
}

}  // namespace lf

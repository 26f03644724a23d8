#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lf {

class EventLog;
class WorkerTasks;

enum class TypeDependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };

// One named parameter of an app event.
struct AppEventParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// The app-event analytics service: named events with at most one parameter
// (or the list of its predefined ad-impression event), behind a dependency
// check that completes on a worker thread and a collection switch that
// starts off. Events logged while collection is off are dropped.
class AppAnalytics {
public:
    AppAnalytics(EventLog& log, WorkerTasks& tasks) : log_(log), tasks_(tasks) {}

    // `isAvailable` and `latency` come from the settings; without an app id
    // the check fails as a missing dependency would.
    void Configure(const std::string& appId, bool isAvailable, float latency);
    // Any thread; `done` runs on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(TypeDependencyStatus)> done);
    // Any thread.
    void SetAnalyticsCollectionEnabled(bool isOn) { isCollectionEnabled_ = isOn; }
    bool isCollectionEnabled() const { return isCollectionEnabled_; }

    // False when dropped.
    bool LogEvent(const std::string& name);
    bool LogEvent(const std::string& name, const AppEventParameter& parameter);
    bool LogEvent(const std::string& name, const std::vector<AppEventParameter>& parameters);

    static const char* DependencyStatusName(TypeDependencyStatus status);

    static constexpr const char* kServiceName = "app";
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kParameterAdPlatform = "ad_platform";
    static constexpr const char* kParameterAdSource = "ad_source";
    static constexpr const char* kParameterAdUnitName = "ad_unit_name";
    static constexpr const char* kParameterAdFormat = "ad_format";
    static constexpr const char* kParameterCurrency = "currency";
    static constexpr const char* kParameterValue = "value";

private:
    EventLog& log_;
    WorkerTasks& tasks_;
    bool hasAppId_ = false;
    bool isAvailable_ = true;
    float latency_ = 0.3f;
    std::atomic<bool> isCollectionEnabled_{false};
};

}  // namespace lf

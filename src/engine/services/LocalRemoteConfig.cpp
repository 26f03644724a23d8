/*
 * Serves configuration values from a local document in the steps of a remote service: set
 * defaults, fetch, activate, each run as a delayed task. Values go from the document to fetched_,
 * on activation to active_, and GetValue looks in active_ before defaults_. mutex_ guards these
 * maps and the fetch state; it is released before a callback runs, so a callback may read values.
 * Set the defaults before a fetch runs, since KeepValue checks the document against those present
 * then. The tasks capture `this`, so the object must outlive them.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <chrono>
#include <fmt/format.h>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerTasks.h"
#include "engine/services/LocalFileUrl.h"

namespace lf {

namespace {

int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const char* KindName(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number with a fraction";
    if (value.is_string()) return "a text";
    if (value.is_null()) return "null";
    return value.is_array() ? "a list" : "an object";
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSettings settings, WorkerTasks& tasks, WallClock clock)
    : settings_(std::move(settings)), tasks_(tasks), clock_(clock ? std::move(clock) : WallClock(SystemMilliseconds)) {}

void LocalRemoteConfig::SetDefaultsAsync(std::vector<RemoteConfigDefault> defaults,
                                         std::function<void(TypeTaskStatus)> done) {
    tasks_.Start(settings_.latency, [this, defaults = std::move(defaults), done = std::move(done)] {
        {
            const std::lock_guard lock(mutex_);
            // The new list replaces the old one whole; for a key given twice the later entry wins.
            defaults_.clear();
            for (const RemoteConfigDefault& d : defaults) defaults_[d.key] = d;
        }
        if (done) done(TypeTaskStatus::Completed);
    });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TypeTaskStatus)> done) {
    {
        const std::lock_guard lock(mutex_);
        // Counted before the task is started, so Info shows Pending while the fetch waits out its
        // latency; Fetch takes it off again.
        ++fetchesInFlight_;
        info_.lastFetchStatus = TypeFetchStatus::Pending;
    }
    tasks_.Start(settings_.fetchLatency, [this, cacheExpirationSeconds, done = std::move(done)] {
        const TypeTaskStatus status = Fetch(cacheExpirationSeconds);
        if (done) done(status);
    });
}

// Tries the cache, then the throttle, then offline mode, and only then reads the document. A
// cached answer or a throttled refusal uses up no place in the throttle window, while an offline
// or failed try does.
TypeTaskStatus LocalRemoteConfig::Fetch(double cacheExpirationSeconds) {
    const int64_t now = clock_();
    {
        const std::lock_guard lock(mutex_);
        --fetchesInFlight_;
        // A success at 1,000,000 with an expiration of 3600 s counts until 4,599,999. A
        // lastSuccessTime_ of 0 stands for no success yet.
        const bool isCached = lastSuccessTime_ > 0 && now - lastSuccessTime_ < cacheExpirationSeconds * 1000.0;
        if (isCached) {
            info_.lastFetchStatus = TypeFetchStatus::Success;
            info_.lastFetchFailureReason = TypeFetchFailureReason::None;
            return TypeTaskStatus::Completed;
        }
        if (IsThrottled(now)) {
            return FailFetch(TypeFetchFailureReason::Throttled,
                             recentFetches_.front() + static_cast<int64_t>(settings_.throttleWindow * 1000.0));
        }
        recentFetches_.push_back(now);
        if (settings_.isOffline) return FailFetch(TypeFetchFailureReason::Error);
    }
    Values values;
    // Read without the lock: KeepValue takes mutex_ itself for each key, and Info and GetValue
    // need not wait for the file.
    const bool isRead = ReadDocument(values);
    const std::lock_guard lock(mutex_);
    if (!isRead) return FailFetch(TypeFetchFailureReason::Error);
    fetched_ = std::move(values);
    hasUnactivated_ = true;
    lastSuccessTime_ = now;
    info_.fetchTime = now;
    info_.lastFetchFailureReason = TypeFetchFailureReason::None;
    // With another fetch still waiting, the status is left for that one to settle.
    if (fetchesInFlight_ == 0) info_.lastFetchStatus = TypeFetchStatus::Success;
    return TypeTaskStatus::Completed;
}

// Call with mutex_ held. Fetches that have left the window are dropped before counting. With a
// limit of 2, a 60 s window and fetches at 0 and 10,000, a try at 30,000 is refused with an end
// time of 60,000; at 60,000 the first one has aged out and a try goes through.
bool LocalRemoteConfig::IsThrottled(int64_t now) {
    const auto window = static_cast<int64_t>(settings_.throttleWindow * 1000.0);
    while (!recentFetches_.empty() && now - recentFetches_.front() >= window) recentFetches_.pop_front();
    return static_cast<int>(recentFetches_.size()) >= settings_.throttleFetches;
}

// Call with mutex_ held. fetched_ and hasUnactivated_ are left alone, so values from an earlier
// fetch can still be activated after a failure.
TypeTaskStatus LocalRemoteConfig::FailFetch(TypeFetchFailureReason reason, int64_t throttledEnd) {
    if (fetchesInFlight_ == 0) info_.lastFetchStatus = TypeFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    if (reason == TypeFetchFailureReason::Throttled) info_.throttledEndTime = throttledEnd;
    return TypeTaskStatus::Faulted;
}

bool LocalRemoteConfig::ReadDocument(Values& values) const {
    const LocalFileUrl::Result where = LocalFileUrl::Resolve(settings_.document, Assets::ContentRoot());
    if (!where.file) {
        Log::Error("remote config: document \"{}\" refused: {}", settings_.document, where.error);
        return false;
    }
    nlohmann::ordered_json document;
    try {
        document = JsonInput::ReadContent(*where.file, settings_.document);
    } catch (const ContentError& e) {
        Log::Error("remote config: {}", e.what());
        return false;
    }
    if (!document.is_object()) {
        Log::Error("remote config: {}: expected a JSON object of keys and values", settings_.document);
        return false;
    }
    for (const auto& item : document.items()) KeepValue(settings_.document, item.key(), item.value(), values);
    return true;
}

void LocalRemoteConfig::KeepValue(const std::string& shownName, const std::string& key,
                                  const nlohmann::ordered_json& value, Values& values) const {
    std::optional<RemoteConfigDefault> known;
    {
        const std::lock_guard lock(mutex_);
        if (auto it = defaults_.find(key); it != defaults_.end()) known = it->second;
    }
    // A refused value is left out of `values`, so after activation GetValue falls back to the
    // default. Keys without a default, and those whose default is neither bool nor int64_t, are
    // kept whatever their kind.
    if (known && std::holds_alternative<bool>(known->value) && !value.is_boolean()) {
        Log::Warn("remote config: {}: {}: expected true or false, got {}; the default stays", shownName, key,
                  KindName(value));
        return;
    }
    if (known && std::holds_alternative<int64_t>(known->value)) {
        if (!value.is_number_integer()) {
            Log::Warn("remote config: {}: {}: expected a whole number, got {}; the default stays", shownName, key,
                      KindName(value));
            return;
        }
        const bool isBelow = !value.is_number_unsigned() && value.get<int64_t>() < known->min;
        const bool isAbove = value.is_number_unsigned()
                                 ? value.get<uint64_t>() > static_cast<uint64_t>(known->max)
                                 : value.get<int64_t>() > known->max;
        if (isBelow || isAbove) {
            Log::Warn("remote config: {}: {}: {} is out of range ({} to {}); the default stays", shownName, key,
                      value.dump(), known->min, known->max);
            return;
        }
    }
    values[key] = value;
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
    tasks_.Start(settings_.latency, [this, done = std::move(done)] {
        bool activated = false;
        {
            const std::lock_guard lock(mutex_);
            // `activated` stays false when no fetch has brought values since the last activation.
            // The whole map is replaced, so a key gone from the document falls back to its
            // default.
            if (hasUnactivated_) {
                active_ = fetched_;
                hasUnactivated_ = false;
                activated = true;
            }
        }
        if (done) done(activated);
    });
}

RemoteConfigInfo LocalRemoteConfig::Info() const {
    const std::lock_guard lock(mutex_);
    return info_;
}

// A key in neither map gives a default-constructed RemoteConfigValue.
RemoteConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, TypeValueSource::Remote};
    auto it = defaults_.find(key);
    if (it == defaults_.end()) return {};
    return std::visit([](auto v) { return RemoteConfigValue(nlohmann::ordered_json(v), TypeValueSource::Default); },
                      it->second.value);
}

}  // namespace lf

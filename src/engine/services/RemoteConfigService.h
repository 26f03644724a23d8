#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/RemoteConfigValue.h"

namespace lf {

// How an asynchronous operation of a service ended.
enum class TypeTaskStatus { Completed = 0, Faulted = 1, Canceled = 2 };
enum class TypeFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class TypeFetchFailureReason { None = 0, Throttled = 1, Error = 2 };

// What the service knows about its latest fetch. Times are milliseconds
// since the Unix epoch, 0 for never.
struct RemoteConfigInfo {
    TypeFetchStatus lastFetchStatus = TypeFetchStatus::Success;
    TypeFetchFailureReason lastFetchFailureReason = TypeFetchFailureReason::None;
    int64_t fetchTime = 0;
    int64_t throttledEndTime = 0;
};

// A default handed to the service: its key, its value, and for an integer
// the range a fetched value must lie in to replace it.
struct RemoteConfigDefault {
    std::string key;
    std::variant<int64_t, bool> value;
    int64_t min = INT64_MIN;
    int64_t max = INT64_MAX;
};

// A remote-configuration service: defaults, fetch with a cache expiry,
// activation of what was fetched, and typed reads of the active values.
// Every operation may be called from any thread; its completion runs on a
// worker thread of the service, never on the caller's.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void SetDefaultsAsync(std::vector<RemoteConfigDefault> defaults,
                                  std::function<void(TypeTaskStatus)> done) = 0;
    // Values fetched less than `cacheExpirationSeconds` ago are kept
    // without asking again; 0 always asks.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TypeTaskStatus)> done) = 0;
    // Makes the latest fetched values the active ones; `done` is told
    // whether anything new was activated.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // The active value for `key`, else its default, else the static value.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace lf

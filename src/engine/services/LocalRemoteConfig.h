#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/RemoteConfigService.h"
#include "engine/services/RemoteConfigSettings.h"

namespace lf {

class WorkerTasks;

// The remote-configuration service of this build: the "server" is a local
// JSON document (RemoteConfigSettings::document), an object of keys and
// values. It keeps the real kind's manners: every operation answers later
// on a worker thread, fetches fail when offline, when the document cannot
// be read, and when they come too often (throttled), and fetched values
// only count once activated. A fetched value of the wrong kind for its
// default (a text for an integer), or an integer outside the default's
// range, is left out, so its default stays; the document and the field are
// logged.
class LocalRemoteConfig : public RemoteConfigService {
public:
    using WallClock = std::function<int64_t()>;  // milliseconds since the Unix epoch

    LocalRemoteConfig(RemoteConfigSettings settings, WorkerTasks& tasks, WallClock clock = {});

    void SetDefaultsAsync(std::vector<RemoteConfigDefault> defaults, std::function<void(TypeTaskStatus)> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TypeTaskStatus)> done) override;
    void ActivateAsync(std::function<void(bool activated)> done) override;
    RemoteConfigInfo Info() const override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    const RemoteConfigSettings& settings() const { return settings_; }

private:
    using Values = std::map<std::string, nlohmann::ordered_json>;
    TypeTaskStatus Fetch(double cacheExpirationSeconds);
    bool IsThrottled(int64_t now);
    TypeTaskStatus FailFetch(TypeFetchFailureReason reason, int64_t throttledEnd = 0);
    // Reads the document; false, with the fault logged, when it cannot be used.
    bool ReadDocument(Values& values) const;
    void KeepValue(const std::string& shownName, const std::string& key, const nlohmann::ordered_json& value,
                   Values& values) const;

    RemoteConfigSettings settings_;
    WorkerTasks& tasks_;
    WallClock clock_;
    mutable std::mutex mutex_;
    std::map<std::string, RemoteConfigDefault> defaults_;
    Values active_;
    Values fetched_;
    bool hasUnactivated_ = false;
    RemoteConfigInfo info_;
    int64_t lastSuccessTime_ = 0;
    std::deque<int64_t> recentFetches_;
    int fetchesInFlight_ = 0;
};

}  // namespace lf

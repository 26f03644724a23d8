/*
 * Serves the advert-pacing values by key, from built-in defaults at first and later from the
 * remote-config service. Awake stores the main-thread queue and the service; InitializeConfig then
 * starts a chain of asynchronous steps: hand over the defaults, fetch, activate. The service's
 * callbacks only post to the queue, and the work on the component is done from there. Without a
 * service the chain does not begin, and the getters go on answering from the defaults.
 */
#include "game/services/Config.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/services/EventLog.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAds.h"

namespace lf {

namespace {

// Levels and seconds are never negative. The largest 64-bit integer is what
// the JSON reader makes of a longer literal, so it counts as out of range.
constexpr int64_t kLowestRemoteInt = 0;
constexpr int64_t kHighestRemoteInt = std::numeric_limits<int64_t>::max() - 1;

// Null means that the key is absent or that its value has another type, so asking for a flag as an
// int finds nothing. The pointer leads into `values`, which has to outlive it; the getters
// therefore keep their defaults in a local.
template <class T>
const T* FindValue(const Config::Parameters& values, const std::string& key) {
    for (const auto& [name, value] : values) {
        if (name == key) return std::get_if<T>(&value);
    }
    return nullptr;
}

std::vector<RemoteConfigDefault> ServiceDefaults(const Config::Parameters& parameters) {
    std::vector<RemoteConfigDefault> defaults;
    for (const auto& [key, value] : parameters) {
        if (const int* i = std::get_if<int>(&value)) {
            // Integers go over widened to 64 bits with their accepted range attached; flags need
            // no range.
            defaults.push_back({key, int64_t{*i}, kLowestRemoteInt, kHighestRemoteInt});
        } else {
            defaults.push_back({key, std::get<bool>(value)});
        }
    }
    return defaults;
}

std::string FetchOutcome(TypeTaskStatus status) {
    switch (status) {
        case TypeTaskStatus::Canceled: return "Fetch canceled.";
        case TypeTaskStatus::Faulted: return "Fetch encountered an error.";
        case TypeTaskStatus::Completed: return "Fetch completed successfully!";
    }
    return "Fetch encountered an error.";
}

}  // namespace

void Config::Awake() {
    ins = this;
    Scene& scene = Scene::Current();
    queue_ = scene.mainThreadQueue();
    service_ = ServiceRegistry::Of(scene).remoteConfig();
}

// Built from the fields at each call, so it follows their current names and defaults. The type
// held in an entry matters: ServiceDefaults and UpdateData choose their branch by it.
Config::Parameters Config::GetDefauldAdsParameter() const {
    Parameters values;
    for (const ConfigParameterInt* p : {&adsConfig.intGraceLevel, &adsConfig.intGraceTime,
                                        &adsConfig.cooldownBetweenINTs, &adsConfig.cooldownAfterRVs}) {
        values.emplace_back(p->name, p->defaultValue);
    }
    for (const ConfigParameterBool* p : {&adsConfig.isIntInStage, &adsConfig.isShowIntIfFail}) {
        values.emplace_back(p->name, p->defaultValue);
    }
    return values;
}

void Config::InitializeConfig() {
    if (!service_) return;
    const Parameters defaults = GetDefauldAdsParameter();
    // The callback holds the queue by copy and the component by Ref. It touches the component only
    // inside the posted job, which tests `self` first because the component may be gone by then.
    service_->SetDefaultsAsync(ServiceDefaults(defaults), [queue = queue_, self = Ref<Config>(this)](TypeTaskStatus) {
        queue->Post([self] {
            if (Config* config = self.get()) config->OnDefaultsTaken();
        });
    });
}

void Config::OnDefaultsTaken() {
    Log::Info("RemoteConfig configured and ready!");
    // From here on the getters ask the service, so the flag goes up before the interstitial timer
    // is updated.
    isConfigReady = true;
    FetchDataAsync();
    InterstitialAds* ads = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    if (ads) ads->UpdateTimerCurremtTime();
}

void Config::FetchDataAsync() {
    if (!service_) return;
    Log::Info("Fetching data...");
    service_->FetchAsync(0, [queue = queue_, self = Ref<Config>(this)](TypeTaskStatus status) {
        queue->Post([self, status] {
            if (Config* config = self.get()) config->OnFetchEnded(status);
        });
    });
}

void Config::OnFetchEnded(TypeTaskStatus status) {
    Log::Info("{}", FetchOutcome(status));
    // The task's status is only logged; the branch taken depends on the service's own record of
    // its last fetch.
    const RemoteConfigInfo info = service_->Info();
    switch (info.lastFetchStatus) {
        case TypeFetchStatus::Success:
            // These callbacks only log, so they capture the fetch time by value and need no
            // reference to the component.
            service_->ActivateAsync([queue = queue_, fetchTime = info.fetchTime](bool) {
                queue->Post([fetchTime] {
                    Log::Info("Remote data loaded and ready (last fetch time {}).", EventLog::FormatTime(fetchTime));
                });
            });
            break;
        case TypeFetchStatus::Failure:
            if (info.lastFetchFailureReason == TypeFetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until {}", EventLog::FormatTime(info.throttledEndTime));
            } else {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case TypeFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
    UpdateData();
}

// The getters' results are not used: each call logs its key and value, and that is the whole
// effect.
void Config::UpdateData() const {
    Log::Info("Current Data:");
    for (const auto& [key, value] : GetDefauldAdsParameter()) {
        if (std::holds_alternative<int>(value)) {
            GetRemoteConfigInt(key);
        } else {
            GetRemoteConfigBool(key);
        }
    }
}

// Until the service is in use, an unknown or non-integer key gives a warning and 0; afterwards the
// key goes straight to the service. Keeping the low 32 bits turns a service value of 4294967301,
// which is 4294967296 + 5, into 5.
int Config::GetRemoteConfigInt(const std::string& key) const {
    int value = 0;
    if (isConfigReady && service_) {
        // The service holds 64 bits; the game keeps the low 32.
        value = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(service_->GetValue(key).LongValue())));
    } else {
        const Parameters defaults = GetDefauldAdsParameter();
        const int* found = FindValue<int>(defaults, key);
        if (!found) {
            Log::Warn("Config: no integer parameter '{}'", key);
            return 0;
        }
        value = *found;
    }
    Log::Info("{} - {}", key, value);
    return value;
}

// Chooses its source as the integer getter does; a key without a flag default gives a warning and
// false while the defaults are in use.
bool Config::GetRemoteConfigBool(const std::string& key) const {
    bool value = false;
    if (isConfigReady && service_) {
        value = service_->GetValue(key).BooleanValue();
    } else {
        const Parameters defaults = GetDefauldAdsParameter();
        const bool* found = FindValue<bool>(defaults, key);
        if (!found) {
            Log::Warn("Config: no flag parameter '{}'", key);
            return false;
        }
        value = *found;
    }
    Log::Info("{} - {}", key, value ? "True" : "False");
    return value;
}

}  // namespace lf

#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SingleInstance.h"
#include "game/services/AdsConfig.h"

namespace lf {

class MainThreadQueue;
class RemoteConfigService;
enum class TypeTaskStatus;

// The six ad-pacing values, from the remote-configuration service once it
// has taken the scene's defaults (`isConfigReady`), from those defaults
// before. Readiness also lets app events through (see Analytics).
// InitializeConfig may be called from a worker thread (the analytics
// dependency check's answer); every later step comes back to the main
// thread through the scene's MainThreadQueue, so `isConfigReady` and the
// values are only touched there.
class Config : public Component, public SingleInstance<Config> {
public:
    LF_COMPONENT(Config)

    using Value = std::variant<int, bool>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    bool isConfigReady = false;
    AdsConfig adsConfig;

    Config() { SkipFrameHooks(); }
    void Awake() override;

    // Hands the defaults to the service and, once it has them, fetches.
    // Any thread; called once, by the analytics start-up.
    void InitializeConfig();
    // The six defaults by key: the four integers, then isIntInStage and
    // isShowIntIfFail. A new list each call.
    Parameters GetDefauldAdsParameter() const;
    // Asks the service for fresh values, ignoring any cache.
    void FetchDataAsync();
    // The value for `key` (the name of one of the six): the service's once
    // ready, its low 32 bits for an integer; the scene default before.
    // Each read logs the key and the value.
    int GetRemoteConfigInt(const std::string& key) const;
    bool GetRemoteConfigBool(const std::string& key) const;
    // Logs all six values.
    void UpdateData() const;

    // Through the single instance: ready, and the value of one parameter
    // (its default while there is no instance).
    static bool IsReady() { return ins && ins->isConfigReady; }

    void VisitFields(FieldVisitor& v) override {
        v("isConfigReady", isConfigReady);
        v("adsConfig", adsConfig);
    }

private:
    void OnDefaultsTaken();
    void OnFetchEnded(TypeTaskStatus status);

    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<RemoteConfigService> service_;
};

}  // namespace lf

#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SingleInstance.h"
#include "game/services/AdsConfig.h"

namespace lf {

// The ad-pacing values. No remote-configuration service is linked yet, so
// the configuration never becomes ready: every value is the scene's
// default and app events stay held back.
class Config : public Component, public SingleInstance<Config> {
public:
    LF_COMPONENT(Config)

    using Value = std::variant<int, bool>;

    bool isConfigReady = false;
    AdsConfig adsConfig;

    void Awake() override { ins = this; }

    using Parameters = std::vector<std::pair<std::string, Value>>;

    // The six defaults by key, in the order the service is given them.
    Parameters GetDefauldAdsParameter() const;
    // The value for `key`; 0 or false, with a warning, for a key that is
    // none of the six.
    int GetRemoteConfigInt(const std::string& key) const;
    bool GetRemoteConfigBool(const std::string& key) const;

    void VisitFields(FieldVisitor& v) override {
        v("isConfigReady", isConfigReady);
        v("adsConfig", adsConfig);
    }
};

}  // namespace lf

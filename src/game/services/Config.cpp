#include "game/services/Config.h"

#include "engine/core/Log.h"

namespace lf {

namespace {
template <class T>
const T* FindValue(const Config::Parameters& values, const std::string& key) {
    for (const auto& [name, value] : values) {
        if (name == key) return std::get_if<T>(&value);
    }
    return nullptr;
}
}  // namespace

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

int Config::GetRemoteConfigInt(const std::string& key) const {
    const Parameters values = GetDefauldAdsParameter();
    const int* value = FindValue<int>(values, key);
    if (!value) {
        Log::Warn("Config: no integer parameter '{}'", key);
        return 0;
    }
    Log::Info("{} - {}", key, *value);
    return *value;
}

bool Config::GetRemoteConfigBool(const std::string& key) const {
    const Parameters values = GetDefauldAdsParameter();
    const bool* value = FindValue<bool>(values, key);
    if (!value) {
        Log::Warn("Config: no flag parameter '{}'", key);
        return false;
    }
    Log::Info("{} - {}", key, *value ? "True" : "False");
    return *value;
}

}  // namespace lf

#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "game/services/ConfigParameterBool.h"
#include "game/services/ConfigParameterInt.h"

namespace lf {

// The six values that pace the adverts.
class AdsConfig {
public:
    ConfigParameterInt intGraceLevel;        // first level that starts the interstitial countdown
    ConfigParameterInt intGraceTime;         // seconds of the first countdown
    ConfigParameterInt cooldownBetweenINTs;  // countdown after an interstitial
    ConfigParameterInt cooldownAfterRVs;     // countdown after a rewarded video
    ConfigParameterBool isShowIntIfFail;     // try-again may show an interstitial
    ConfigParameterBool isIntInStage;        // entering a section may show one

    void VisitFields(FieldVisitor& v) {
        v("intGraceLevel", intGraceLevel);
        v("intGraceTime", intGraceTime);
        v("cooldownBetweenINTs", cooldownBetweenINTs);
        v("cooldownAfterRVs", cooldownAfterRVs);
        v("isShowIntIfFail", isShowIntIfFail);
        v("isIntInStage", isIntInStage);
        RejectBadKeys(v);
    }

private:
    // Every value is read by its key: a missing key cannot be fetched, and
    // two values under one key would read each other's.
    void RejectBadKeys(FieldVisitor& v) const {
        const std::array<std::pair<const char*, const std::string*>, 6> keys{{
            {"intGraceLevel", &intGraceLevel.name},
            {"intGraceTime", &intGraceTime.name},
            {"cooldownBetweenINTs", &cooldownBetweenINTs.name},
            {"cooldownAfterRVs", &cooldownAfterRVs.name},
            {"isShowIntIfFail", &isShowIntIfFail.name},
            {"isIntInStage", &isIntInStage.name},
        }};
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string field = std::string(keys[i].first) + "/name";
            if (keys[i].second->empty()) v.Reject(field, "expected the value's remote key");
            for (size_t j = 0; j < i; ++j) {
                if (*keys[j].second == *keys[i].second) v.Reject(field, "\"" + *keys[i].second + "\" is already the key of " + keys[j].first);
            }
        }
    }
};

}  // namespace lf

#pragma once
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
    }
};

}  // namespace lf

#pragma once
#include <memory>

#include "FlowSceneFixture.h"
#include "ScriptedAdMediation.h"
#include "engine/ads/AdMediation.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/Config.h"
#include "game/services/InterstitialAds.h"
#include "game/services/MediationSettings.h"
#include "game/services/RewardedVideoAds.h"

namespace lf::test {

// The game flow's scene with advertising started on a mediation service the
// test scripts. The countdown ticks once a second of game time; the grace
// level is 3 with 60 seconds of grace, 45 seconds between interstitials and
// 30 after a rewarded video.
class AdsFixture : public FlowSceneFixture {
protected:
    void SetUp() override {
        FlowSceneFixture::SetUp();
        AdMediation::SetService(&service);
    }
    void TearDown() override {
        FlowSceneFixture::TearDown();
        AdMediation::SetService(nullptr);
    }

    // Builds the scene on a save at `level` and runs its first frame, which
    // builds the level and starts advertising.
    void StartAt(int level) {
        Build();
        store->Load();
        store->save.level = level;
        store->save.levelId = level;
        config->adsConfig.cooldownBetweenINTs = {"cooldown_between_ints", 45};
        config->adsConfig.cooldownAfterRVs = {"cooldown_after_rvs", 30};
        ads().mediationSettings = Asset<MediationSettings>(std::make_shared<MediationSettings>(MediationSettings{"test-key"}), "test/ads.json");
        interstitial().timeStepLoadAds = 1;
        Frames(1);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    AdsManager& ads() const { return *AdsManager::ins; }
    InterstitialAds& interstitial() const { return *AdsManager::ins->interstitialAds; }
    RewardedVideoAds& video() const { return *AdsManager::ins->rewardedVideo; }
    AdMediationHooks& hooks() { return service.hooks; }

    ScriptedAdMediation service;
};

}  // namespace lf::test

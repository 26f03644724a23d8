/*
 * Plays through the adverts in a scripted session and saves a picture of each. The steps depend on
 * each other: the banner and a loaded video come first, the video is then opened and closed, and
 * only after that is an interstitial forced. A wait that runs out, or a missing object, ends the
 * run with ShotSession::Fail.
 */
#include "tools/adshots/AdShots.h"

#include <iostream>

#include "engine/ads/AdMediation.h"
#include "engine/ads/LocalAdNetwork.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAds.h"

namespace lf {

namespace {

// The cast gives null when the running service is of another type, which Run reports as a failure.
LocalAdNetwork* Network() { return dynamic_cast<LocalAdNetwork*>(&AdMediation::Service()); }

}  // namespace

int AdShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(2);
    LocalAdNetwork* network = Network();
    if (!network) return ShotSession::Fail("no local ad network in the scene");
    // Both are awaited together, for at most 60 * 30 = 1800 steps: the banner for the first
    // picture, the video because the money button is about to ask for it.
    if (!run.StepUntil([&] { return network->isBannerShown() && network->IsRewardedVideoAvailable(); }, 60 * 30)) {
        return ShotSession::Fail("no banner or video came");
    }
    run.Step(20, options.bannerFile);

    // The money button offers a thousand for a video.
    if (!run.TapUi("/Hud/Money/Counter/Add1000")) return ShotSession::Fail("no money button");
    if (!run.StepUntil([&] { return network->onScreen() == TypeAdOnScreen::RewardedVideo; }, 60)) {
        return ShotSession::Fail("no video");
    }
    run.Step(60 * 7, options.videoFile);
    run.StepUntil([&] { return network->isVideoEnded(); }, 60 * 20);
    run.Step(30);
    run.TapUi("/Ads/RewardedVideo/Card/Close");
    run.Step(60);

    // The countdown is let run out at once, as if the grace time had passed.
    InterstitialAds* interstitial = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    // Null either when there is no AdsManager or when it holds no interstitials; both end here
    // before the pointer is used.
    if (!interstitial) return ShotSession::Fail("no interstitial pacing");
    interstitial->SetTimer(1);
    if (!run.StepUntil([&] { return interstitial->isReadyShowAds(); }, 60 * 30)) {
        return ShotSession::Fail("no interstitial loaded");
    }
    interstitial->ShowAds("inStage", -1);
    run.Step(60 * 2 + 20, options.interstitialFile);
    std::cout << "screenshots: " << options.bannerFile << ", " << options.videoFile << ", " << options.interstitialFile
              << "\n";
    return 0;
}

}  // namespace lf

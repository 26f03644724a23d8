#include "tools/adshots/AdShots.h"

#include <functional>
#include <iostream>

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/TargetResolver.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/ui/UiEventSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialAds.h"

namespace lf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdShotRun {
public:
    explicit AdShotRun(const AdShots::Options& options) : session_(SessionOptions(options)) {
        Random::InitState(7);
        session_.Attach(scene_);
        GameScene::Build(scene_);
        AppOptions start;
        start.level = options.level;
        StartOverride::Apply(start);
    }

    void Step(int frames, const std::string& shot = "") {
        for (int i = 0; i < frames; ++i) {
            session_.PumpEvents();
            session_.BeginFrame();
            loop_.Frame(kFrame);
            if (!shot.empty() && i == frames - 1) session_.WriteScreenshot(shot);
            session_.EndFrame();
        }
    }
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step(1);
        return done();
    }
    // A finger's tap on the middle of a UI object.
    bool Tap(const std::string& path) {
        const std::optional<Vec2> at = TargetResolver::UiCentre(scene_, path);
        if (!at) return false;
        UiEventSystem& ui = UiEventSystem::Of(scene_);
        ui.PointerDown(0, *at);
        Step(2);
        ui.PointerUp(0, *at);
        Step(1);
        return true;
    }
    LocalAdNetwork* network() const { return dynamic_cast<LocalAdNetwork*>(&AdMediation::Service()); }

private:
    static WindowedSession::Options SessionOptions(const AdShots::Options& options) {
        WindowedSession::Options s;
        s.window.width = options.width;
        s.window.height = options.height;
        s.window.isVsync = false;
        s.window.isResizable = false;
        s.window.isOffscreenFallback = true;
        s.isSound = false;
        s.isHaptics = false;
        s.isPauseWhenUnfocused = false;
        return s;
    }

    WindowedSession session_;
    Scene scene_;
    MainLoop loop_{scene_};
};

int Fail(const char* what) {
    std::cerr << what << "\n";
    return 1;
}

}  // namespace

int AdShots::Run(const Options& options) {
    if (!options.dataDir.empty()) AppInfo::SetPersistentDataPath(options.dataDir);
    AdShotRun run(options);
    run.Step(2);
    LocalAdNetwork* network = run.network();
    if (!network) return Fail("no local ad network in the scene");
    if (!run.StepUntil([&] { return network->isBannerShown() && network->IsRewardedVideoAvailable(); }, 60 * 30)) {
        return Fail("no banner or video came");
    }
    run.Step(20, options.bannerFile);

    // The money button offers a thousand for a video.
    if (!run.Tap("/Hud/Money/Counter/Add1000")) return Fail("no money button");
    if (!run.StepUntil([&] { return network->onScreen() == TypeAdOnScreen::RewardedVideo; }, 60)) return Fail("no video");
    run.Step(60 * 7, options.videoFile);
    run.StepUntil([&] { return network->isVideoEnded(); }, 60 * 20);
    run.Step(30);
    run.Tap("/Ads/RewardedVideo/Card/Close");
    run.Step(60);

    // The countdown is let run out at once, as if the grace time had passed.
    InterstitialAds* interstitial = AdsManager::ins ? AdsManager::ins->interstitialAds.get() : nullptr;
    if (!interstitial) return Fail("no interstitial pacing");
    interstitial->SetTimer(1);
    if (!run.StepUntil([&] { return interstitial->isReadyShowAds(); }, 60 * 30)) return Fail("no interstitial loaded");
    interstitial->ShowAds("inStage", -1);
    run.Step(60 * 2 + 20, options.interstitialFile);
    std::cout << "screenshots: " << options.bannerFile << ", " << options.videoFile << ", " << options.interstitialFile
              << "\n";
    return 0;
}

}  // namespace lf

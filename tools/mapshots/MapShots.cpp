#include "tools/mapshots/MapShots.h"

#include <functional>
#include <iostream>

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "engine/anim/Animator.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"

namespace lf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBonusLevel = 5;

class MapShotRun {
public:
    explicit MapShotRun(const MapShots::Options& options) : session_(SessionOptions(options)) {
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

private:
    static WindowedSession::Options SessionOptions(const MapShots::Options& options) {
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

Map* WorldMap() {
    GameLogic* logic = GameLogic::ins.get();
    return logic && logic->progressionManager ? logic->progressionManager->map.get() : nullptr;
}

}  // namespace

int MapShots::Run(const Options& options) {
    if (!options.dataDir.empty()) AppInfo::SetPersistentDataPath(options.dataDir);
    MapShotRun run(options);
    run.Step(60, options.barFile);
    Map* map = WorldMap();
    if (!map) return Fail("no world map in the scene");

    map->Active(0, true);
    if (!run.StepUntil([&] { return map->buttonNextGo && map->buttonNextGo->activeSelf(); }, 60 * 10)) {
        return Fail("the map never offered its Next button");
    }
    run.Step(40, options.mapFile);

    map->Active(0, false);
    run.Step(30);
    if (UiManager::ins) UiManager::ins->SetLevel(kBonusLevel);
    map->Active(0, true);
    const auto isOffered = [&] { return map->exclusivePanelAnim && map->exclusivePanelAnim->GetBool("isActive"); };
    if (!run.StepUntil(isOffered, 60 * 10)) return Fail("the map never offered the bonus level");
    run.Step(40, options.offerFile);
    std::cout << "screenshots: " << options.barFile << ", " << options.mapFile << ", " << options.offerFile << "\n";
    return 0;
}

}  // namespace lf

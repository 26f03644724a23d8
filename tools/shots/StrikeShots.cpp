#include "tools/shots/StrikeShots.h"

#include <functional>
#include <iostream>

#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/GameView.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShotRun {
public:
    explicit ShotRun(const StrikeShots::Options& options) : options_(options), session_(SessionOptions(options)) {
        Random::InitState(7);
        session_.Attach(scene_);
        GameScene::Build(scene_);
        AppOptions start;
        start.weapon = options.weapon;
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
    UiEventSystem& ui() { return UiEventSystem::Of(scene_); }

private:
    static WindowedSession::Options SessionOptions(const StrikeShots::Options& options) {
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

    StrikeShots::Options options_;
    WindowedSession session_;
    Scene scene_;
    MainLoop loop_{scene_};
};

// The zone of `mob` named `name`, or its main zone when no name is given.
AimMarker* ZoneNamed(const MobParameter& mob, const std::string& name) {
    if (name.empty()) return GameView::MainZone(mob);
    for (const auto& zone : mob.aimMarkers) {
        if (zone && zone->gameObject().name == name) return zone.get();
    }
    return nullptr;
}

// Where the nearest live enemy's chosen zone is on the screen (the body a
// little above its middle).
bool EnemyPoint(Vec2& out, const std::string& name) {
    MobParameter* mob = GameView::NearestLiveEnemy();
    AimMarker* zone = mob ? ZoneNamed(*mob, name) : nullptr;
    Camera* camera = GameView::ViewCamera();
    if (!zone || !camera) return false;
    // A named zone is struck at its ring, which sits in the middle of its body.
    const Vec3 at = name.empty() || !zone->whipCircleT ? zone->transform().position() + Vec3(0, 0.2f, 0)
                                                        : zone->whipCircleT->position();
    out = Vec2(camera->WorldToScreenPoint(at));
    return true;
}

}  // namespace

int StrikeShots::Run(const Options& options) {
    if (!options.dataDir.empty()) AppInfo::SetPersistentDataPath(options.dataDir);
    ShotRun run(options);
    run.Step(30);
    const Vec2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    run.ui().PointerDown(0, centre);
    run.Step(2);
    run.ui().PointerUp(0, centre);
    Vec2 at;
    if (!run.StepUntil([&] { return GameView::isPlaying() && GameView::isStrikeReady() && EnemyPoint(at, options.zone); }, 600)) {
        std::cerr << "no enemy to strike\n";
        return 1;
    }
    run.Step(40);
    EnemyPoint(at, options.zone);
    // A tap: the lash is photographed on its way, a few frames before it lands.
    run.ui().PointerDown(0, at);
    run.Step(2);
    run.ui().PointerUp(0, at);
    run.Step(6, options.strikeFile);
    // What the strike left behind: a lift, a burn, a blast.
    if (!options.afterFile.empty()) run.Step(options.afterFrames, options.afterFile);
    run.StepUntil([] { return GameView::isStrikeReady(); }, 300);
    run.Step(20);
    if (!EnemyPoint(at, options.zone)) return 1;
    // A hold: grip, then drag up and to the side, and photograph the pull.
    run.ui().PointerDown(0, at);
    run.StepUntil([] { Weapon* w = GameView::PlayerWeapon(); return w && w->IsDrag(); }, 120);
    for (int i = 1; i <= 24; ++i) {
        run.ui().PointerMove(0, at + options.dragScale * Vec2(-6.0f * static_cast<float>(i), 7.0f * static_cast<float>(i)));
        run.Step(1);
    }
    run.Step(options.dragFrames, options.dragFile);
    run.ui().PointerUp(0, at);
    run.Step(30);
    std::cout << "screenshots: " << options.strikeFile << ", " << options.dragFile << "\n";
    return 0;
}

}  // namespace lf

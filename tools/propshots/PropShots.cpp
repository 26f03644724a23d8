#include "tools/propshots/PropShots.h"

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
#include "game/levels/Section.h"
#include "game/mobs/AimMarker.h"

namespace lf {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PropRun {
public:
    explicit PropRun(const PropShots::Options& options) : session_(SessionOptions(options)) {
        Random::InitState(options.seed);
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
    void Tap(Vec2 at) {
        UiEventSystem::Of(scene_).PointerDown(0, at);
        Step(2);
        UiEventSystem::Of(scene_).PointerUp(0, at);
    }

private:
    static WindowedSession::Options SessionOptions(const PropShots::Options& options) {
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

// The first hit zone of the prop at the current section's place `name`.
AimMarker* PropZone(const std::string& name) {
    Section* section = GameView::CurrentSection();
    Transform* place = section ? section->transform().Find("Props/" + name) : nullptr;
    return place ? place->gameObject().GetComponentInChildren<AimMarker>() : nullptr;
}

bool PropPoint(Vec2& out, const std::string& name) {
    AimMarker* zone = PropZone(name);
    Camera* camera = GameView::ViewCamera();
    if (!zone || !camera) return false;
    out = Vec2(camera->WorldToScreenPoint(GameView::AimPoint(*zone)));
    return true;
}

}  // namespace

int PropShots::Run(const Options& options) {
    if (!options.dataDir.empty()) AppInfo::SetPersistentDataPath(options.dataDir);
    PropRun run(options);
    run.Step(30);
    run.Tap(Vec2(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2));
    Vec2 at;
    if (!run.StepUntil([&] { return GameView::isPlaying() && GameView::isStrikeReady() && PropPoint(at, options.prop); },
                       600)) {
        std::cerr << "no prop " << options.prop << " to strike\n";
        return 1;
    }
    run.Step(40);
    PropPoint(at, options.prop);
    run.Tap(at);
    run.Step(options.afterFrames, options.shotFile);
    std::cout << "screenshot: " << options.shotFile << "\n";
    return 0;
}

}  // namespace lf

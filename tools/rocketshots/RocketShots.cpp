#include "tools/rocketshots/RocketShots.h"

#include <cmath>
#include <optional>
#include <iostream>

#include "app/play/GameView.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/weapons/WhipRocket.h"

namespace lf {

namespace {

constexpr int kSweepFrames = 300;
constexpr float kEase = 0.04f;    // share of the way to the next enemy the finger moves each frame
constexpr float kMaxStep = 6;     // pixels a frame, a steady sweep

WhipRocket* RocketWhip() { return dynamic_cast<WhipRocket*>(GameView::PlayerWeapon()); }

bool NearestEnemyPoint(Vec2& out) {
    MobParameter* mob = GameView::NearestLiveEnemy();
    AimMarker* zone = mob ? GameView::MainZone(*mob) : nullptr;
    Camera* camera = GameView::ViewCamera();
    if (!zone || !camera) return false;
    out = Vec2(camera->WorldToScreenPoint(zone->transform().position() + Vec3(0, 0.2f, 0)));
    return true;
}

// The unmarked live enemy nearest the screen's centre, on the screen and
// within the marking ray's reach: where the sweep heads next.
std::optional<Vec2> NextUnmarked(const WhipRocket& whip) {
    Camera* camera = GameView::ViewCamera();
    if (!camera) return std::nullopt;
    const Vec2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    std::optional<Vec2> best;
    for (MobParameter* mob : GameView::LiveEnemies()) {
        AimMarker* zone = GameView::MainZone(*mob);
        if (!zone || whip.isDublicate(*zone)) continue;
        const Vec3 at = zone->transform().position();
        if (glm::distance(at, camera->transform().position()) > WhipRocket::kMarkDistance) continue;
        const Vec3 screen = camera->WorldToScreenPoint(at);
        if (screen.z <= 0) continue;
        const Vec2 p(screen);
        if (!best || glm::distance(p, centre) < glm::distance(*best, centre)) best = p;
    }
    if (!best) return std::nullopt;
    return *best - centre;
}

}  // namespace

int RocketShots::Run(const Options& options) {
    ShotSession run(options.session);
    run.Step(30);
    const auto isReady = [] {
        return GameView::isPlaying() && GameView::isStrikeReady() && GameView::LiveEnemies().size() >= 2 && RocketWhip();
    };
    if (!run.StepUntil(isReady, 900)) return ShotSession::Fail("no bonus level with enemies to mark");
    run.Step(40);
    Vec2 at;
    if (!NearestEnemyPoint(at)) return 1;
    run.ui().PointerDown(0, at);
    run.StepUntil([] { WhipRocket* w = RocketWhip(); return w && w->isAimTarget && w->IsDrag(); }, 120);
    // The held rocket leads the view: the finger eases toward the next
    // enemy on the screen until the view's centre passes over it.
    Vec2 finger = at;
    for (int i = 1; i <= kSweepFrames; ++i) {
        WhipRocket* w = RocketWhip();
        if (!w || static_cast<int>(w->targets.size()) >= options.marks) break;
        const std::optional<Vec2> toward = NextUnmarked(*w);
        if (!toward) break;
        const Vec2 step = *toward * kEase;
        finger += glm::length(step) > kMaxStep ? glm::normalize(step) * kMaxStep : step;
        finger = glm::clamp(finger, Vec2(2), Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) - 2.0f);
        run.ui().PointerMove(0, finger);
        run.Step(1);
    }
    // The last mark a moment after it is taken, the view still on the enemies.
    run.Step(4, options.markFile);
    run.ui().PointerUp(0, at);
    run.Step(options.volleyFrames, options.volleyFile);
    run.Step(120);
    WhipRocket* w = RocketWhip();
    std::cout << "screenshots: " << options.markFile << ", " << options.volleyFile << " (" << (w ? w->countRocket : 0)
              << " rockets)\n";
    return 0;
}

}  // namespace lf

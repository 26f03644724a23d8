#include "tools/shots/StrikeShots.h"

#include <iostream>

#include "app/play/GameView.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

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
    ShotSession run(options.session);
    Vec2 at;
    if (!run.StartUntilStrike([&] { return EnemyPoint(at, options.zone); })) {
        return ShotSession::Fail("no enemy to strike");
    }
    EnemyPoint(at, options.zone);
    // A tap: the lash is photographed on its way, a few frames before it lands
    // (the chain of the scorpion whip reaches at once and stings a step later).
    run.Tap(at);
    run.Step(options.strikeFrames, options.strikeFile);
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

#include "tools/propshots/PropShots.h"

#include <iostream>

#include "app/play/GameView.h"
#include "engine/render/Camera.h"
#include "game/levels/Section.h"
#include "game/mobs/AimMarker.h"

namespace lf {

namespace {

// The first hit zone of the prop at the current section's place `name`, or
// of what stands at that path of the section (a coin: "Coins/Coin0").
AimMarker* PropZone(const std::string& name) {
    Section* section = GameView::CurrentSection();
    Transform* place = section ? section->transform().Find("Props/" + name) : nullptr;
    if (section && !place) place = section->transform().Find(name);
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
    ShotSession run(options.session);
    Vec2 at;
    if (!run.StartUntilStrike([&] { return PropPoint(at, options.prop); })) {
        std::cerr << "no prop " << options.prop << " to strike\n";
        return 1;
    }
    PropPoint(at, options.prop);
    run.Tap(at);
    run.Shoot(options.afterFrames, options.shotFile);
    return 0;
}

}  // namespace lf

/*
 * Passes pointer events on to the scene it is given, remembering the last position because a lift
 * is sent from there.
 */
#include "app/play/Finger.h"

#include "engine/ui/UiEventSystem.h"

namespace lf {

void Finger::Down(Scene& scene, const Vec2& at) {
    // A second press first lifts the earlier one at its old position, so presses never stack up.
    if (isDown_) Up(scene);
    UiEventSystem::Of(scene).PointerDown(kPointerId, at);
    isDown_ = true;
    position_ = at;
}

void Finger::Move(Scene& scene, const Vec2& to) {
    if (!isDown_ || to == position_) return;
    UiEventSystem::Of(scene).PointerMove(kPointerId, to);
    position_ = to;
}

void Finger::Up(Scene& scene) {
    if (!isDown_) return;
    UiEventSystem::Of(scene).PointerUp(kPointerId, position_);
    isDown_ = false;
}

}  // namespace lf

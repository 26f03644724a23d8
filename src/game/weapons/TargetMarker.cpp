/*
 * Keeps an on-screen mark over a mob. Active stores the zone and shows the mark, and Update then
 * projects the mob's first zone through the playing camera and converts the result to canvas
 * units. Update calls Deactive when no such zone can be found.
 */
#include "game/weapons/TargetMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UiManager.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"

namespace lf {

namespace {

AimMarker* MainZoneOf(const AimMarker& zone) {
    const MobParameter* mob = zone.mobParameter.get();
    return mob && !mob->aimMarkers.empty() ? mob->aimMarkers[0].get() : nullptr;
}

Vec3 ZonePosition(const AimMarker& zone) {
    return zone.objectT ? zone.objectT->position() : zone.transform().position();
}

}  // namespace

Vec2 TargetMarker::CanvasPoint(const Vec3& screenPoint) {
    RectTransform* canvas = UiManager::ins ? UiManager::ins->globalCanvasRt.get() : nullptr;
    if (!canvas) return Vec2(screenPoint);
    const Vec3 scale = canvas->transform().localScale();
    const Vec2 size = canvas->size();
    const float sx = scale.x != 0 ? scale.x : 1.0f;
    const float sy = scale.y != 0 ? scale.y : 1.0f;
    // Scale turns pixels into canvas units, and half the size moves the origin to the centre. On a
    // 1920 by 1080 canvas at scale 0.5, the point (960, 270) becomes (960, 0).
    return {screenPoint.x / sx - size.x * 0.5f, screenPoint.y / sy - size.y * 0.5f};
}

void TargetMarker::Active(AimMarker& aimMarker) {
    target = &aimMarker;
    isActive = true;
    if (targetMarkerGo) targetMarkerGo->SetActive(true);
    // Placing the mark at once keeps it from showing at its previous position until the next
    // Update.
    Update();
}

void TargetMarker::Deactive() {
    if (targetMarkerGo) targetMarkerGo->SetActive(false);
    target = nullptr;
    isActive = false;
}

void TargetMarker::Update() {
    AimMarker* main = target ? MainZoneOf(*target) : nullptr;
    if (!main) {
        if (targetMarkerGo && targetMarkerGo->activeSelf()) Deactive();
        return;
    }
    const Camera* camera = Player::PlayingCamera();
    // Without a camera the mark stays where it was and keeps its target.
    if (!camera) return;
    newPosAim = camera->WorldToScreenPoint(ZonePosition(*main));
    if (targetMarkerRt) targetMarkerRt->SetAnchoredPosition(CanvasPoint(newPosAim));
}

void TargetMarker::VisitFields(FieldVisitor& v) {
    v("targetMarkerGo", targetMarkerGo);
    v("targetMarkerRt", targetMarkerRt);
    v("target", target);
    v("isActive", isActive);
    v("newPosAim", newPosAim);
}

}  // namespace lf

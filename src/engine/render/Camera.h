#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ray.h"

namespace lf {

// A view of the scene from its object's position along its forward.
// Screen points are pixels from the bottom-left corner of the Screen, with a
// third part that is the depth in world units in front of the camera;
// `rect` is the part of the screen the camera draws to, in 0..1 units.
class Camera final : public Component {
public:
    LF_COMPONENT(Camera)

    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isOrthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    Vec4 rect{0, 0, 1, 1};       // x, y, width, height
    float depth = 0;             // cameras draw in increasing depth
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;  // layers drawn

    // The first enabled camera tagged "MainCamera" of the current scene, by
    // the order cameras were enabled; none when there is none.
    static Camera* main();

    Vec4 pixelRect() const;  // x, y, width, height in pixels
    int pixelWidth() const { return static_cast<int>(pixelRect().z); }
    int pixelHeight() const { return static_cast<int>(pixelRect().w); }
    float aspect() const;

    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vec3& screenPoint) const;
    Ray ScreenPointToRay(const Vec2& screenPoint) const { return ScreenPointToRay(Vec3(screenPoint, 0)); }
    // The world point at `screenPoint.z` units in front of the camera; a
    // perspective camera answers its own position for depth 0.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // Pixels and the depth in front of the camera; a point behind a
    // perspective camera comes out mirrored with a negative depth.
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;

    // For drawing: world to a right-handed view space looking down -z, and
    // the matching clip-space projection (z in -1..1).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFov() const;
    Vec2 ScreenToNdc(const Vec3& screenPoint) const;
};

}  // namespace lf

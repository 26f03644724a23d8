/*
 * Converts between screen pixels, world space and clip space for one view, and enters the camera
 * into the scene's RenderWorld while it is enabled. The conversions all go through pixelRect and
 * aspect, and the perspective ones also through TanHalfFov, so picking and drawing agree on the
 * same view. Nothing is cached: each call reads the transform, the fields and the Screen as they
 * stand.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderWorld.h"

namespace lf {

namespace {
constexpr float kMinDepth = 1e-6f;

// Keeps a divisor away from zero without changing its side: -1e-8 becomes -1e-6, and exactly 0
// counts as in front.
float SafeDepth(float z) {
    if (std::abs(z) >= kMinDepth) return z;
    return z < 0 ? -kMinDepth : kMinDepth;
}
}  // namespace

void Camera::VisitFields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    if (!(fieldOfView > 0 && fieldOfView < 180)) v.Reject("fieldOfView", "must lie between 0 and 180 degrees");
    v("nearClipPlane", nearClipPlane);
    if (!(nearClipPlane > 0)) v.Reject("nearClipPlane", "must be above 0");
    v("farClipPlane", farClipPlane);
    if (!(farClipPlane > nearClipPlane)) v.Reject("farClipPlane", "must be beyond the near plane");
    v("isOrthographic", isOrthographic);
    v("orthographicSize", orthographicSize);
    if (!(orthographicSize > 0)) v.Reject("orthographicSize", "must be above 0");
    v("rect", rect);
    if (!(rect.z > 0 && rect.w > 0)) v.Reject("rect", "width and height must be above 0");
    v("depth", depth);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
}

void Camera::OnEnable() { RenderWorld::For(gameObject().scene()).Add(*this); }

void Camera::OnDisable() {
    if (auto* w = gameObject().scene().GetSubsystem<RenderWorld>()) w->Remove(*this);
}

Camera* Camera::main() {
    if (!Scene::HasCurrent()) return nullptr;
    auto* world = Scene::Current().GetSubsystem<RenderWorld>();
    if (!world) return nullptr;
    for (Camera* c : world->cameras()) {
        if (c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

// A rect of (0.5, 0, 0.5, 1) on a 1920x1080 screen gives (960, 0, 960, 1080). Width and height
// never fall below one pixel, so aspect and ScreenToNdc can divide by them even when the screen
// has no size.
Vec4 Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, std::max(rect.z * w, 1.0f), std::max(rect.w * h, 1.0f)};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    return r.z / r.w;
}

// Clamped here as well because code can set the public field without passing VisitFields; at 180
// degrees the tangent would blow up.
float Camera::TanHalfFov() const {
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.9f);
    return std::tan(glm::radians(fov) * 0.5f);
}

Vec2 Camera::ScreenToNdc(const Vec3& p) const {
    const Vec4 r = pixelRect();
    return {(p.x - r.x) / r.z * 2 - 1, (p.y - r.y) / r.w * 2 - 1};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    const Vec2 ndc = ScreenToNdc(screenPoint);
    const float z = screenPoint.z;
    Vec3 local;
    if (isOrthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
    } else {
        const float t = TanHalfFov();
        // The view widens with depth: at 90 degrees t is 1, so the top edge at z 10 lies 10 units
        // above the axis.
        local = {ndc.x * t * aspect() * z, ndc.y * t * z, z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    Vec2 ndc;
    if (isOrthographic) {
        ndc = {local.x / (orthographicSize * aspect()), local.y / orthographicSize};
    } else {
        const float z = SafeDepth(local.z), tanHalf = TanHalfFov();
        ndc = {local.x / (z * tanHalf * aspect()), local.y / (z * tanHalf)};
    }
    const Vec4 r = pixelRect();
    // The depth handed back is the true local.z, not the guarded divisor.
    return {r.x + (ndc.x + 1) * 0.5f * r.z, r.y + (ndc.y + 1) * 0.5f * r.w, local.z};
}

Ray Camera::ScreenPointToRay(const Vec3& screenPoint) const {
    const Vec3 onNear = ScreenToWorldPoint(Vec3(screenPoint.x, screenPoint.y, nearClipPlane));
    if (isOrthographic) return Ray(onNear, transform().forward());
    // The near plane must lie in front of the camera, or this direction has no length.
    return Ray(onNear, onNear - transform().position());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built with unit scale, so scaling the object does not distort the view. The flip of z comes
    // after the inverse because the camera looks along +z in its own space.
    const Mat4 pose = math::Trs(t.position(), t.rotation(), Vec3(1));
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, kMinDepth);
    // Keeps far beyond near, since the projection divides by their difference.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (isOrthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(2 * std::atan(TanHalfFov()), aspect(), nearPlane, farPlane);
}

}  // namespace lf

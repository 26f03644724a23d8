/*
 * Checks the Camera's conversions between screen, world and clip space against each other, the
 * choice of the main camera, and the refusal of impossible lens values in content. Screen points
 * count in pixels from the bottom-left, with z as the depth in front of the camera. The fixture
 * fixes the screen at 1080x1920, since the conversions depend on that static size, and most
 * conversion tests run in both perspective and orthographic mode.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"

namespace lf::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& label) {
    EXPECT_NEAR(a.x, b.x, tolerance) << label;
    EXPECT_NEAR(a.y, b.y, tolerance) << label;
    EXPECT_NEAR(a.z, b.z, tolerance) << label;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::Reset(); }
    Camera& MakeCamera(const Vec3& position, const Vec3& euler) {
        auto& g = scene.CreateObject("camera");
        g.transform().SetPosition(position);
        g.transform().SetEulerAngles(euler);
        return g.AddComponent<Camera>();
    }
    Scene scene;
};

TEST_F(CameraTest, ScreenCentreRayRunsAlongTheCameraForward) {
    Camera& cam = MakeCamera({1, 2, 3}, {20, 35, 0});
    for (bool isOrthographic : {false, true}) {
        cam.isOrthographic = isOrthographic;
        // (540, 960) is the middle of the 1080x1920 screen, the one point whose ray is not tilted
        // in either mode.
        Ray ray = cam.ScreenPointToRay(Vec2(540, 960));
        ExpectNear(ray.direction, cam.transform().forward(), 1e-5f, isOrthographic ? "ortho" : "perspective");
        // Rays begin on the near plane, not at the camera itself.
        const Vec3 expectedOrigin = cam.transform().position() + cam.transform().forward() * cam.nearClipPlane;
        ExpectNear(ray.origin, expectedOrigin, 1e-4f, "origin on the near plane");
    }
}

TEST_F(CameraTest, OffCentreRayLeansTowardsItsSideOfTheScreen) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Ray right = cam.ScreenPointToRay(Vec2(1080, 960));
    // The middle of the top edge. The unturned camera looks along +z, so the angle of y against z
    // is half the vertical view: 30 degrees of 60.
    Ray top = cam.ScreenPointToRay(Vec2(540, 1920));
    EXPECT_GT(right.direction.x, 0);
    EXPECT_GT(top.direction.y, 0);
    // The top edge is half the vertical field of view above the axis.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30, 1e-3);
}

TEST_F(CameraTest, WorldToScreenInvertsScreenToWorld) {
    Camera& cam = MakeCamera({-4, 1.5f, 2}, {10, -50, 5});
    // A viewport smaller than the screen makes both conversions allow for its offset and size;
    // with the full screen a missing offset would go unnoticed.
    cam.rect = {0.1f, 0.2f, 0.5f, 0.6f};
    struct Case {
        Vec3 screen;
    };
    // The third number is the depth. The corners (0, 0) and (1080, 1920) lie outside the viewport,
    // and the conversion must still invert there.
    const Case cases[] = {{{540, 960, 5}}, {{0, 0, 0.3f}}, {{1080, 1920, 100}}, {{200, 1500, 12.5f}}};
    for (bool isOrthographic : {false, true}) {
        cam.isOrthographic = isOrthographic;
        for (const Case& c : cases) {
            const Vec3 world = cam.ScreenToWorldPoint(c.screen);
            // The tolerance grows with depth: 0.002 up to a depth of 1, and 0.2 at a depth of 100.
            ExpectNear(cam.WorldToScreenPoint(world), c.screen, 2e-3f * std::max(1.0f, c.screen.z),
                       (isOrthographic ? "ortho " : "perspective ") + std::to_string(c.screen.x));
        }
    }
}

TEST_F(CameraTest, ScreenToWorldPlacesPointsAtTheirDepthAlongTheRay) {
    Camera& cam = MakeCamera({0, 1, -10}, {0, 0, 0});
    const Vec3 w = cam.ScreenToWorldPoint(Vec3(300, 700, 8));
    Ray ray = cam.ScreenPointToRay(Vec2(300, 700));
    // Depth is measured along the camera's forward axis, so the local z is 8 although the slanted
    // distance to the point is longer.
    EXPECT_NEAR(cam.transform().InverseTransformPoint(w).z, 8, 1e-4);
    const Vec3 along = w - ray.origin;
    // The cross product of two unit vectors is zero when they are parallel, so the point lies on
    // the line of the ray.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(along), ray.direction)), 0, 1e-5);
    // In perspective all lines of sight meet at the camera, so at depth 0 any screen point gives
    // its position.
    ExpectNear(cam.ScreenToWorldPoint(Vec3(300, 700, 0)), cam.transform().position(), 1e-6f, "depth 0");
}

TEST_F(CameraTest, DrawingMatricesProjectWherePointsLandOnScreen) {
    Camera& cam = MakeCamera({2, 3, -6}, {15, 25, 0});
    // With the full viewport, clip space covers exactly the whole screen, as the pixel sums below
    // assume.
    cam.rect = {0, 0, 1, 1};
    const Vec3 points[] = {{0, 0, 0}, {3, 4, 2}, {-1, 2.5f, 10}};
    for (bool isOrthographic : {false, true}) {
        cam.isOrthographic = isOrthographic;
        const Mat4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
        for (const Vec3& p : points) {
            const Vec4 c = clip * Vec4(p, 1);
            // Dividing by w gives coordinates from -1 to 1 across the view. They become pixels by
            // (n + 1) / 2 times the size, so 0 lands at x = 540.
            const Vec2 ndc(c.x / c.w, c.y / c.w);
            const Vec3 s = cam.WorldToScreenPoint(p);
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 0.05f) << p.x;
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, s.y, 0.05f) << p.y;
            EXPECT_GT(c.w, 0) << "points in front are not clipped away";
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // This one was enabled before the others, so it would be picked if the tag were not checked.
    Camera& untagged = MakeCamera({}, {});
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    first.gameObject().tag = "MainCamera";
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &second) << "re-enabled, it comes after";
    (void)untagged;
}

TEST_F(CameraTest, ContentRefusesImpossibleLenses) {
    RegisterRenderTypes();
    struct Case {
        const char* field;
        nlohmann::ordered_json value;
    };
    // Each case sets a single field and leaves the rest at their defaults. Both 0 and 180 are
    // refused, so the field of view must lie strictly between them.
    const Case cases[] = {{"fieldOfView", 0}, {"fieldOfView", 180}, {"nearClipPlane", 0},
                          {"farClipPlane", 0.1}, {"orthographicSize", -1}, {"rect", {0, 0, 0, 1}}};
    for (const Case& c : cases) {
        // The extra pair of braces makes "components" an array holding one object, not an object
        // itself.
        nlohmann::ordered_json node = {{"name", "cam"}, {"components", {{{"type", "Camera"}, {c.field, c.value}}}}};
        try {
            TreeBuilder(scene, "levels/test.json").Build(node, nullptr);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.field << " accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("levels/test.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test

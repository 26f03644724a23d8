/*
 * Runs whole scenes through the main loop and the render system, then checks pixels of the window
 * and the counts in lastStats. The fixture opens a small window and builds a scene with one
 * camera; a test adds objects, calls Draw for one frame and looks at the picture it returns.
 * Statistics belong to the latest frame, so they have to be read before the next Draw. Most tests
 * use unlit colours on a black background, so that a channel near 0 or 1 tells which object covers
 * a pixel. The tests cover culling, haze, levels of detail, shadows, textures, bad meshes,
 * skinning, UI masks and the debug overlay.
 */
#include <gtest/gtest.h>

#include "GlTestWindow.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/LineBatch.h"
#include "engine/render/gl/PhysicsWireframe.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {
namespace {

// Stands in for the UI model's mask: the drawer knows masks by name and flag.
class Mask : public Component {
public:
    LF_COMPONENT(Mask)
    bool showMaskGraphic = true;
    // The drawer finds the flag under this string, so it has to stay the same as the name used
    // there.
    void VisitFields(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
};

// One unlit-looking camera over a 160x120 window; each test adds what it draws.
class GlSceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // The window comes first so that a context is current when the render system is added. A skip
    // in here also keeps the test body from running.
    void SetUp() override {
        Log::SetQuiet(true);
        window = GlTestWindow::Open(kWidth, kHeight, true, whyNot);
        if (!window) GTEST_SKIP() << "no GL display can be made: " << whyNot;
        Screen::SetSize(kWidth, kHeight);
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        render = &scene->AddSubsystem<RenderSystem>(*scene);
        render->SetTargetSize(kWidth, kHeight);
        // Without fog, the colours read back are the ones the materials were given.
        render->environment().fog = TypeFog::None;
        GameObject& c = scene->CreateObject("Camera");
        c.tag = Camera::kMainCameraTag;
        // The camera keeps its default rotation and looks along +z, so the origin is 5 units ahead
        // and anything below z -5 is behind it.
        c.transform().SetPosition({0, 0, -5});
        camera = &c.AddComponent<Camera>();
        camera->backgroundColor = Vec4(0, 0, 0, 1);
    }
    // GoogleTest calls this after a skipped SetUp too; the pointers are null then and reset does
    // nothing. The loop goes before the scene it was built on.
    void TearDown() override {
        loop.reset();
        scene.reset();  // its GL objects go before the context
        window.reset();
        Screen::Reset();
    }
    // Runs exactly one frame of 1/60 second. Changes to the scene show up in the picture only
    // after another call.
    PixelImage Draw() {
        loop->Frame(1.0f / 60);
        return Screenshot::Capture(kWidth, kHeight);
    }
    // Makes a unit box with a material of its own, so recolouring or texturing one box leaves the
    // others alone. The returned reference belongs to the scene's object.
    MeshRenderer& Box(Vec3 at, Vec4 colour) {
        GameObject& g = scene->CreateObject("Box");
        g.transform().SetPosition(at);
        auto& r = g.AddComponent<MeshRenderer>();
        r.SetMesh(MeshBuilder::Box({1, 1, 1}));
        auto m = std::make_shared<Material>("M", "Unlit/Color");
        m->SetColor(colour);
        r.SetSharedMaterial(m);
        return r;
    }
    RectTransform& UiRect(Transform& parent, Vec2 size) {
        GameObject& g = scene->CreateObject("Ui", &parent);
        auto& r = g.AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        return r;
    }
    static Vec4 Centre(const PixelImage& p) { return p.At(kWidth / 2, kHeight / 2); }

    std::string whyNot;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<MainLoop> loop;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlSceneTest, WhatIsBehindTheCameraOrOnAnotherLayerIsNotDrawn) {
    Box({0, 0, 0}, Vec4(1, 0, 0, 1));
    Box({0, 0, -10}, Vec4(0, 1, 0, 1));  // behind the camera
    auto& hidden = Box({0, 2, 0}, Vec4(0, 0, 1, 1));
    hidden.gameObject().SetLayer(5);
    // Clears bit 5 and leaves the other layers visible.
    camera->cullingMask = ~(1 << 5);
    const PixelImage shot = Draw();
    EXPECT_GT(Centre(shot).r, 0.9f);
    EXPECT_EQ(render->lastStats().drawnItems, 1);
    // At least one, as the box behind the camera is sure to count; the test leaves open whether
    // the one on the hidden layer does too.
    EXPECT_GE(render->lastStats().culledItems, 1);
}

TEST_F(GlSceneTest, TheAtmosphereGivesTheSkyAndHazesFarThingsIntoIt) {
    Box({0, 0, 0}, Vec4(1, 0, 0, 1));  // 5 units ahead
    // Pixel (4, 4) is near the top left corner, clear of the box, so it shows the background.
    EXPECT_LT(Draw().At(4, 4).b, 0.05f);  // the camera's own black without one
    GameObject& world = scene->CreateObject("World");
    Atmosphere& sky = world.AddComponent<Atmosphere>();
    sky.skyColor = Vec4(0, 0, 1, 1);
    sky.fogStart = 1;
    sky.fogEnd = 3;  // the box lies beyond the haze's end
    const PixelImage shot = Draw();
    EXPECT_GT(shot.At(4, 4).b, 0.95f);
    // The box's front face is 4.5 units away, past fogEnd at 3, so haze replaces its red
    // completely with the sky's blue.
    EXPECT_GT(Centre(shot).b, 0.95f);
    EXPECT_LT(Centre(shot).r, 0.05f);
    world.SetActive(false);  // hiding the world gives the camera its background back
    EXPECT_LT(Draw().At(4, 4).b, 0.05f);
}

TEST_F(GlSceneTest, FarItemsDrawCoarserLevelsAndTheGroundCastsNoShadow) {
    GameObject& sun = scene->CreateObject("Sun");
    sun.transform().SetEulerAngles({60, 0, 0});
    sun.AddComponent<Light>().isShadows = true;
    GameObject& ground = scene->CreateObject("Ground");
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<MeshRenderer>().SetMesh(MeshBuilder::Plane(400, 400));
    GameObject& ball = scene->CreateObject("Ball");
    const auto sphere = MeshBuilder::Sphere(0.5f);
    ball.AddComponent<MeshRenderer>().SetMesh(sphere);
    // Zero lifts the size limit, so the small ball is not dropped from the shadow casters.
    render->environment().shadowCasterMinSize = 0;
    // Moves the ball, draws a frame and returns that frame's triangle count. The camera is at z
    // -5, so z 0 is 5 units away and z 60 is 65.
    const auto trianglesAt = [&](float z) {
        ball.transform().SetPosition({0, 0, z});
        Draw();
        return render->lastStats().triangles;
    };
    const int near = trianglesAt(0);
    // Has to be read here: the next trianglesAt call draws again and replaces the statistics.
    EXPECT_EQ(render->lastStats().shadowCasters, 1) << "the ball casts, the ground does not";
    const int far = trianglesAt(60);
    // Both counts include the ground's two triangles, so the drop comes from the ball.
    EXPECT_LT(far, near / 4);
    render->environment().isLevelsOfDetail = false;
    // Beyond the shadowed distance it casts nothing; the ground is two triangles.
    EXPECT_EQ(trianglesAt(60), static_cast<int>(sphere->triangleCount()) + 2) << "levels off: drawn whole";
}

TEST_F(GlSceneTest, TheGroundKeepsItsShadowAndOneColourAroundIt) {
    camera->transform().SetPosition({0, 5, -7});
    camera->transform().LookAt({0, 0, 0});
    GameObject& sun = scene->CreateObject("Sun");
    // The light falls at 45 degrees towards +x, so a post 2 units tall throws a shadow 2 units
    // long.
    sun.transform().SetEulerAngles({45, 90, 0});  // shadows fall to the right
    sun.AddComponent<Light>().isShadows = true;
    GameObject& ground = scene->CreateObject("Ground");
    auto& groundR = ground.AddComponent<MeshRenderer>();
    groundR.SetMesh(MeshBuilder::Plane(60, 60));
    auto grey = std::make_shared<Material>("Ground");
    grey->SetColor(Vec4(0.4f, 0.4f, 0.4f, 1));
    groundR.SetSharedMaterial(grey);
    GameObject& post = scene->CreateObject("Post");
    // The box is 2 high and centred at y 1, so its foot stands on the ground at y 0.
    post.transform().SetPosition({0, 1, 0});
    post.AddComponent<MeshRenderer>().SetMesh(MeshBuilder::Box({0.4f, 2, 0.4f}));
    const PixelImage shot = Draw();
    // The post's shadow lies on the ground from its foot to two units right of it.
    const auto at = [&](Vec3 world) {
        // Screen points count y from the bottom and picture rows from the top: a point at y 0
        // lands in row 119.
        const Vec3 p = camera->WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    };
    // The post is 0.4 wide, so the shadow of its top edge covers x 1.8 to 2.2, with z within 0.2
    // of the axis. This point is at the tip, and the lit one beside it at z 1 is well clear.
    const Vec4 shadow = at({1.8f, 0, 0});
    const Vec4 lit = at({1.8f, 0, 1});
    EXPECT_LT(shadow.g, lit.g - 0.1f) << "the tip of the shadow is still drawn";
    // Lit ground is one colour, near the shadow and far from it alike: no seam
    // where the ground stops sampling the shadow map.
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        // No sample has z 0, the line along which the shadow falls.
        for (float z : {-1.0f, 1.0f, 3.0f, 6.0f}) {
            const Vec4 c = at({x, 0, z});
            // The tolerance lets one step of an 8-bit channel pass as rounding, but not two.
            EXPECT_NEAR(c.g, lit.g, 1.5f / 255) << x << ", " << z;
        }
    }
    EXPECT_GT(render->lastStats().drawCalls, 3) << "the ground is drawn in parts";
}

TEST_F(GlSceneTest, MadeTextureTintsTheMainColour) {
    auto& box = Box({0, 0, 0}, Vec4(1, 1, 1, 1));
    auto texture = Texture::Solid("red", 2, 2, Vec4(1, 0, 0, 1));
    // The material stays white, so the texture alone can take the green away.
    box.sharedMaterial()->SetMainTexture(Asset<Texture>(texture, ""));
    const Vec4 c = Centre(Draw());
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
}

TEST_F(GlSceneTest, UnreadableTextureFileDrawsWhiteInsteadOfFailing) {
    auto& box = Box({0, 0, 0}, Vec4(1, 1, 1, 1));
    auto texture = std::make_shared<Texture>();
    texture->name = "missing";
    texture->path = "textures/does_not_exist.png";
    box.sharedMaterial()->SetMainTexture(Asset<Texture>(texture, texture->path));
    // The background is black, so bright green means that the box was drawn, with its own white
    // unchanged by the texture.
    EXPECT_GT(Centre(Draw()).g, 0.9f);
}

TEST_F(GlSceneTest, BrokenMeshIsSkippedAndTheRestDrawn) {
    auto& bad = Box({0, 0, 0}, Vec4(0, 1, 0, 1));
    auto mesh = MeshBuilder::Box({1, 1, 1});
    // Three indices are added, a whole triangle, so the range of the first is the one thing wrong
    // with the mesh.
    mesh->indices.push_back(9999);  // past the last vertex: never sent to the GPU
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    bad.SetMesh(mesh);
    // Stands in the same place as the broken box, so a red centre shows that the green one was
    // left out.
    Box({0, 0, 0}, Vec4(1, 0, 0, 1));
    const PixelImage shot = Draw();
    EXPECT_GT(Centre(shot).r, 0.9f);
    EXPECT_EQ(render->lastStats().drawnItems, 1);
}

TEST_F(GlSceneTest, SkinWithMoreBonesThanThePaletteIsBentOnTheCpu) {
    GameObject& root = scene->CreateObject("Lash");
    root.transform().SetPosition({0, -3, 0});  // the tube stands below the view's centre
    Transform* parent = &root.transform();
    std::vector<Ref<Transform>> bones;
    for (int i = 0; i < 140; ++i) {  // beyond the 128-bone palette
        GameObject& b = scene->CreateObject("B", parent);
        // The 139 steps of 0.015 add up to about 2.1, so the chain reaches from y -3 to about
        // -0.9, below the view's centre.
        b.transform().SetLocalPosition({0, i == 0 ? 0.0f : 0.015f, 0});
        bones.emplace_back(&b.transform());
        // Each bone hangs from the one before, so moving the first carries the whole chain.
        parent = &b.transform();
    }
    auto& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.bones = bones;
    skin.tubeRadius = 0.3f;
    skin.BuildTube();
    // Has to come before the bone is moved: the pose bound here is the one later movement is
    // measured from. Binding after the move would leave the tube unbent at its old place.
    skin.BindCurrentPose();
    auto m = std::make_shared<Material>("M", "Unlit/Color");
    m->SetColor(Vec4(1, 1, 0, 1));
    skin.SetSharedMaterial(m);
    // The chain now runs from y -1 to about 1.1. The centre pixel turns yellow only if the
    // vertices followed the bones.
    bones[0]->SetLocalPosition({0, 2, 0});  // the chain rises by two: the tube now crosses the centre
    const PixelImage shot = Draw();
    EXPECT_EQ(render->lastStats().drawnItems, 1);
    EXPECT_GT(Centre(shot).g, 0.9f);
}

TEST_F(GlSceneTest, MaskClipsItsChildrenToItsGraphic) {
    GameObject& root = scene->CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    // Equal to the window size, so one canvas unit is one pixel and the sizes below can be read as
    // pixels.
    canvas.referenceResolution = Vec2(kWidth, kHeight);
    auto& frame = UiRect(root.transform(), {40, 40});
    frame.gameObject().AddComponent<Image>().color = Vec4(1, 1, 1, 1);
    // The graphic itself is not shown, but its 40 by 40 shape still clips what is beneath it.
    frame.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    // Wider than the mask: unclipped it would span columns 10 to 150, while the mask leaves 60 to
    // 100. The check at column 110 falls between the two.
    auto& inside = UiRect(frame.transform(), {140, 100});
    inside.gameObject().AddComponent<Image>().color = Vec4(1, 0, 0, 1);
    auto& after = UiRect(root.transform(), {10, 10});  // a sibling after the mask is not clipped
    // Offsets count from the window's centre at (80, 60), so the square is centred 10 pixels in
    // from the left and bottom edges, and the pixel checked below lies inside it.
    after.SetAnchoredPosition({-70, -50});
    after.gameObject().AddComponent<Image>().color = Vec4(0, 0, 1, 1);
    const PixelImage shot = Draw();
    EXPECT_EQ(Centre(shot), Vec4(1, 0, 0, 1));                  // the child, over the hidden mask graphic
    EXPECT_LT(shot.At(kWidth / 2 + 30, kHeight / 2).r, 0.1f);   // clipped beyond the mask
    EXPECT_GT(shot.At(12, kHeight - 12).b, 0.9f);               // the later sibling draws
}

TEST_F(GlSceneTest, OverlayShowsThePhysicsShapesAndFigures) {
    PhysicsWorld& physics = scene->AddSubsystem<PhysicsWorld>();
    GameObject& crate = scene->CreateObject("Crate");
    crate.AddComponent<BoxCollider>();
    // Uses the context SetUp made current, and is destroyed at the end of the test body, before
    // TearDown closes the window.
    LineBatch lines(GlContextInfo::Query());
    EXPECT_GE(PhysicsWireframe::Collect(physics, lines), 12u);  // a box's twelve edges at least
    render->overlay().SetVisible(true);
    // One frame runs with the overlay visible before its text is asked for.
    Draw();
    const std::string text = render->overlay().Describe(*scene, {});
    EXPECT_NE(text.find("colliders 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace lf::test

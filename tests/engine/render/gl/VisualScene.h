/*
 * Builds one fixed, deterministic scene for rendering tests, entirely in code and with no state of
 * its own. Build fills a Scene passed in by the caller: World adds the camera, lights and meshes
 * and calls Tube and Sparks, then Hud adds the canvas. Lit, the two Shape overloads and Rect are
 * the small factories these use; each makes a new object and hands it back for further changes.
 * The picture and statistics tests depend on the numbers here, so moving, adding or recolouring
 * anything changes what they compare.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace lf::test {

// The scene the golden picture shows: lit shapes (one flashing, one greyed
// out, one see-through, one glowing) with a shadow, a skinned tube bent by its
// bones, two particle systems (one with trails), the Chinese level caption
// and a radially filled image over a 9-sliced panel.
class VisualScene {
public:
    // Hud also uses this size as the canvas reference resolution, and the visual test opens its
    // window with it, so the canvas scale is 480 / 480 = 1 and interface units equal window
    // pixels.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    // Each call makes a separate material, so a property set on the result, such as _ShockColor,
    // affects that one shape and no other.
    static std::shared_ptr<Material> Lit(const char* name, Vec4 colour) {
        auto m = std::make_shared<Material>(name);
        m->SetColor(colour);
        return m;
    }

    // The renderer comes back by reference so that the caller can go on to its transform, as World
    // does to turn the box.
    static MeshRenderer& Shape(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at,
                               std::shared_ptr<Material> material) {
        GameObject& g = scene.CreateObject(name);
        g.transform().SetPosition(at);
        auto& r = g.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::move(material));
        return r;
    }

    static void World(Scene& scene) {
        GameObject& cameraGo = scene.CreateObject("Camera");
        cameraGo.tag = Camera::kMainCameraTag;
        cameraGo.transform().SetPosition({0, 2.6f, -6.5f});
        // Aiming depends on where the camera stands, so the position is set first. From (0, 2.6,
        // -6.5) to (0, 0.8, 0.5) the view drops 1.8 over 7 units, about 14 degrees downwards.
        cameraGo.transform().LookAt({0, 0.8f, 0.5f});
        auto& camera = cameraGo.AddComponent<Camera>();
        camera.backgroundColor = Vec4(0.55f, 0.72f, 0.9f, 1);
        // The far corners of the 80 by 80 ground lie about 61 units from the camera, so a far
        // plane at 100 doesn't cut them off.
        camera.farClipPlane = 100;

        GameObject& sun = scene.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, -35, 0});
        auto& light = sun.AddComponent<Light>();
        light.isShadows = true;
        light.intensity = 1.1f;
        light.color = Vec4(1, 0.96f, 0.88f, 1);

        GameObject& lamp = scene.CreateObject("Lamp");
        lamp.transform().SetPosition({1.8f, 1.0f, -1.2f});
        auto& point = lamp.AddComponent<Light>();
        point.typeLight = TypeLight::Point;
        point.color = Vec4(1, 0.55f, 0.2f, 1);
        // A range of 3 reaches the centre of the capsule (about 1.8 away) and barely that of the
        // glass (about 2.9), but not the centre of the box (about 4.4).
        point.range = 3;
        point.intensity = 1.5f;

        Shape(scene, "Ground", MeshBuilder::Plane(80, 80), {0, 0, 0}, Lit("Ground", Vec4(0.43f, 0.55f, 0.35f, 1)));
        // Each shape's height above the ground is half its own height (0.5 for the unit box, 0.9
        // for the 1.8 capsule), so that it rests on the ground plane at y = 0.
        auto& box = Shape(scene, "Box", MeshBuilder::Box({1, 1, 1}), {-2.2f, 0.5f, 0.6f}, Lit("Box", Vec4(0.85f, 0.64f, 0.25f, 1)));
        box.transform().SetEulerAngles({0, 25, 0});
        auto shocked = Lit("Shocked", Vec4(0.31f, 0.56f, 0.85f, 1));
        shocked->SetColor("_ShockColor", Vec4(0.35f, 0.35f, 0.05f, 0));
        Shape(scene, "Sphere", MeshBuilder::Sphere(0.6f), {-0.7f, 0.6f, 1.3f}, shocked);
        auto grey = Lit("Meat", Vec4(0.72f, 0.2f, 0.18f, 1));
        grey->SetFloat("_Graycale", 1);
        Shape(scene, "Capsule", MeshBuilder::Capsule(0.35f, 1.8f), {1.0f, 0.9f, 0.4f}, grey);
        // Alpha 0.55 makes this the one see-through shape. The statistics test expects five shadow
        // casters, the solid shapes and the tube, so making this one opaque could change that
        // count.
        Shape(scene, "Glass", MeshBuilder::Cylinder(0.45f, 1.2f), {2.5f, 0.6f, 1.6f}, Lit("Glass", Vec4(0.56f, 0.42f, 0.79f, 0.55f)));
        auto glow = Lit("Glow", Vec4(0.2f, 0.1f, 0.05f, 1));
        glow->SetColor("_EmissionColor", Vec4(0.9f, 0.45f, 0.1f, 1));
        Shape(scene, "Cone", MeshBuilder::Cone(0.4f, 0.9f), {-1.4f, 0.45f, -1.4f}, glow);
        Tube(scene);
        Sparks(scene);
    }

    // A lash of six bones standing up, each bone turned a little: the tube curls.
    static void Tube(Scene& scene) {
        GameObject& root = scene.CreateObject("Lash");
        root.transform().SetPosition({0.1f, 0.05f, -0.6f});
        std::vector<Ref<Transform>> bones;
        Transform* parent = &root.transform();
        // Each bone is the child of the one before, so a turn of one carries along the rest above
        // it. With B0 at the root and five steps of 0.35, the straight chain is 1.75 long.
        for (int i = 0; i < 6; ++i) {
            GameObject& b = scene.CreateObject("B" + std::to_string(i), parent);
            b.transform().SetLocalPosition({0, i == 0 ? 0.0f : 0.35f, 0});
            bones.emplace_back(&b.transform());
            parent = &b.transform();
        }
        auto& skin = root.AddComponent<SkinnedMeshRenderer>();
        // The list is copied, but both copies refer to the same transforms, so the turns made
        // through the local list below also bend the skin.
        skin.bones = bones;
        skin.tubeRadius = 0.09f;
        skin.tubeSides = 12;
        skin.BuildTube();
        // The pose is bound while the chain is still straight. Binding after the turns would make
        // the bent pose the rest pose, and the tube would no longer show any skinning.
        skin.BindCurrentPose();
        skin.SetSharedMaterial(Lit("Lash", Vec4(0.55f, 0.3f, 0.16f, 1)));
        // Turns add up along the chain: B1 is turned 18 degrees in all and B5 90. B0 keeps its
        // direction, so the foot stays upright.
        for (size_t i = 1; i < bones.size(); ++i) bones[i]->SetLocalEulerAngles({0, 0, -18});
    }

    static void Sparks(Scene& scene) {
        // Both particle systems share this material, so a change to it shows in both; the second
        // gets its own tint from startColor.
        auto spark = std::make_shared<Material>("Spark", "Particles/Additive");
        spark->SetColor(Vec4(1, 0.85f, 0.45f, 1));
        GameObject& burst = scene.CreateObject("Sparks");
        burst.transform().SetPosition({1.8f, 1.3f, -1.2f});
        auto& ps = burst.AddComponent<ParticleSystem>();
        ps.main.startLifetime = 1.2f;
        ps.main.startSpeed = 1.6f;
        ps.main.startSize = 0.22f;
        ps.main.gravityModifier = 0.2f;
        ps.main.simulationSpace = TypeSimulationSpace::World;
        // Together with the 25 a second below, 20 frames at 1/60 s emit about 26 + 8 particles,
        // and none reaches the end of its lifetime by then. The statistics test needs more than
        // 20.
        ps.emission.rateOverTime = 80;
        ps.shape.shapeType = TypeParticleShape::Sphere;
        ps.shape.radius = 0.1f;
        auto& pr = burst.AddComponent<ParticleSystemRenderer>();
        pr.SetSharedMaterial(spark);

        auto trail = std::make_shared<Material>("Trail", "Particles/Additive");
        trail->SetColor(Vec4(0.55f, 0.85f, 1, 1));
        GameObject& lash = scene.CreateObject("Electric");
        lash.transform().SetPosition({-2.6f, 1.4f, -0.6f});
        auto& es = lash.AddComponent<ParticleSystem>();
        es.main.startLifetime = 0.8f;
        es.main.startSpeed = 1.2f;
        es.main.startSize = 0.12f;
        es.main.startColor = Vec4(0.6f, 0.9f, 1, 1);
        es.main.simulationSpace = TypeSimulationSpace::World;
        es.emission.rateOverTime = 25;
        es.shape.shapeType = TypeParticleShape::Sphere;
        es.shape.radius = 0.2f;
        es.trails.isEnabled = true;
        // At speed 1.2 a particle moves 0.02 in a 1/60 s frame, so it takes three frames to travel
        // this far.
        es.trails.minVertexDistance = 0.05f;
        es.trails.widthMultiplier = 0.6f;
        auto& er = lash.AddComponent<ParticleSystemRenderer>();
        er.SetSharedMaterial(spark);
        er.SetTrailMaterial(trail);
    }

    // Overload for interface sprites, chosen when the first argument is a string instead of a
    // Scene. The sprite is made in memory from a shape name, and the default border of zero leaves
    // no edges to slice.
    static Asset<Sprite> Shape(const char* shape, Vec2 pixels, Vec4 border = Vec4(0)) {
        auto s = std::make_shared<Sprite>();
        s->name = shape;
        s->shape = shape;
        s->pixelSize = pixels;
        s->border = border;
        return Asset<Sprite>(s, "");
    }

    // Both anchors and the pivot are the same point, so size is the full size and at is the offset
    // from that point of the parent to the same point of the rectangle. The coin, with anchor (1,
    // 1), offset (-10, -10) and size 40, covers x 430 to 470 and y 220 to 260.
    static RectTransform& Rect(Scene& scene, const char* name, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size) {
        GameObject& g = scene.CreateObject(name, &parent);
        auto& r = g.AddComponent<RectTransform>();
        r.SetAnchors(anchor, anchor);
        r.SetPivot(anchor);
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return r;
    }

    static void Hud(Scene& scene) {
        GameObject& root = scene.CreateObject("Hud");
        auto& canvas = root.AddComponent<Canvas>();
        canvas.referenceResolution = Vec2(kWidth, kHeight);
        canvas.matchWidthOrHeight = 0;
        Transform& top = root.transform();

        auto& panel = Rect(scene, "Panel", top, {0.5f, 1}, {0, -8}, {190, 46});
        auto& panelImage = panel.gameObject().AddComponent<Image>();
        // Borders of 20 on each side of a 64 pixel sprite leave a middle of 24 to stretch, so the
        // corners stay round on a panel much wider than it is high.
        panelImage.sprite = Shape("rounded", {64, 64}, Vec4(20));
        panelImage.imageType = TypeImage::Sliced;
        panelImage.color = Vec4(0.08f, 0.1f, 0.16f, 0.75f);
        auto& caption = Rect(scene, "Caption", panel.transform(), {0.5f, 0.5f}, {0, 0}, {190, 46});
        auto& text = caption.gameObject().AddComponent<Text>();
        text.text = "关卡 <color=#FFD54A>12</color>";
        text.fontSize = 28;
        text.alignment = TypeTextAnchor::MiddleCenter;

        auto& ring = Rect(scene, "Charge", top, {0, 0}, {12, 12}, {64, 64});
        auto& back = ring.gameObject().AddComponent<Image>();
        back.sprite = Shape("circle", {64, 64});
        back.color = Vec4(0, 0, 0, 0.45f);
        auto& fill = Rect(scene, "Fill", ring.transform(), {0.5f, 0.5f}, {0, 0}, {64, 64});
        auto& fillImage = fill.gameObject().AddComponent<Image>();
        fillImage.sprite = Shape("circle", {64, 64});
        fillImage.imageType = TypeImage::Filled;
        fillImage.fillMethod = TypeFillMethod::Radial360;
        fillImage.fillOrigin = 2;
        fillImage.fillAmount = 0.65f;
        fillImage.color = Vec4(0.45f, 0.95f, 0.4f, 1);

        auto& coin = Rect(scene, "Coin", top, {1, 1}, {-10, -10}, {40, 40});
        coin.gameObject().AddComponent<Image>().sprite = Shape("coin", {64, 64});
        auto& bar = Rect(scene, "Bar", top, {1, 0}, {-12, 14}, {150, 16});
        auto& barImage = bar.gameObject().AddComponent<Image>();
        barImage.imageType = TypeImage::Filled;
        barImage.fillMethod = TypeFillMethod::Horizontal;
        // The fill covers 0.4 of the 150 wide bar, which is 60 units.
        barImage.fillAmount = 0.4f;
        barImage.color = Vec4(0.95f, 0.3f, 0.3f, 1);
    }

    // Meant for a fresh scene: a second call would add every object again, including a second main
    // camera.
    static void Build(Scene& scene) {
        World(scene);
        Hud(scene);
    }
};

}  // namespace lf::test

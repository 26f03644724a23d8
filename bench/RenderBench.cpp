// Frame time of a busy scene in a 1280x720 window, vsync off: 30 characters
// built of shapes (about 400 draw items), 2,000 particles and the HUD. Runs
// the same frames twice in one process, drawn and with drawing switched off,
// and prints the median and 99th percentile of each. Run it under Xvfb
// (`xvfb-run -a build/release/bench/RenderBench`); without a display it
// draws offscreen and says so.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using namespace lf;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCharacters = 30;
constexpr int kParticleSystems = 8;
constexpr int kParticlesEach = 250;
constexpr int kWarmUpFrames = 180;  // particles reach their steady count
constexpr int kMeasuredFrames = 600;

// Swings a limb back and forth, so every frame moves every character.
class Swing : public Component {
public:
    LF_COMPONENT(Swing)
    float phase = 0;
    float amplitude = 35;
    void Update() override {
        const float a = amplitude * std::sin(Time::time() * 4 + phase);
        transform().SetLocalEulerAngles({a, 0, 0});
    }
};

std::shared_ptr<Material> Lit(Vec4 colour) {
    auto m = std::make_shared<Material>("Body");
    m->SetColor(colour);
    return m;
}

void Part(Scene& scene, Transform& parent, std::shared_ptr<Mesh> mesh, Vec3 at, std::shared_ptr<Material> material) {
    GameObject& g = scene.CreateObject("Part", &parent);
    g.transform().SetLocalPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(material));
}

// Thirteen draw items: body, head, two-part arms and legs, hands and feet.
int Character(Scene& scene, Vec3 at, int index) {
    static const auto capsule = MeshBuilder::Capsule(0.12f, 0.5f);
    static const auto torso = MeshBuilder::Capsule(0.25f, 0.9f);
    static const auto head = MeshBuilder::Sphere(0.2f);
    static const auto block = MeshBuilder::Box({0.14f, 0.1f, 0.24f});
    const auto body = Lit(Vec4(0.3f + 0.02f * static_cast<float>(index % 20), 0.45f, 0.75f, 1));
    if (index % 5 == 0) body->SetColor("_ShockColor", Vec4(0.3f, 0.3f, 0.1f, 0));
    if (index % 7 == 0) body->SetFloat("_Graycale", 1);
    const auto skin = Lit(Vec4(0.85f, 0.65f, 0.5f, 1));
    GameObject& root = scene.CreateObject("Character");
    root.transform().SetPosition(at);
    Part(scene, root.transform(), torso, {0, 1.2f, 0}, body);
    Part(scene, root.transform(), head, {0, 1.85f, 0}, skin);
    int items = 2;
    for (float side : {-1.0f, 1.0f}) {
        for (float height : {1.45f, 0.7f}) {
            GameObject& joint = scene.CreateObject("Joint", &root.transform());
            joint.transform().SetLocalPosition({side * (height > 1 ? 0.35f : 0.13f), height, 0});
            auto& swing = joint.AddComponent<Swing>();
            swing.phase = static_cast<float>(index) + side;
            Part(scene, joint.transform(), capsule, {0, -0.25f, 0}, body);
            Part(scene, joint.transform(), capsule, {0, -0.6f, 0.05f}, body);
            Part(scene, joint.transform(), height > 1 ? head : block, {0, -0.85f, 0.05f}, skin);
            items += 3;
        }
    }
    // The thirteenth: a shield on every character's back.
    Part(scene, root.transform(), block, {0, 1.2f, -0.3f}, Lit(Vec4(0.6f, 0.6f, 0.65f, 1)));
    return items + 1;
}

void Effects(Scene& scene) {
    auto spark = std::make_shared<Material>("Spark", "Particles/Additive");
    spark->SetColor(Vec4(1, 0.8f, 0.4f, 1));
    auto smoke = std::make_shared<Material>("Smoke", "Particles/Alpha");
    smoke->SetColor(Vec4(0.5f, 0.5f, 0.55f, 0.6f));
    for (int i = 0; i < kParticleSystems; ++i) {
        GameObject& g = scene.CreateObject("Effect");
        g.transform().SetPosition({-7.0f + 2.0f * static_cast<float>(i), 1.5f, 4.0f + static_cast<float>(i % 3)});
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.main.maxParticles = kParticlesEach;
        ps.main.startLifetime = 2.5f;
        ps.main.startSpeed = 1.5f;
        ps.main.startSize = 0.15f;
        ps.main.simulationSpace = TypeSimulationSpace::World;
        ps.emission.rateOverTime = static_cast<float>(kParticlesEach) / ps.main.startLifetime + 10;
        ps.shape.shapeType = TypeParticleShape::Sphere;
        ps.shape.radius = 0.3f;
        ps.trails.isEnabled = i % 4 == 0;
        auto& pr = g.AddComponent<ParticleSystemRenderer>();
        pr.SetSharedMaterial(i % 2 ? smoke : spark);
        pr.SetTrailMaterial(spark);
    }
}

Asset<Sprite> Shape(const char* shape, Vec4 border = Vec4(0)) {
    auto s = std::make_shared<Sprite>();
    s->shape = shape;
    s->pixelSize = Vec2(64, 64);
    s->border = border;
    return Asset<Sprite>(s, "");
}

RectTransform& Rect(Scene& scene, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& g = scene.CreateObject("Ui", &parent);
    auto& r = g.AddComponent<RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
    return r;
}

Text& Label(Scene& scene, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size, const char* text, int fontSize) {
    auto& t = Rect(scene, parent, anchor, at, size).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = TypeTextAnchor::MiddleCenter;
    return t;
}

int Hud(Scene& scene) {
    GameObject& root = scene.CreateObject("Hud");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vec2(kWidth, kHeight);
    Transform& top = root.transform();
    auto& panel = Rect(scene, top, {0.5f, 1}, {0, -12}, {360, 80}).gameObject().AddComponent<Image>();
    panel.sprite = Shape("rounded", Vec4(24));
    panel.imageType = TypeImage::Sliced;
    panel.color = Vec4(0, 0, 0, 0.6f);
    Label(scene, top, {0.5f, 1}, {0, -12}, {360, 80}, "关卡 <color=#FFD54A>12</color>", 48);
    Rect(scene, top, {1, 1}, {-20, -20}, {56, 56}).gameObject().AddComponent<Image>().sprite = Shape("coin");
    Label(scene, top, {1, 1}, {-90, -20}, {200, 56}, "<color=#FFE27A>12,450</color>", 40);
    auto& bar = Rect(scene, top, {0.5f, 0}, {0, 30}, {600, 28}).gameObject().AddComponent<Image>();
    bar.imageType = TypeImage::Filled;
    bar.fillMethod = TypeFillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    bar.color = Vec4(0.4f, 0.9f, 0.4f, 1);
    for (int i = 0; i < 4; ++i) {
        auto& button = Rect(scene, top, {0, 0}, {20.0f + 110.0f * static_cast<float>(i), 20}, {96, 96});
        auto& ring = button.gameObject().AddComponent<Image>();
        ring.sprite = Shape("circle");
        ring.imageType = TypeImage::Filled;
        ring.fillAmount = 0.25f * static_cast<float>(i + 1);
        Label(scene, button.transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}, "技能", 28);
    }
    return 4 + 8 + 1;
}

struct World {
    int drawItems = 0;
    int hudElements = 0;
};

World Build(Scene& scene) {
    World w;
    GameObject& cameraGo = scene.CreateObject("Camera");
    cameraGo.tag = Camera::kMainCameraTag;
    cameraGo.transform().SetPosition({0, 6, -11});
    cameraGo.transform().LookAt({0, 0.8f, 4});
    cameraGo.AddComponent<Camera>().backgroundColor = Vec4(0.55f, 0.72f, 0.9f, 1);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>().isShadows = true;
    GameObject& ground = scene.CreateObject("Ground");
    auto& groundR = ground.AddComponent<MeshRenderer>();
    groundR.SetMesh(MeshBuilder::Plane(80, 80));
    groundR.SetSharedMaterial(Lit(Vec4(0.43f, 0.55f, 0.35f, 1)));
    w.drawItems = 1;
    for (int i = 0; i < kCharacters; ++i) {
        const Vec3 at(-7.5f + 2.5f * static_cast<float>(i % 7), 0, static_cast<float>(i / 7) * 2.5f);
        w.drawItems += Character(scene, at, i);
    }
    Effects(scene);
    w.hudElements = Hud(scene);
    return w;
}

struct Figures {
    double median = 0;
    double p99 = 0;
    int particles = 0;
    int drawCalls = 0;
};

double Percentile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    const size_t i = std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5));
    return ms[i];
}

Figures Run(WindowedSession& session, bool isDrawing, World& world) {
    Random::InitState(5);
    Scene scene;
    MainLoop loop(scene);
    session.Attach(scene);
    session.renderer()->SetDrawing(isDrawing);
    world = Build(scene);
    std::vector<double> ms;
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Figures f;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        const uint64_t start = SDL_GetPerformanceCounter();
        session.PumpEvents();
        session.BeginFrame();
        loop.Frame(1.0f / 60);
        if (isDrawing) session.EndFrame();
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
        if (frame >= kWarmUpFrames) ms.push_back(elapsed);
    }
    for (auto* ps : RenderWorld::For(scene).particleSystems()) f.particles += ps->particleCount();
    f.drawCalls = session.renderer()->lastStats().drawCalls;
    f.median = Percentile(ms, 0.5);
    f.p99 = Percentile(ms, 0.99);
    session.Detach();
    return f;
}

}  // namespace

int main() {
    Log::SetQuiet(true);
    WindowedSession::Options options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.isVsync = false;
    options.window.isResizable = false;
    options.window.isOffscreenFallback = true;
    options.isSound = false;
    options.isHaptics = false;
    options.isPauseWhenUnfocused = false;
    std::unique_ptr<WindowedSession> session;
    try {
        session = std::make_unique<WindowedSession>(options);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "RenderBench: %s\n", e.what());
        return 1;
    }
    const GlContextInfo gl = GlContextInfo::Query();
    World world;
    const Figures drawn = Run(*session, true, world);
    const Figures simulated = Run(*session, false, world);
    std::printf("RenderBench %dx%d on '%s': %s | %s\n", session->window().drawableWidth(),
                session->window().drawableHeight(), session->window().videoDriver().c_str(), gl.renderer().c_str(),
                gl.version().c_str());
    std::printf("scene: %d draw items, %d particles, %d HUD elements; %d draw calls a frame\n", world.drawItems,
                drawn.particles, world.hudElements, drawn.drawCalls);
    std::printf("drawing on : median %.2f ms, p99 %.2f ms per frame over %d frames\n", drawn.median, drawn.p99,
                kMeasuredFrames);
    std::printf("drawing off: median %.2f ms, p99 %.2f ms per frame over %d frames\n", simulated.median, simulated.p99,
                kMeasuredFrames);
    return 0;
}

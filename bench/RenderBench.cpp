// Frame time of a busy scene in a 1280x720 window, vsync off: 30 characters
// built of shapes (451 draw items), 2,000 particles and the HUD, drawn within
// the frame budget (levels of detail, the shadow caster rules) and, in the
// same run, at full detail with every item casting, as the baseline. The two
// take turns in blocks of frames, so a busy moment on the machine weighs on
// both alike. Prints the mean, median and 99th percentile of each, their
// triangles and draw calls a frame, and last the budget's figures against the
// baseline. Then the same two ways over real levels built from content with
// their enemies, seen from the player's camera while the level plays (there
// the baseline is the renderer's: levels of detail off and every item
// casting, over the meshes the content builds). Run it under Xvfb
// (`xvfb-run -a build/release/bench/RenderBench`); without a display it
// draws offscreen and says so.
//
//   --screenshots DIR  writes the same frame drawn both ways to DIR
#include "ThreadCpuClock.h"
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameScene.h"
#include "app/StartOverride.h"
#include "app/play/GameView.h"
#include "app/play/ScratchDirectory.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"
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
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/mobs/MobParameter.h"

namespace {

using namespace lf;

// The HUD canvas takes this same size as its reference resolution, so the layout numbers in Hud
// are written for a window of 1280 by 720.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCharacters = 30;
// The printed particle count is this times kParticlesEach, 8 * 250 = 2,000. It is worked out, not
// counted, so it holds while Effects keeps every system at its cap.
constexpr int kParticleSystems = 8;
constexpr int kParticlesEach = 250;
// At the fixed step of 1/60 second this is 3 seconds of play, longer than the 2.5 second particle
// lifetime, so the first particles have already died and been replaced when counting starts.
constexpr int kWarmUpFrames = 180;  // particles reach their steady count
constexpr int kMeasuredFrames = 600;  // per way of drawing
constexpr int kBlockFrames = 30;      // frames in a row drawn one way
constexpr int kSettleFrames = 2;      // the first frames of a block are not counted
constexpr int kLevelFrames = 240;     // per way of drawing, on a real level

// Real levels: an early meadow one and a desert one, each with its enemies.
struct LevelCase {
    // The level number picks what is played; the world name beside it is just a label for the
    // printout.
    int level;
    const char* world;
};
constexpr LevelCase kLevels[] = {{5, "meadow"}, {12, "desert"}};

// Swings a limb back and forth, so every frame moves every character.
class Swing : public Component {
public:
    LF_COMPONENT(Swing)
    float phase = 0;
    float amplitude = 35;
    // The angle runs between minus and plus amplitude degrees about the x axis. With time
    // multiplied by 4, one full swing takes 2 pi / 4, about 1.6 seconds.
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

// A mesh renderer and the two meshes it is drawn with.
struct Swappable {
    // Not owned: the pointer is good for as long as the scene that holds the renderer, while the
    // two meshes are kept alive by their shared pointers.
    MeshRenderer* renderer;
    std::shared_ptr<Mesh> budget;
    std::shared_ptr<Mesh> full;
};

// The characters' shapes: the builder's defaults with their levels, and the
// fine meshes every item had before there were levels.
struct Shapes {
    struct Pair {
        std::shared_ptr<Mesh> budget;
        std::shared_ptr<Mesh> full;
    };
    // The budget mesh of each pair leaves the detail arguments at the builder's defaults; the full
    // one passes them explicitly and loses its levels. Both need the same dimensions, or a swap
    // would change the scene and not just its detail.
    Pair limb{MeshBuilder::Capsule(0.12f, 0.5f), Whole(MeshBuilder::Capsule(0.12f, 0.5f, 16, 8))};
    Pair torso{MeshBuilder::Capsule(0.25f, 0.9f), Whole(MeshBuilder::Capsule(0.25f, 0.9f, 16, 8))};
    Pair head{MeshBuilder::Sphere(0.2f), Whole(MeshBuilder::Sphere(0.2f, 24, 16))};
    // Both sides are built alike, so a swap leaves a block's shape as it was.
    Pair block{MeshBuilder::Box({0.14f, 0.1f, 0.24f}), MeshBuilder::Box({0.14f, 0.1f, 0.24f})};

    // Clears the levels on the mesh it is given, not on a copy, so pass one that nothing else
    // expects to have levels.
    static std::shared_ptr<Mesh> Whole(std::shared_ptr<Mesh> m) {
        m->levels.clear();
        return m;
    }
};

// Starts the item on its budget mesh and records it in swaps, which is how Apply later finds it.
// An item made without this step, such as the ground, keeps one mesh in both ways.
void Part(Scene& scene, Transform& parent, const Shapes::Pair& mesh, Vec3 at, std::shared_ptr<Material> material,
          std::vector<Swappable>& swaps) {
    GameObject& g = scene.CreateObject("Part", &parent);
    g.transform().SetLocalPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(mesh.budget);
    r.SetSharedMaterial(std::move(material));
    swaps.push_back({&r, mesh.budget, mesh.full});
}

// Thirteen draw items: body, head, two-part arms and legs, hands and feet.
int Character(Scene& scene, const Shapes& shapes, Vec3 at, int index, std::vector<Swappable>& swaps) {
    // Each character gets a body material of its own, so the two settings below touch no one else.
    // The red runs from 0.3 and repeats after 20 characters: index 29 gets 0.3 + 0.02 * 9 = 0.48.
    const auto body = Lit(Vec4(0.3f + 0.02f * static_cast<float>(index % 20), 0.45f, 0.75f, 1));
    // Indices 0, 5, 10 and so on get this, and 0, 7, 14 and so on the next one; character 0 has
    // both. The crowd thus mixes several material states.
    if (index % 5 == 0) body->SetColor("_ShockColor", Vec4(0.3f, 0.3f, 0.1f, 0));
    if (index % 7 == 0) body->SetFloat("_Graycale", 1);
    const auto skin = Lit(Vec4(0.85f, 0.65f, 0.5f, 1));
    GameObject& root = scene.CreateObject("Character");
    root.transform().SetPosition(at);
    Part(scene, root.transform(), shapes.torso, {0, 1.2f, 0}, body, swaps);
    Part(scene, root.transform(), shapes.head, {0, 1.85f, 0}, skin, swaps);
    int items = 2;
    // Four joints, one for each side at each height. Every joint carries three parts, so the count
    // becomes 2 + 4 * 3 = 14, and the shield brings the return value to 15.
    for (float side : {-1.0f, 1.0f}) {
        for (float height : {1.45f, 0.7f}) {
            GameObject& joint = scene.CreateObject("Joint", &root.transform());
            // A height above 1 marks an arm, set 0.35 from the middle; the others are legs at
            // 0.13. The same test below gives arms a sphere for a hand and legs a block for a
            // foot.
            joint.transform().SetLocalPosition({side * (height > 1 ? 0.35f : 0.13f), height, 0});
            auto& swing = joint.AddComponent<Swing>();
            // The arm and leg of one side share a phase, and the two sides are 2 radians apart.
            // Adding the index keeps neighbours out of step.
            swing.phase = static_cast<float>(index) + side;
            // The parts hang from the joint, not from the root, so turning the joint swings all
            // three together.
            Part(scene, joint.transform(), shapes.limb, {0, -0.25f, 0}, body, swaps);
            Part(scene, joint.transform(), shapes.limb, {0, -0.6f, 0.05f}, body, swaps);
            Part(scene, joint.transform(), height > 1 ? shapes.head : shapes.block, {0, -0.85f, 0.05f}, skin, swaps);
            items += 3;
        }
    }
    // The thirteenth: a shield on every character's back.
    Part(scene, root.transform(), shapes.block, {0, 1.2f, -0.3f}, Lit(Vec4(0.6f, 0.6f, 0.65f, 1)), swaps);
    return items + 1;
}

void Effects(Scene& scene) {
    auto spark = std::make_shared<Material>("Spark", "Particles/Additive");
    spark->SetColor(Vec4(1, 0.8f, 0.4f, 1));
    auto smoke = std::make_shared<Material>("Smoke", "Particles/Alpha");
    smoke->SetColor(Vec4(0.5f, 0.5f, 0.55f, 0.6f));
    // The systems stand in a row from x = -7 to x = 7, with z stepping through 4, 5 and 6, so they
    // overlap the characters' rows.
    for (int i = 0; i < kParticleSystems; ++i) {
        GameObject& g = scene.CreateObject("Effect");
        g.transform().SetPosition({-7.0f + 2.0f * static_cast<float>(i), 1.5f, 4.0f + static_cast<float>(i % 3)});
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.main.maxParticles = kParticlesEach;
        ps.main.startLifetime = 2.5f;
        ps.main.startSpeed = 1.5f;
        ps.main.startSize = 0.15f;
        ps.main.simulationSpace = TypeSimulationSpace::World;
        // The rate is 250 / 2.5 + 10 = 110 a second. Over a lifetime of 2.5 seconds that would
        // give 275 particles, more than the cap of 250, so the cap sets the steady count. Without
        // the extra 10 the count would just about reach it.
        ps.emission.rateOverTime = static_cast<float>(kParticlesEach) / ps.main.startLifetime + 10;
        ps.shape.shapeType = TypeParticleShape::Sphere;
        ps.shape.radius = 0.3f;
        // Systems 0 and 4 leave trails. Both are even, so they are also spark systems, matching
        // the trail material.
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

// Both anchors and the pivot sit at one point, so the size delta is the element's full size and
// the offset is measured from that point. With anchor {1, 1} and offset {-20, -20}, the element's
// top right corner lies 20 units in from its parent's.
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
    // A border of 24 on each side of the 64 pixel shape leaves a middle of 64 - 48 = 16 to
    // stretch, so the corners keep their form on the wide panel.
    panel.sprite = Shape("rounded", Vec4(24));
    panel.imageType = TypeImage::Sliced;
    panel.color = Vec4(0, 0, 0, 0.6f);
    // Same anchor, offset and size as the panel, which centres the text on it. The colour tags
    // make the label more than one plain run of text.
    Label(scene, top, {0.5f, 1}, {0, -12}, {360, 80}, "关卡 <color=#FFD54A>12</color>", 48);
    Rect(scene, top, {1, 1}, {-20, -20}, {56, 56}).gameObject().AddComponent<Image>().sprite = Shape("coin");
    Label(scene, top, {1, 1}, {-90, -20}, {200, 56}, "<color=#FFE27A>12,450</color>", 40);
    auto& bar = Rect(scene, top, {0.5f, 0}, {0, 30}, {600, 28}).gameObject().AddComponent<Image>();
    bar.imageType = TypeImage::Filled;
    bar.fillMethod = TypeFillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    bar.color = Vec4(0.4f, 0.9f, 0.4f, 1);
    for (int i = 0; i < 4; ++i) {
        // The buttons start at x = 20, 130, 240 and 350, leaving 14 units between them. Their
        // rings are filled by a quarter, a half, three quarters and fully, so partial fills are
        // drawn too.
        auto& button = Rect(scene, top, {0, 0}, {20.0f + 110.0f * static_cast<float>(i), 20}, {96, 96});
        auto& ring = button.gameObject().AddComponent<Image>();
        ring.sprite = Shape("circle");
        ring.imageType = TypeImage::Filled;
        ring.fillAmount = 0.25f * static_cast<float>(i + 1);
        Label(scene, button.transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}, "技能", 28);
    }
    // Kept by hand: four for the panel, the coin and their two labels, eight for the buttons'
    // rings and labels, one for the bar. Change it along with the elements above, or the printed
    // count goes wrong.
    return 4 + 8 + 1;
}

struct World {
    int drawItems = 0;
    int hudElements = 0;
    // Points into the scene Build filled. Once that scene is gone only the two counts above may
    // still be read.
    std::vector<Swappable> swaps;
    MeshRenderer* ground = nullptr;
};

World Build(Scene& scene) {
    // Static, so the meshes are made at the first call and shared by later scenes; SimulationOnly
    // builds its scene from the same ones.
    static const Shapes shapes;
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
    // Starts at one for the ground. With 30 characters of 15 parts the total is 1 + 30 * 15 = 451;
    // particles and the HUD are not in it.
    w.drawItems = 1;
    for (int i = 0; i < kCharacters; ++i) {
        // Rows of seven, 2.5 apart both ways, with x from -7.5 to 7.5. Character 29 is in column 1
        // of row 4, at x = -5 and z = 10.
        const Vec3 at(-7.5f + 2.5f * static_cast<float>(i % 7), 0, static_cast<float>(i / 7) * 2.5f);
        w.drawItems += Character(scene, shapes, at, i, w.swaps);
    }
    Effects(scene);
    w.hudElements = Hud(scene);
    return w;
}

// One way of drawing the scene: its meshes and the renderer's settings.
struct Way {
    const char* name;
    bool isFull;  // the fine meshes, no levels, every item casting
};

void Apply(const Way& way, World& world, RenderEnvironment& env) {
    for (Swappable& s : world.swaps) s.renderer->SetMesh(way.isFull ? s.full : s.budget);
    // Goes back to the defaults first, so nothing set for full detail carries over into the budget
    // frames. The budget way is simply those defaults.
    env = RenderEnvironment{};
    if (!way.isFull) return;
    env.isLevelsOfDetail = false;
    // With no minimum size, small parts are not dropped from the shadows; the flag below does the
    // same for floors.
    env.shadowCasterMinSize = 0;
    env.isFloorsCasting = true;
}

struct Figures {
    // One wall time per counted frame. Its size is also the divisor for the sums below, so each
    // push must go with one addition to every sum that is to be averaged.
    std::vector<double> ms;
    double triangles = 0;  // sums over the counted frames
    double drawCalls = 0;
    double threadMs = 0;

    double Mean() const {
        double sum = 0;
        for (double v : ms) sum += v;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    // Sorts a copy and takes the nearest rank, with no blending between neighbours. For 600
    // frames, 0.5 gives index 0.5 * 599 + 0.5 = 300 and 0.99 gives 593. The minimum keeps the
    // index inside the list.
    double Percentile(double q) const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5));
        return sorted[i];
    }
    double PerFrame(double total) const { return ms.empty() ? 0 : total / static_cast<double>(ms.size()); }
};

struct Session {
    WindowedSession& window;
    MainLoop& loop;
    Scene& scene;
};

// Processor time of this thread: the drawing calls and the driver's vertex
// work; the rest of a frame's wall time waits on the rasteriser's threads.
double ThreadMs() { return bench::ThreadCpuSeconds() * 1e3; }

struct FrameTime {
    double wall = 0;
    double thread = 0;
};

// Runs one whole frame and returns its wall and thread time in milliseconds. Without isDrawing,
// EndFrame is left out; turning the renderer itself off is up to the caller.
FrameTime DrawFrame(Session& s, bool isDrawing) {
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double threadStart = ThreadMs();
    const uint64_t start = SDL_GetPerformanceCounter();
    s.window.PumpEvents();
    s.window.BeginFrame();
    // A fixed step, whatever the frame really took, so a slow way of drawing does not advance the
    // scene by more per frame than a fast one.
    s.loop.Frame(1.0f / 60);
    if (isDrawing) s.window.EndFrame();
    // The thread clock is started before the wall clock and read after it, so its span encloses
    // the wall span and takes in the small cost of reading the timers.
    return {static_cast<double>(SDL_GetPerformanceCounter() - start) * tick, ThreadMs() - threadStart};
}

// The ways take turns, a block of frames each, until each has `frames`.
template <class ApplyWay>
std::vector<Figures> Alternate(Session& s, size_t ways, int frames, const ApplyWay& apply) {
    RenderSystem& renderer = *s.window.renderer();
    std::vector<Figures> figures(ways);
    // Each block yields 30 - 2 = 28 counted frames. For 600 that makes 600 / 28 + 1 = 22 blocks,
    // or 616 frames. The added block covers the remainder of the division.
    const int blocks = frames / (kBlockFrames - kSettleFrames) + 1;
    for (int block = 0; block < blocks; ++block) {
        for (size_t w = 0; w < ways; ++w) {
            apply(w);
            for (int frame = 0; frame < kBlockFrames; ++frame) {
                const FrameTime t = DrawFrame(s, true);
                // Frames past the target are still drawn but not counted, so every block stays the
                // same length and each way ends with exactly the number asked for.
                if (frame < kSettleFrames || figures[w].ms.size() >= size_t(frames)) continue;
                figures[w].ms.push_back(t.wall);
                figures[w].threadMs += t.thread;
                // The renderer's statistics are those of its last frame, so they have to be read
                // before the next DrawFrame.
                figures[w].triangles += renderer.lastStats().triangles;
                figures[w].drawCalls += renderer.lastStats().drawCalls;
            }
        }
    }
    return figures;
}

std::vector<Figures> Measure(Session& s, World& world, const std::vector<Way>& ways) {
    RenderSystem& renderer = *s.window.renderer();
    // Warms up in the first way; the other one's first use falls in its own first block, where the
    // settling frames are dropped.
    Apply(ways.front(), world, renderer.environment());
    for (int frame = 0; frame < kWarmUpFrames; ++frame) DrawFrame(s, true);
    return Alternate(s, ways.size(), kMeasuredFrames, [&](size_t w) { Apply(ways[w], world, renderer.environment()); });
}

// The renderer's own baseline, for scenes whose meshes it does not choose.
void ApplyEnvironment(bool isFull, RenderEnvironment& env) {
    env = RenderEnvironment{};
    if (!isFull) return;
    env.isLevelsOfDetail = false;
    env.shadowCasterMinSize = 0;
    env.isFloorsCasting = true;
}

void Tap(Scene& scene, Session& s) {
    const Vec2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    // Two frames pass between press and release, so the scene gets to update with the pointer held
    // down. The release is left for the caller's next frame to act on.
    UiEventSystem::Of(scene).PointerDown(0, centre);
    DrawFrame(s, true);
    DrawFrame(s, true);
    UiEventSystem::Of(scene).PointerUp(0, centre);
}

struct LevelFigures {
    std::vector<Figures> ways;
    int enemies = 0;
};

// A level started as a player starts it (a tap at the menu), measured once
// its fight is under way. Empty when the level never gets to play.
LevelFigures MeasureLevel(WindowedSession& window, const LevelCase& c) {
    // Declared outside the inner block, so the directory outlives the scene that uses it. The data
    // path is set before the scene is built and reset once it is gone.
    const ScratchDirectory dataDir;
    AppInfo::SetPersistentDataPath(dataDir.path());
    // The same seed before each level, so its random choices do not depend on how many numbers
    // earlier runs drew.
    Random::InitState(5);
    LevelFigures out;
    {
        Scene scene;
        MainLoop loop(scene);
        window.Attach(scene);
        GameScene::Build(scene);
        AppOptions start;
        start.level = c.level;
        StartOverride::Apply(start);
        Session s{window, loop, scene};
        for (int frame = 0; frame < 30; ++frame) DrawFrame(s, true);
        Tap(scene, s);
        // Waits for play and a live enemy together, for at most 600 frames, which is 10 seconds of
        // game time. If play has begun but no enemy turned up, the level is still measured.
        for (int frame = 0; frame < 600 && !(GameView::isPlaying() && GameView::NearestLiveEnemy()); ++frame) {
            DrawFrame(s, true);
        }
        if (GameView::isPlaying()) {
            // One more second of game time before counting. The enemies are tallied next, so the
            // printed number is the one at the start of the measurement, not at its end.
            for (int frame = 0; frame < 60; ++frame) DrawFrame(s, true);
            for (GameObject* root : scene.roots()) {
                for (MobParameter* m : root->GetComponentsInChildren<MobParameter>()) {
                    out.enemies += m->typeMob == TypeMarker::Enemy && m->isLive() ? 1 : 0;
                }
            }
            RenderEnvironment& env = window.renderer()->environment();
            // Way 0 is full detail and way 1 the budget, the order main relies on when it prints
            // them.
            out.ways = Alternate(s, 2, kLevelFrames, [&](size_t w) { ApplyEnvironment(w == 0, env); });
            // The renderer belongs to the window and serves the next level too, so it is left on
            // the default settings.
            ApplyEnvironment(false, env);
        }
        // The window must let go of the scene while it still exists; the block's end destroys both
        // scene and loop.
        window.Detach();
    }
    AppInfo::ResetPersistentDataPath();
    return out;
}

// The frame as it stands, drawn once each way, before any swap.
void WriteScreenshots(Session& s, World& world, const std::vector<Way>& ways, const std::filesystem::path& dir) {
    RenderSystem& renderer = *s.window.renderer();
    std::filesystem::create_directories(dir);
    const int width = s.window.window().drawableWidth();
    const int height = s.window.window().drawableHeight();
    for (const Way& way : ways) {
        Apply(way, world, renderer.environment());
        // Presents without running the loop, so nothing moves between the pictures and both show
        // the same moment.
        renderer.Present();
        renderer.Present();  // the second draw has every level's mesh on the GPU
        const auto file = dir / (std::string(way.isFull ? "frame-budget-full-detail" : "frame-budget") + ".png");
        Screenshot::Write(file, width, height);
        std::printf("screenshot: %s\n", file.c_str());
    }
}

// Runs the same scene from the same seed with the renderer's drawing off, to show what the rest of
// a frame costs. Only wall times are collected, so the other columns print as zero.
Figures SimulationOnly(WindowedSession& window) {
    Random::InitState(5);
    Scene scene;
    MainLoop loop(scene);
    window.Attach(scene);
    window.renderer()->SetDrawing(false);
    Build(scene);
    Session s{window, loop, scene};
    Figures f;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        const FrameTime t = DrawFrame(s, false);
        if (frame >= kWarmUpFrames) f.ms.push_back(t.wall);
    }
    // Drawing is switched back on because the levels are measured later through this same window.
    window.renderer()->SetDrawing(true);
    window.Detach();
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-22s: mean %6.2f ms, median %6.2f ms, p99 %6.2f ms, %7.0f triangles, %4.0f draw calls, %5.2f ms on the main thread a frame\n",
                name, f.Mean(), f.Percentile(0.5), f.Percentile(0.99), f.PerFrame(f.triangles), f.PerFrame(f.drawCalls),
                f.PerFrame(f.threadMs));
}

struct Options {
    std::string screenshots;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        // The option needs a value after it; given last, it falls through to the error like an
        // unknown one.
        if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            o.screenshots = argv[++i];
        } else {
            throw std::runtime_error(std::string("unknown option '") + argv[i] +
                                     "' (--screenshots DIR)");
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    // Comes before any scene is built, since the levels load their content from this root.
    Assets::SetContentRoot(Assets::FindContentRoot(std::filesystem::absolute(argv[0]), LASHFALL_SOURCE_CONTENT_DIR));
    Template::RegisterLoader();
    Options opts;
    try {
        // Parsed before a window is opened, so a mistyped option ends at once with status 2; a
        // window that cannot be made gives 1.
        opts = ParseOptions(argc, argv);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "RenderBench: %s\n", e.what());
        return 2;
    }
    WindowedSession::Options options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    // With vsync on, a frame would wait for the display and its time would say little about the
    // drawing.
    options.window.isVsync = false;
    options.window.isResizable = false;
    options.window.isOffscreenFallback = true;
    options.isSound = false;
    options.isHaptics = false;
    // Keeps the scene running when another window takes the focus, so the measurement does not
    // stall.
    options.isPauseWhenUnfocused = false;
    std::unique_ptr<WindowedSession> window;
    try {
        window = std::make_unique<WindowedSession>(options);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "RenderBench: %s\n", e.what());
        return 1;
    }
    // Needs a current GL context, so it comes after the window is made.
    const GlContextInfo gl = GlContextInfo::Query();
    // The order matters: the closing lines take figures[0] as the baseline and figures[1] as the
    // budget.
    const std::vector<Way> ways = {{"full detail", true}, {"frame budget", false}};

    Random::InitState(5);
    std::vector<Figures> figures;
    // Declared outside the scene's block so its counts can be printed at the end; its renderer
    // pointers do not survive that block.
    World world;
    {
        Scene scene;
        MainLoop loop(scene);
        window->Attach(scene);
        world = Build(scene);
        Session s{*window, loop, scene};
        figures = Measure(s, world, ways);
        // After the measurement, so writing the pictures adds nothing to the timings.
        if (!opts.screenshots.empty()) WriteScreenshots(s, world, ways, opts.screenshots);
        window->Detach();
    }
    const Figures simulated = SimulationOnly(*window);
    std::vector<LevelFigures> levels;
    // Adds an entry even for a level that never played, which keeps levels and kLevels in step for
    // the shared index below.
    for (const LevelCase& c : kLevels) levels.push_back(MeasureLevel(*window, c));

    std::printf("RenderBench %dx%d on '%s': %s | %s\n", window->window().drawableWidth(),
                window->window().drawableHeight(), window->window().videoDriver().c_str(), gl.renderer().c_str(),
                gl.version().c_str());
    std::printf("scene: %d draw items, %d particles, %d HUD elements; %d frames each way, in blocks of %d\n",
                world.drawItems, kParticleSystems * kParticlesEach, world.hudElements, kMeasuredFrames,
                kBlockFrames - kSettleFrames);
    for (size_t w = 0; w < ways.size(); ++w) Print(ways[w].name, figures[w]);
    Print("drawing off", simulated);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelCase& c = kLevels[i];
        const LevelFigures& l = levels[i];
        if (l.ways.empty()) {
            std::printf("level %d (%s): never got to play\n", c.level, c.world);
            continue;
        }
        const std::string full = "level " + std::to_string(c.level) + " full detail";
        const std::string budget = "level " + std::to_string(c.level) + " frame budget";
        Print(full.c_str(), l.ways[0]);
        Print(budget.c_str(), l.ways[1]);
        std::printf("level %d (%s, %d live enemies, %d frames each way): mean %.2f ms, p99 %.2f ms, %.0f triangles, ratio %.2f to full detail\n",
                    c.level, c.world, l.enemies, kLevelFrames, l.ways[1].Mean(), l.ways[1].Percentile(0.99),
                    l.ways[1].PerFrame(l.ways[1].triangles), l.ways[1].Mean() / l.ways[0].Mean());
    }
    const Figures& budget = figures[1];
    // A ratio below 1 means the budget is faster: means of 4 ms against 8 ms would print 0.50.
    std::printf("render: mean %.2f ms, p99 %.2f ms, %.0f triangles, %.0f draw calls, ratio %.2f to full detail\n",
                budget.Mean(), budget.Percentile(0.99), budget.PerFrame(budget.triangles),
                budget.PerFrame(budget.drawCalls), budget.Mean() / figures[0].Mean());
    return 0;
}

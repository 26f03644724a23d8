/*
 * Builds a level and its scenery in a hidden window, adds marker objects to the scene, and renders
 * it twice to compose one picture. Write drives it all: Build fills the scene, Mark adds the
 * markers and collects the stage points in path_, and the two cameras are placed from those points
 * and the first section. Each camera draws into its own half of a double-width frame, and the
 * right half of the first capture is pasted over the second. Mark must come before TopCamera,
 * which frames path_.
 */
#include "tools/preview/LevelPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl/SoundSynth.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"

namespace lf::tools {

namespace {
constexpr float kDeg = 57.29577951308232f;
const Vec4 kPoint{1.0f, 0.85f, 0.1f, 1};
const Vec4 kJump{1.0f, 0.45f, 0.05f, 1};
const Vec4 kWalk{0.15f, 0.85f, 1.0f, 1};
const Vec4 kSpawn{0.95f, 0.15f, 0.2f, 1};
const Vec4 kTarget{0.2f, 0.95f, 0.35f, 1};
}  // namespace

LevelPreview::LevelPreview(const Options& options) : options_(options) {
    SdlWindow::Options w;
    w.title = "Level preview";
    // Both views share one frame side by side, so the window is twice the width of a half.
    w.width = options.width * 2;
    w.height = options.height;
    w.isHidden = true;
    w.isVsync = false;
    w.isResizable = false;
    w.isOffscreenFallback = true;
    window_ = std::make_unique<SdlWindow>(w);
}

LevelPreview::~LevelPreview() {
    // The loop was built on the scene, so it goes first.
    loop_.reset();
    scene_.reset();  // its GL objects go before the context
    window_.reset();
}

std::shared_ptr<Material> LevelPreview::Flat(Vec4 colour) const {
    auto m = std::make_shared<Material>("PreviewMark", "Unlit/Color");
    m->SetColor(colour);
    return m;
}

// Types, sounds and physics settings are set up before any template is read, because the
// templates' contents depend on them.
void LevelPreview::Build() {
    RegisterGameTypes();
    SoundSynth::RegisterClips();  // props name their sounds
    PhysicsSettings::LoadFromContent();
    scene_ = std::make_unique<Scene>();
    loop_ = std::make_unique<MainLoop>(*scene_);
    scene_->AddSubsystem<PhysicsWorld>();
    render_ = &scene_->AddSubsystem<RenderSystem>(*scene_);
    // Scenery and level go into the same scene, scenery first; an empty path is skipped, so a
    // level can be drawn without a world.
    for (const std::string& path : {options_.world, options_.level}) {
        if (path.empty()) continue;
        TreeBuilder builder(*scene_, path);
        builder.Build(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path), nullptr);
    }
}

void LevelPreview::Marker(const std::string& name, Vec3 at, float radius, std::shared_ptr<Material> m) {
    GameObject& g = scene_->CreateObject(name);
    g.transform().SetPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(MeshBuilder::Sphere(radius, 12, 8));
    r.SetSharedMaterial(std::move(m));
    r.isCastShadows = false;
}

void LevelPreview::Segment(Vec3 a, Vec3 b, float width, std::shared_ptr<Material> m) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Points this close give no usable direction, so no bar is drawn.
    if (length < 0.01f) return;
    GameObject& g = scene_->CreateObject("PreviewWalk");
    g.transform().SetPosition((a + b) * 0.5f);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // The bar's length lies along its local z axis, which these angles turn onto the leg. A
    // positive x angle looks down, hence the minus: for d = (3, 3, 0) the pitch is -45 and the yaw
    // 90.
    g.transform().SetEulerAngles({-std::atan2(d.y, flat) * kDeg, std::atan2(d.x, d.z) * kDeg, 0});
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(MeshBuilder::Box({width, width * 0.5f, length}));
    r.SetSharedMaterial(std::move(m));
    r.isCastShadows = false;
}

void LevelPreview::Mark(const Level& level) {
    const Vec3 lift{0, 0.35f, 0};
    // Runs parallel to path_: one flag for each stored point, so both must be pushed together.
    std::vector<bool> jumps;
    for (const Ref<Section>& s : level.sections) {
        // Unset references to sections, points and spawns are passed over, so a partly filled
        // level can still be drawn.
        if (!s) continue;
        for (const Point& p : s->stagePoints) {
            if (!p.pointT) continue;
            // The bare position is kept; the lift is added just for drawing, to hold markers and
            // bars above the ground.
            path_.push_back(p.pointT->position());
            jumps.push_back(p.isJump);
            Marker("PreviewPoint", p.pointT->position() + lift, 0.45f, Flat(p.isJump ? kJump : kPoint));
        }
        for (const EnemySpawn& e : s->enemySpawns) {
            if (!e.spawnPoint) continue;
            GameObject& g = scene_->CreateObject("PreviewSpawn");
            g.transform().SetPosition(e.spawnPoint->position() + Vec3(0, 0.9f, 0));
            auto& r = g.AddComponent<MeshRenderer>();
            r.SetMesh(MeshBuilder::Capsule(0.4f, 1.8f, 10, 3));
            r.SetSharedMaterial(Flat(kSpawn));
        }
        if (s->stageTarget) Marker("PreviewTarget", s->stageTarget->position() + Vec3(0, 0.1f, 0), 0.3f, Flat(kTarget));
    }
    // Legs run through the points of all sections in order, so the last point of one section joins
    // the first of the next. Writing k + 1 on the left keeps the unsigned size from wrapping; a
    // single point gives no leg.
    for (size_t k = 0; k + 1 < path_.size(); ++k) {
        const Vec3 a = path_[k] + lift;
        const Vec3 b = path_[k + 1] + lift;
        // A leg takes its kind from the point it arrives at, so the first point's jump flag
        // affects just its own marker.
        if (!jumps[k + 1]) {
            Segment(a, b, 0.22f, Flat(kWalk));
            continue;
        }
        // A jump leg arcs: two straight halves through a raised middle.
        const Vec3 top = (a + b) * 0.5f + Vec3(0, 1.5f, 0);
        Segment(a, top, 0.22f, Flat(kJump));
        Segment(top, b, 0.22f, Flat(kJump));
    }
}

// Needs at least one point in path_, which Write checks before calling.
Camera& LevelPreview::TopCamera() {
    Vec3 lo = path_.front();
    Vec3 hi = lo;
    for (const Vec3& p : path_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    GameObject& g = scene_->CreateObject("PreviewTop");
    // Looking straight down, the level's start at the bottom of the picture.
    g.transform().SetPosition(centre + Vec3(0, 120, 0));
    g.transform().SetEulerAngles({90, 0, 0});
    Camera& c = g.AddComponent<Camera>();
    c.isOrthographic = true;
    const float aspect = static_cast<float>(options_.width) / static_cast<float>(options_.height);
    // This is half the visible height, so the width is divided by the aspect to compare. At 360 by
    // 480 the aspect is 0.75: a path 30 wide and 20 deep gives max(10, 20) + 9 = 29, the 9 being a
    // margin around the path.
    c.orthographicSize = std::max((hi.z - lo.z) * 0.5f, (hi.x - lo.x) * 0.5f / aspect) + 9;
    c.farClipPlane = 400;
    // The left half of the frame, as x, y, width and height; the player's camera takes the right
    // half.
    c.rect = Vec4(0, 0, 0.5f, 1);
    return c;
}

Camera& LevelPreview::PlayerCamera(const Level& level) {
    GameObject& g = scene_->CreateObject("PreviewPlayer");
    const Section* first = level.sections.empty() ? nullptr : level.sections[0].get();
    // When the first section is missing or has no usable first point, the view falls back to the
    // origin facing yaw 0, even if later sections have points.
    const Transform* stand = first && !first->stagePoints.empty() ? first->stagePoints[0].pointT.get() : nullptr;
    const Vec3 at = stand ? stand->position() : Vec3(0);
    const float yaw = stand ? stand->eulerAngles().y : 0;
    // The game's camera stands 1.6 above the point; a little higher and
    // tilted down shows the section's ground as well as its enemies.
    g.transform().SetPosition(at + Vec3(0, 2.2f, -0.5f));
    g.transform().SetEulerAngles({10, yaw, 0});
    Camera& c = g.AddComponent<Camera>();
    c.fieldOfView = 60;
    c.farClipPlane = 260;
    c.rect = Vec4(0.5f, 0, 0.5f, 1);
    return c;
}

void LevelPreview::Write(const std::filesystem::path& png) {
    Build();
    Screen::SetSize(options_.width * 2, options_.height);
    // Screen and render target get the same doubled size as the captures below, so pixel columns
    // line up with the camera halves.
    render_->SetTargetSize(options_.width * 2, options_.height);
    GameObject* root = nullptr;
    for (GameObject* g : scene_->roots()) {
        // The scenery's roots are in the scene too, so the level is found by its component and not
        // by position.
        if (g->GetComponent<Level>()) root = g;
    }
    if (!root) throw std::runtime_error(options_.level + ": no Level on the template's root");
    const Level& level = *root->GetComponent<Level>();
    Mark(level);
    if (path_.empty()) throw std::runtime_error(options_.level + ": the level has no stage point");
    Camera& player = PlayerCamera(level);
    Camera& top = TopCamera();
    // The player's view in the world's haze; the view from above in clear air.
    top.SetEnabled(false);
    loop_->Frame(1.0f / 60);
    // Read back before the second frame is drawn, which would replace these pixels.
    PixelImage right = Screenshot::Capture(options_.width * 2, options_.height);
    player.SetEnabled(false);
    top.SetEnabled(true);
    if (Atmosphere* sky = RenderWorld::For(*scene_).atmosphere()) {
        // The sky colour is copied before the sky's object is switched off, so the view from above
        // keeps a matching background. Without scenery there may be no atmosphere, and the camera
        // keeps its own colour.
        top.backgroundColor = sky->skyColor;
        sky->gameObject().SetActive(false);
    }
    render_->environment().fog = TypeFog::None;
    loop_->Frame(1.0f / 60);
    PixelImage both = Screenshot::Capture(options_.width * 2, options_.height);
    // Only columns from width to twice the width are copied, 360 to 719 by default, so the view
    // from above in the left half stays.
    for (int y = 0; y < options_.height; ++y) {
        for (int x = options_.width; x < options_.width * 2; ++x) both.Set(x, y, right.At(x, y));
    }
    PngFile::Write(png, both);
}

}  // namespace lf::tools

/*
 * Draws one icon at a time through a hidden window's GL context. Draw makes a fresh IconScene for
 * the entry, calls Build and then Photograph, and lets the scene go before the CPU work in
 * IconCompositor begins. Photograph runs the main loop by hand in fixed steps, so the models
 * settle before time is stopped for the two pictures.
 */
#include "tools/icons/IconRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"
#include "game/flow/GameTypes.h"
#include "tools/icons/IconCompositor.h"
#include "tools/icons/IconStaging.h"

namespace lf::tools {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDegrees = 0.017453292519943295f;

// One icon's scene: built, lit, framed, photographed, then gone.
class IconScene {
public:
    IconScene(const IconEntry& entry, int size) : entry_(entry), size_(size) {
        render_ = &scene_.AddSubsystem<RenderSystem>(scene_);
        Screen::SetSize(size, size);
        render_->SetTargetSize(size, size);
        RenderEnvironment& env = render_->environment();
        // A studio: bright sky light, warm bounce from below, no haze.
        env.ambientSky = Vec3(0.62f, 0.66f, 0.76f);
        env.ambientGround = Vec3(0.42f, 0.36f, 0.32f);
        env.fog = TypeFog::None;
        env.shadowStrength = 0.45f;
        env.shadowMapSize = 2048;
        env.shadowCasterMinSize = 0;
    }
    // The time scale is not part of the scene; left at 0 it would keep the next icon's models from
    // settling. Here it is also put back when Build or Photograph throws.
    ~IconScene() { Time::SetTimeScale(1); }

    void Build() {
        for (const IconModel& m : entry_.models) {
            const auto json = Template::ReadJsonFile((Assets::ContentRoot() / m.templatePath).string(), m.templatePath);
            TreeBuilder builder(scene_, m.templatePath);
            GameObject& g = builder.Build(IconStaging::Stage(json, m.pose, m.templatePath), nullptr);
            g.transform().SetPosition(m.position);
            g.transform().SetEulerAngles(m.rotation);
            // The models share one clock, so the longest wait counts for the whole scene.
            settle_ = std::max(settle_, m.pose.settleSeconds);
        }
    }

    PixelImage Photograph() {
        Camera& camera = Frame();
        loop_.Frame(kFrame);
        // A first aim from the bounds after one frame; the second follows the settling, which may
        // have moved or grown the models.
        Aim(camera);
        // Rounds up to whole frames: 0.11 s gives 7 steps of 1/60 s.
        for (float t = 0; t < settle_; t += kFrame) loop_.Frame(kFrame);
        Aim(camera);
        Time::SetTimeScale(0);  // the same moment twice
        // From here on the background alone may differ, since Unblend gets alpha by comparing the
        // two pictures.
        camera.backgroundColor = Vec4(0, 0, 0, 1);
        loop_.Frame(kFrame);
        const PixelImage onBlack = Screenshot::Capture(size_, size_);
        camera.backgroundColor = Vec4(1, 1, 1, 1);
        loop_.Frame(kFrame);
        const PixelImage onWhite = Screenshot::Capture(size_, size_);
        return IconCompositor::Unblend(onBlack, onWhite);
    }

private:
    Camera& Frame() {
        GameObject& g = scene_.CreateObject("IconCamera");
        Camera& c = g.AddComponent<Camera>();
        c.fieldOfView = entry_.view.fieldOfView;
        c.nearClipPlane = 0.02f;
        c.farClipPlane = 100;
        GameObject& sun = scene_.CreateObject("IconSun");
        Light& l = sun.AddComponent<Light>();
        l.color = Vec4(1, 0.97f, 0.9f, 1);
        l.intensity = 1.15f;
        l.isShadows = true;
        sun_ = &sun;
        return c;
    }

    Bounds Drawn() const {
        bool isFirst = true;
        Bounds all;
        for (GameObject* root : scene_.roots()) {
            for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
                const Bounds b = r->bounds();
                // The first box replaces the default one, which would otherwise count as part of
                // the drawing.
                if (isFirst) all = b;
                all.Encapsulate(b.min());
                all.Encapsulate(b.max());
                isFirst = false;
            }
        }
        return all;
    }

    // Far enough along the view direction for the whole box to fit; the
    // crop afterwards centres and fills the picture exactly.
    void Aim(Camera& camera) {
        const Bounds b = Drawn();
        const Vec3 dir = glm::normalize(entry_.view.direction);
        // The floor keeps the camera off the centre when the box has shrunk to a point.
        const float radius = std::max(glm::length(b.extents), 0.05f);
        // The sine fits the sphere around the box into the view cone, and 1.08 adds some air:
        // radius 1 at 24 degrees gives 1 / 0.208 * 1.08, about 5.2 units.
        const float distance = radius / std::sin(entry_.view.fieldOfView * 0.5f * kDegrees) * 1.08f;
        Transform& t = camera.transform();
        t.SetPosition(b.center + dir * distance);
        t.SetForward(-dir);
        // The light's direction is given as seen from the camera.
        const Vec3 l = glm::normalize(entry_.view.lightDirection);
        // Needs the camera already turned. z points toward the viewer, against the camera's
        // forward, hence the minus: a light of (0, 0, -1) travels straight away from the viewer.
        const Vec3 world = t.right() * l.x + t.up() * l.y - t.forward() * l.z;
        sun_->transform().SetForward(glm::normalize(world));
    }

    const IconEntry& entry_;
    int size_;
    // Declared before loop_, which is built from it and is destroyed first.
    Scene scene_;
    MainLoop loop_{scene_};
    RenderSystem* render_ = nullptr;
    GameObject* sun_ = nullptr;
    float settle_ = 0;
};

}  // namespace

IconRenderer::IconRenderer(int renderSize) : renderSize_(renderSize) {
    SdlWindow::Options w;
    w.title = "Icons";
    w.width = renderSize;
    w.height = renderSize;
    w.isHidden = true;
    w.isVsync = false;
    w.isResizable = false;
    w.isOffscreenFallback = true;
    window_ = std::make_unique<SdlWindow>(w);
    RegisterGameTypes();
}

// Defined here, where SdlWindow is a complete type; the header's forward declaration is too little
// for unique_ptr to delete it.
IconRenderer::~IconRenderer() = default;

PixelImage IconRenderer::Draw(const IconEntry& entry, const IconList& list) {
    PixelImage cut;
    {
        IconScene scene(entry, renderSize_);
        scene.Build();
        cut = scene.Photograph();
    }
    IconCompositor::Look look;
    look.outlineColour = entry.outlineColour;
    look.outlineWidth = entry.outlineWidth;
    look.shadowColour = entry.shadowColour;
    look.shadowOffset = entry.shadowOffset;
    look.shadowBlur = entry.shadowBlur;
    // Fit comes first because the outline, shadow offset and blur are in pixels of the finished
    // icon, not of the render.
    return IconCompositor::Decorate(IconCompositor::Fit(cut, list.size, list.margin), look);
}

}  // namespace lf::tools

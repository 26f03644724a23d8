#pragma once
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/gl/DebugOverlay.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/RenderEnvironment.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"

namespace lf {

class Font;
class Scene;
class TextRenderer;
class TextureCache;
class UiRenderer;

// Draws a scene in the Present phase of each frame: every camera in depth
// order (3D world), then the canvases, then the debug overlay. Made with a
// current GL context; throws std::runtime_error when the font cannot be found
// (naming the package) or a shader does not build.
class RenderSystem final : public Subsystem {
public:
    struct Stats {
        int drawCalls = 0;
        int drawnItems = 0;
        int culledItems = 0;
        int shadowCasters = 0;
        int particles = 0;
        int triangles = 0;  // the 3D passes: meshes (shadows included), particles and trails
        int uiDrawCalls = 0;
        int cameras = 0;
    };

    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    // The drawable's size in pixels; the window sets it each frame.
    void SetTargetSize(int width, int height);
    // The size the game is drawn at (the screen size the game sees); when
    // smaller than the target, the picture is drawn offscreen and scaled up.
    // Zero or less: the target's size.
    void SetRenderSize(int width, int height);
    // Off: frames run the same but nothing is drawn (to measure the simulation alone).
    void SetDrawing(bool isDrawing) { isDrawing_ = isDrawing; }
    bool isDrawing() const { return isDrawing_; }

    RenderEnvironment& environment() { return environment_; }
    DebugOverlay& overlay() { return *overlay_; }
    const Stats& lastStats() const { return stats_; }
    const GlContextInfo& context() const { return context_; }
    TextRenderer& text() { return *text_; }

    void Present() override;

private:
    void DrawCameras(GLuint framebuffer);
    GLuint BeginTarget();

    Scene& scene_;
    GlContextInfo context_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    std::unique_ptr<DebugOverlay> overlay_;
    RenderEnvironment environment_;
    Stats stats_;
    int width_ = 1;
    int height_ = 1;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
    RenderTarget scaled_;
    int framesSincePrune_ = 0;
    bool isDrawing_ = true;
};

}  // namespace lf

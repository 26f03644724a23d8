/*
 * Runs one frame from clear to window. Present picks the target framebuffer, clears it, draws the
 * cameras, the UI and the overlay into it, and scales the result to the window if it was
 * offscreen. BeginTarget settles renderWidth_ and renderHeight_, which the viewport, UI and
 * overlay read afterwards, so it has to come before any drawing.
 */
#include "engine/render/gl/RenderSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Font.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/TextRenderer.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiRenderer.h"

namespace lf {

namespace {

constexpr int kPruneEveryFrames = 300;

std::unique_ptr<Font> OpenGameFont() {
    const FontLocator::Found found = FontLocator::Find();
    return std::make_unique<Font>(found.file, found.faceIndex);
}

}  // namespace

// Members are built in declaration order, which matters: the texture cache and text renderer take
// the font, and the renderers after them take those.
RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene),
      context_(GlContextInfo::Query()),
      font_(OpenGameFont()),
      textures_(std::make_unique<TextureCache>(font_.get())),
      text_(std::make_unique<TextRenderer>(*font_, 1024)),
      sceneRenderer_(std::make_unique<SceneRenderer>(context_, *textures_)),
      uiRenderer_(std::make_unique<UiRenderer>(context_, *textures_, *text_)),
      overlay_(std::make_unique<DebugOverlay>(context_, *textures_, *text_)) {}

// Defined here, where the types behind the unique_ptr members are complete.
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTargetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderSystem::SetRenderSize(int width, int height) {
    renderWidth_ = width;
    renderHeight_ = height;
}

// Where this frame is drawn: the window, or the smaller offscreen picture.
GLuint RenderSystem::BeginTarget() {
    const bool isScaled = renderWidth_ > 0 && renderHeight_ > 0 && (renderWidth_ != width_ || renderHeight_ != height_);
    // A 1280x720 render size in a 1920x1080 window goes offscreen; an equal or unset size, or a
    // refused framebuffer, falls back to the window and 0, which tells Present to skip the blit.
    if (!isScaled || !scaled_.Ensure(renderWidth_, renderHeight_)) {
        renderWidth_ = width_;
        renderHeight_ = height_;
        return 0;
    }
    return scaled_.framebuffer();
}

void RenderSystem::DrawCameras(GLuint framebuffer) {
    std::vector<Camera*> cameras = RenderWorld::For(scene_).cameras();
    // Sorts a copy, lowest depth first, so higher depths draw later; being stable, it keeps
    // cameras of equal depth in the order RenderWorld lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const RenderWorld& world = RenderWorld::For(scene_);
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        SceneRenderer::Stats s;
        sceneRenderer_->Render(world, *camera, environment_, framebuffer, s);
        stats_.drawCalls += s.drawCalls;
        stats_.drawnItems += s.drawnItems;
        stats_.culledItems += s.culledItems;
        stats_.shadowCasters += s.shadowCasters;
        stats_.particles += s.particles;
        stats_.triangles += s.triangles;
        ++stats_.cameras;
    }
}

void RenderSystem::Present() {
    // Leaves stats_ at the last drawn frame and holds the prune counter.
    if (!isDrawing_) return;
    stats_ = {};
    overlay_->AddFrameTime(Time::unscaledDeltaTime());
    const GLuint framebuffer = BeginTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, renderWidth_, renderHeight_);
    // glClear obeys the scissor box and the depth mask, so state left by earlier drawing could
    // leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.05f, 0.05f, 0.07f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawCameras(framebuffer);
    stats_.uiDrawCalls = uiRenderer_->Render(scene_, renderWidth_, renderHeight_);
    stats_.drawCalls += stats_.uiDrawCalls;
    // Taken before the overlay draws, so its own draw calls are not in the figures.
    DebugOverlay::Figures figures{stats_.drawCalls, stats_.drawnItems, stats_.culledItems, stats_.particles};
    overlay_->Draw(scene_, Camera::main(), figures, renderWidth_, renderHeight_);
    if (framebuffer != 0) scaled_.BlitToWindow(width_, height_);
    if (++framesSincePrune_ >= kPruneEveryFrames) {
        framesSincePrune_ = 0;
        sceneRenderer_->Prune();
    }
}

}  // namespace lf

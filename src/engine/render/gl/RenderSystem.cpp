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

RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene),
      context_(GlContextInfo::Query()),
      font_(OpenGameFont()),
      textures_(std::make_unique<TextureCache>(font_.get())),
      text_(std::make_unique<TextRenderer>(*font_, 1024)),
      sceneRenderer_(std::make_unique<SceneRenderer>(context_, *textures_)),
      uiRenderer_(std::make_unique<UiRenderer>(context_, *textures_, *text_)),
      overlay_(std::make_unique<DebugOverlay>(context_, *textures_, *text_)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTargetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderSystem::DrawCameras() {
    std::vector<Camera*> cameras = RenderWorld::For(scene_).cameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const RenderWorld& world = RenderWorld::For(scene_);
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        SceneRenderer::Stats s;
        sceneRenderer_->Render(world, *camera, environment_, s);
        stats_.drawCalls += s.drawCalls;
        stats_.drawnItems += s.drawnItems;
        stats_.culledItems += s.culledItems;
        stats_.shadowCasters += s.shadowCasters;
        stats_.particles += s.particles;
        ++stats_.cameras;
    }
}

void RenderSystem::Present() {
    if (!isDrawing_) return;
    stats_ = {};
    overlay_->AddFrameTime(Time::unscaledDeltaTime());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.05f, 0.05f, 0.07f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawCameras();
    stats_.uiDrawCalls = uiRenderer_->Render(scene_, width_, height_);
    stats_.drawCalls += stats_.uiDrawCalls;
    DebugOverlay::Figures figures{stats_.drawCalls, stats_.drawnItems, stats_.culledItems, stats_.particles};
    overlay_->Draw(scene_, Camera::main(), figures, width_, height_);
    if (++framesSincePrune_ >= kPruneEveryFrames) {
        framesSincePrune_ = 0;
        sceneRenderer_->Prune();
    }
}

}  // namespace lf

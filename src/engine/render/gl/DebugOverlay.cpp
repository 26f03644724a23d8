/*
 * Draws the debug view over a finished frame: first the physics shapes as lines seen through the
 * camera, then a panel of figures in the top left corner. Draw does nothing while the overlay is
 * hidden. Describe builds the panel's text from the frame timer, the caller's figures and the
 * scene's physics world, if it has one. The viewport, depth and blend settings are changed and not
 * put back, so later drawing must set its own.
 */
#include "engine/render/gl/DebugOverlay.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/PhysicsWireframe.h"
#include "engine/render/gl/TextRenderer.h"
#include "engine/render/gl/TextureCache.h"

#include <btBulletDynamicsCommon.h>

namespace lf {

DebugOverlay::DebugOverlay(const GlContextInfo& context, TextureCache& textures, TextRenderer& text)
    : textures_(textures), text_(text), batch_(context), lines_(context) {}

// Gives four lines with or without physics, which keeps the text's height steady in a panel of
// fixed size.
std::string DebugOverlay::Describe(Scene& scene, const Figures& f) const {
    std::string out = fmt::format("frame {:.2f} ms (worst {:.2f})\n", timer_.averageMs(), timer_.worstMs());
    out += fmt::format("draw calls {}  drawn {}  culled {}\n", f.drawCalls, f.drawnItems, f.culledItems);
    out += fmt::format("particles {}  objects {}\n", f.particles, scene.objectCount());
    if (PhysicsWorld* physics = PhysicsWorld::Find(scene)) {
        out += fmt::format("bodies {}  colliders {}  contacts {}", physics->bodyCount(),
                           physics->bullet().getNumCollisionObjects(), physics->touchingPairCount());
    } else {
        out += "no physics";
    }
    return out;
}

void DebugOverlay::Draw(Scene& scene, const Camera* camera, const Figures& figures, int width, int height) {
    if (!isVisible_) return;
    PhysicsWorld* physics = PhysicsWorld::Find(scene);
    // The order matters: the null tests guard the dereference, and Collect both fills lines_ and
    // returns the count that decides whether to draw.
    if (camera && physics && PhysicsWireframe::Collect(*physics, lines_) > 0) {
        const Vec4 px = camera->pixelRect();
        // The lines must land on the camera's own part of the window to match what it drew.
        glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z),
                   static_cast<GLsizei>(px.w));
        // Without the depth test, shapes hidden behind scenery show too.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        lines_.Draw(camera->projectionMatrix() * camera->worldToCameraMatrix());
    }
    // Back to the full window, as the lines may have narrowed the viewport. The states are set
    // again because the block above may have been skipped.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The text scales with the window: a height of 1080 gives 22 pixels and a panel of 484 by
    // 123.2; below 624 the minimum of 12 holds.
    const int pixelSize = std::max(12, height / 48);
    const float panelWidth = static_cast<float>(pixelSize) * 22.0f;
    const float panelHeight = static_cast<float>(pixelSize) * 5.6f;
    // Measured upwards from the bottom edge, so this leaves 8 pixels free at the top; the panel's
    // rect starts at top minus its height.
    const float top = static_cast<float>(height) - 8.0f;
    batch_.Begin(width, height);
    batch_.SetTexture(&textures_.White(), false);
    batch_.AddRect({8, top - panelHeight, panelWidth, panelHeight}, {0, 0, 1, 1}, Vec4(0, 0, 0, 0.6f));
    TextRenderer::Request request;
    const std::string text = Describe(scene, figures);
    request.text = text;
    request.rect = Vec4(16, top - panelHeight, panelWidth - 16, panelHeight - 6);
    request.pixelSize = pixelSize;
    request.isWrap = false;
    request.isRich = false;
    request.colour = Vec4(0.85f, 1.0f, 0.7f, 1);
    // Goes into the same batch after the panel's rect, so that the text lies over the dark
    // background.
    text_.Draw(batch_, request);
    batch_.End();
}

}  // namespace lf

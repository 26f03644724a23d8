/*
 * Draws the UI by walking each root canvas depth first and queueing triangles in one shared batch.
 * The text renderer is handed that same batch, so images and texts keep their hierarchy order.
 * Masks work by changing stencil state between flushes, with the current nesting depth passed down
 * the walk. Render sets up the GL state the walk relies on, so the other methods are meant to run
 * inside it.
 */
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/MaskFlag.h"
#include "engine/render/gl/TextRenderer.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiImageMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

namespace {

// World x and y serve directly as screen pixels; z is dropped.
Vec2 ToScreen(const Transform& t, Vec2 p) { return Vec2(t.TransformPoint(Vec3(p, 0))); }

// Anchors count through rows of three, so the remainder is the column and the quotient the row: 5
// gives column 2, row 1. Both casts rely on the enums keeping their order.
TextLayout::TypeAlignH AlignH(TypeTextAnchor a) { return static_cast<TextLayout::TypeAlignH>(static_cast<int>(a) % 3); }

// The anchors run from the top row; layout's vertical modes are top, middle, bottom.
TextLayout::TypeAlignV AlignV(TypeTextAnchor a) { return static_cast<TextLayout::TypeAlignV>(static_cast<int>(a) / 3); }

}  // namespace

UiRenderer::UiRenderer(const GlContextInfo& context, TextureCache& textures, TextRenderer& text)
    : textures_(textures), text_(text), batch_(context) {}

void UiRenderer::DrawImage(const Image& image) {
    Vec4 colour = image.drawColor();
    const Sprite* sprite = image.sprite.get();
    // The tint also scales alpha, so the transparency test has to come after it.
    if (sprite) colour *= sprite->tint;
    if (colour.a <= 0) return;
    const std::vector<UiImageMesh::Corner> corners = UiImageMesh::Build(image);
    if (corners.empty()) return;
    // With the white texture the vertex colour comes out unchanged, which is how a plain coloured
    // image is drawn.
    batch_.SetTexture(sprite ? &textures_.ForSprite(*sprite) : &textures_.White(), false, image.alphaCutoff);
    const Transform& t = image.transform();
    // Corners are still in the object's own space; transforming each one here carries its rotation
    // and scale into the triangles.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        batch_.AddTriangle(QuadBatch::MakeVertex(ToScreen(t, corners[i].position), corners[i].uv, colour),
                           QuadBatch::MakeVertex(ToScreen(t, corners[i + 1].position), corners[i + 1].uv, colour),
                           QuadBatch::MakeVertex(ToScreen(t, corners[i + 2].position), corners[i + 2].uv, colour));
    }
}

void UiRenderer::DrawText(const Text& text) {
    if (text.text.empty()) return;
    const Vec4 colour = text.drawColor();
    if (colour.a <= 0) return;
    auto& rt = text.rectTransform();
    const RectTransform::Rect screen = rt.ScreenRect();
    // The sign is dropped so a mirrored object still gets a positive glyph size.
    const float scale = std::abs(text.transform().lossyScale().y);
    TextRenderer::Request request;
    request.text = text.text;
    request.rect = Vec4(screen.min, screen.size);
    // Glyphs are requested at their final size instead of being scaled afterwards: font size 24 at
    // scale 1.5 asks for 36. The lower limit of 1 covers scales near zero.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    request.alignH = AlignH(text.alignment);
    request.alignV = AlignV(text.alignment);
    request.isRich = text.isRichText;
    request.lineSpacing = text.lineSpacing;
    request.colour = colour;
    text_.Draw(batch_, request);
}

// Graphics on one object are drawn in component order, so a later one lies on top.
void UiRenderer::DrawGraphics(GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isDestroying() || !c->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(*image);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            DrawText(*text);
        }
    }
}

// The first live, enabled mask counts; further ones on the same object add no nesting level.
Component* UiRenderer::FindMask(GameObject& object) const {
    for (const auto& c : object.components()) {
        if (!c->isDestroying() && c->enabled() && MaskFlag::IsMask(*c)) return c.get();
    }
    return nullptr;
}

// Masks nest by stencil value: inside n masks a pixel holds n. A mask's
// graphic raises the value where it covers (on the way in) and lowers it again
// (on the way out), so its children pass the stencil test only over it.
void UiRenderer::WriteMask(GameObject& object, int maskDepth, bool isPush, bool isVisible) {
    // Triangles queued so far belong to the old stencil state and must be drawn before it changes.
    batch_.Flush();
    // At depth 1 the way in turns 1 into 2 and the way out turns 2 back into 1. Where the mask's
    // own graphics overlap, a pixel still changes once, because after the first change it no
    // longer passes the test.
    glStencilFunc(GL_EQUAL, isPush ? maskDepth : maskDepth + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, isPush ? GL_INCR : GL_DECR);
    // Stencil writes go on while colour writes are off, so a hidden mask still clips.
    if (!isVisible) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawGraphics(object);
    // The mask's triangles must reach the stencil buffer before the state is put back.
    batch_.Flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // On the way in this leaves the test set for the children, on the way out for the siblings
    // that follow.
    glStencilFunc(GL_EQUAL, isPush ? maskDepth + 1 : maskDepth, 0xFF);
}

void UiRenderer::DrawTree(GameObject& object, int maskDepth) {
    if (!object.activeInHierarchy()) return;
    Component* mask = FindMask(object);
    if (mask) {
        // A visible mask paints its graphic here, beneath its children.
        WriteMask(object, maskDepth, true, MaskFlag::ShowsGraphic(*mask));
    } else {
        DrawGraphics(object);
    }
    const int childDepth = mask ? maskDepth + 1 : maskDepth;
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DrawTree(child->gameObject(), childDepth);
    // Runs after the whole subtree, and hidden, since painting the graphic again would cover the
    // children.
    if (mask) WriteMask(object, maskDepth, false, false);
}

int UiRenderer::Render(Scene& scene, int width, int height) {
    UiEventSystem& events = UiEventSystem::Of(scene);
    events.LayoutAll();
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : events.canvases()) {
        // Canvases below a root are reached by the tree walk; listing them here too would draw
        // them twice.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.get());
    }
    // The stable sort keeps canvases of equal order in the sequence the event system lists them.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75,
    // where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearStencil(0);
    // Clearing obeys the stencil write mask, so all eight bits have to be open first.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    // Zero is the level outside any mask, matching the depth each root starts with.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    batch_.ResetCounters();
    batch_.Begin(width, height);
    for (Canvas* canvas : roots) DrawTree(canvas->gameObject(), 0);
    batch_.End();
    glDisable(GL_STENCIL_TEST);
    return batch_.drawCalls();
}

}  // namespace lf

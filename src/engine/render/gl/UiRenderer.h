#pragma once
#include "engine/core/MathUtil.h"
#include "engine/render/gl/QuadBatch.h"

namespace lf {

class Component;
class GameObject;
class GlContextInfo;
class GlTexture;
class Image;
class Scene;
class Sprite;
class Text;
class TextRenderer;
class TextureCache;

// Draws the scene's canvases over everything, lowest sorting order first,
// each tree in hierarchy order (later siblings on top): images (colour or
// sprite; simple, 9-sliced, tiled or filled in every fill method) and texts.
// A component named "Mask" clips its object's children to its own graphic
// through the stencil buffer.
class UiRenderer {
public:
    UiRenderer(const GlContextInfo& context, TextureCache& textures, TextRenderer& text);

    // Returns the draw calls spent.
    int Render(Scene& scene, int width, int height);

private:
    void DrawTree(GameObject& object, int maskDepth);
    void DrawGraphics(GameObject& object);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    Component* FindMask(GameObject& object) const;
    void WriteMask(GameObject& object, int maskDepth, bool isPush, bool isVisible);

    TextureCache& textures_;
    TextRenderer& text_;
    QuadBatch batch_;
};

}  // namespace lf

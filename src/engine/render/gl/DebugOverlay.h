#pragma once
#include <string>

#include "engine/render/gl/FrameTimer.h"
#include "engine/render/gl/LineBatch.h"
#include "engine/render/gl/QuadBatch.h"

namespace lf {

class Camera;
class GlContextInfo;
class Scene;
class TextRenderer;
class TextureCache;

// Figures for whoever tunes the game: frame time, draw calls, what was culled,
// physics bodies and colliders, the latter also drawn as wireframes in the
// main camera's view. Off until toggled (F3 in the windowed runner).
class DebugOverlay {
public:
    struct Figures {
        int drawCalls = 0;
        int drawnItems = 0;
        int culledItems = 0;
        int particles = 0;
    };

    DebugOverlay(const GlContextInfo& context, TextureCache& textures, TextRenderer& text);

    bool isVisible() const { return isVisible_; }
    void SetVisible(bool isVisible) { isVisible_ = isVisible; }
    void Toggle() { isVisible_ = !isVisible_; }
    void AddFrameTime(float seconds) { timer_.Add(seconds); }

    void Draw(Scene& scene, const Camera* camera, const Figures& figures, int width, int height);
    // The panel's text, one figure a line.
    std::string Describe(Scene& scene, const Figures& figures) const;

private:
    TextureCache& textures_;
    TextRenderer& text_;
    QuadBatch batch_;
    LineBatch lines_;
    FrameTimer timer_;
    bool isVisible_ = false;
};

}  // namespace lf

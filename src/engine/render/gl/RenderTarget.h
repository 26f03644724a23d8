#pragma once
#include "engine/render/gl/GlApi.h"

namespace lf {

// An offscreen picture with depth and stencil, for drawing the game at a
// lower resolution than the window and scaling it up, as a phone does when
// the game asks for a smaller resolution.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False when the driver refuses the framebuffer (the caller then draws to the window).
    bool Ensure(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    // Scales the picture over the window's whole framebuffer.
    void BlitToWindow(int windowWidth, int windowHeight) const;

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace lf

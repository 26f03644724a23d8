/*
 * Owns a framebuffer with colour and depth-stencil renderbuffers and rebuilds it only when the
 * requested size changes. Ensure comes first, then the caller binds and draws, and BlitToWindow
 * copies the colour out. Renderbuffers are enough because the picture leaves by blit, not by being
 * sampled as a texture.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/core/Log.h"

namespace lf {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    // Zeroed so a second call deletes nothing and Ensure sees no target.
    framebuffer_ = colour_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Ensure(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return true;
    Release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the window bound, so the caller has to bind framebuffer() itself before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warn("drawing at the window's resolution: the driver refuses a {}x{} framebuffer ({:#x})", width, height,
                  status);
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches each axis on its own, with no letterbox. Linear filtering is allowed because only
    // colour is copied; GL rejects it for depth or stencil.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace lf

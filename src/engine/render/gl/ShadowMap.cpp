/*
 * Owns the depth texture and framebuffer of the shadow pass. Ensure must return true before
 * BeginDraw, which otherwise binds framebuffer 0, the default one; the map is bound for reading
 * afterwards.
 */
#include "engine/render/gl/ShadowMap.h"

#include "engine/core/Log.h"

namespace lf {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    depth_ = GlTexture();
    size_ = 0;
}

bool ShadowMap::Ensure(int size) {
    if (framebuffer_ && size == size_) return true;
    Release();
    depth_ = GlTexture::Create(size, size, GlTexture::TypeFormat::Depth24, nullptr, {true, false, false});
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    const GLenum none = GL_NONE;
    // With depth alone attached, colour drawing and reading are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warn("shadows off: the driver refuses a {}x{} depth framebuffer ({:#x})", size, size, status);
        // Frees the half-made map, so isReady() is false and the next Ensure tries again.
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::BeginDraw(int readingUnit) {
    // Still bound for sampling from the last frame, the map would be read and
    // written at once: drivers then synchronise on every draw into it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(readingUnit));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask: left off by an earlier draw, it would keep last frame's depth.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace lf

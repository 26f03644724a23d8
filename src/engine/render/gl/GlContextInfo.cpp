/*
 * Reads the current context's version, renderer and texture limit, and picks the shader header
 * that suits its dialect.
 */
#include "engine/render/gl/GlContextInfo.h"

#include "engine/render/gl/GlApi.h"

namespace lf {

namespace {
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString returns null on an error, which must not reach the std::string constructor.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}
}  // namespace

GlContextInfo GlContextInfo::Query() {
    GlContextInfo info;
    info.version_ = GlString(GL_VERSION);
    info.renderer_ = GlString(GL_RENDERER);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    info.isGles_ = info.version_.rfind("OpenGL ES", 0) == 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If the query yields nothing, the member's default limit stays.
    if (maxSize > 0) info.maxTextureSize_ = maxSize;
    return info;
}

GlContextInfo GlContextInfo::Make(bool isGles, std::string version) {
    GlContextInfo info;
    info.isGles_ = isGles;
    info.version_ = std::move(version);
    return info;
}

std::string GlContextInfo::ShaderPreamble() const {
    if (!isGles_) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

}  // namespace lf

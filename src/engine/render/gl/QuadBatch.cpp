/*
 * Gathers coloured, textured triangles on the CPU and draws them when the state changes or the
 * batch ends. A pass runs Begin, then SetTexture before the shapes it applies to, then End; quads
 * and rectangles reduce to AddTriangle. The texture, coverage flag and cutoff are shared by the
 * pending vertices, which is why changing one forces a draw first.
 */
#include "engine/render/gl/QuadBatch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/ShaderSources.h"

namespace lf {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

QuadBatch::QuadBatch(const GlContextInfo& context)
    : program_(ShaderProgram::Build(context, "ui", "", ShaderSources::UiVertex(), ShaderSources::UiFragment())),
      stream_(sizeof(Vertex), {{0, 2, GL_FLOAT, false, offsetof(Vertex, position)},
                               {1, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                               {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour)}}) {}

QuadBatch::~QuadBatch() = default;

QuadBatch::Vertex QuadBatch::MakeVertex(Vec2 position, Vec2 uv, const Vec4& c) {
    return {position, uv, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

// Vertices left from an unfinished pass are dropped here. The projection maps (0, 0) to the
// bottom-left corner and (width, height) to the top-right.
void QuadBatch::Begin(int width, int height) {
    vertices_.clear();
    texture_ = nullptr;
    program_.Use();
    program_.Set("uProjection", glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
    program_.Set("uTexture", 0);
}

void QuadBatch::SetTexture(const GlTexture* texture, bool isCoverage, float alphaCutoff) {
    if (texture == texture_ && isCoverage == isCoverage_ && alphaCutoff == alphaCutoff_) return;
    Flush();
    texture_ = texture;
    isCoverage_ = isCoverage;
    alphaCutoff_ = alphaCutoff;
}

void QuadBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void QuadBatch::AddQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], const Vec4& colour) {
    const Vertex v0 = MakeVertex(p[0], uv[0], colour);
    const Vertex v1 = MakeVertex(p[1], uv[1], colour);
    const Vertex v2 = MakeVertex(p[2], uv[2], colour);
    const Vertex v3 = MakeVertex(p[3], uv[3], colour);
    // Both triangles share the p[0]-p[2] diagonal and keep the corners' winding.
    AddTriangle(v0, v1, v2);
    AddTriangle(v0, v2, v3);
}

void QuadBatch::AddRect(const Vec4& r, const Vec4& t, const Vec4& colour) {
    // A rect of (10, 20, 30, 40) gives corners (10, 20), (40, 20), (40, 60) and (10, 60).
    const Vec2 p[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    const Vec2 uv[4] = {{t.x, t.y}, {t.x + t.z, t.y}, {t.x + t.z, t.y + t.w}, {t.x, t.y + t.w}};
    AddQuad(p, uv, colour);
}

void QuadBatch::Flush() {
    // Without a texture the pending vertices are discarded, not kept for a later one.
    if (vertices_.empty() || !texture_) {
        vertices_.clear();
        return;
    }
    // Bound again because other drawing may have switched programs since Begin.
    program_.Use();
    program_.Set("uIsCoverage", isCoverage_ ? 1.0f : 0.0f);
    program_.Set("uAlphaCutoff", alphaCutoff_);
    texture_->Bind(0);
    stream_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace lf

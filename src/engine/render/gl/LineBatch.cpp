/*
 * Queues line segments as pairs of coloured vertices on the CPU and draws whatever has been queued
 * in one GL call. Nothing reaches the GPU until then.
 */
#include "engine/render/gl/LineBatch.h"

#include <cstddef>

#include "engine/render/gl/ShaderSources.h"

namespace lf {

LineBatch::LineBatch(const GlContextInfo& context)
    : program_(ShaderProgram::Build(context, "lines", "", ShaderSources::LineVertex(), ShaderSources::LineFragment())),
      stream_(sizeof(Vertex),
              {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)}, {1, 4, GL_FLOAT, false, offsetof(Vertex, colour)}}) {}

LineBatch::~LineBatch() = default;

void LineBatch::Add(const Vec3& from, const Vec3& to, const Vec4& colour) {
    vertices_.push_back({from, colour});
    vertices_.push_back({to, colour});
}

int LineBatch::Draw(const Mat4& viewProjection) {
    if (vertices_.empty()) return 0;
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    stream_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    // Clearing keeps the vector's capacity, so a steady number of lines per frame soon stops
    // allocating.
    vertices_.clear();
    return 1;
}

}  // namespace lf

#include "engine/render/gl/LineBatch.h"

#include <cstddef>

#include "engine/render/gl/ShaderSources.h"

namespace lf {

LineBatch::LineBatch(const GlContextInfo& context)
    : program_(ShaderProgram::Build(context, "lines", "", ShaderSources::LineVertex(), ShaderSources::LineFragment())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
}

LineBatch::~LineBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void LineBatch::Add(const Vec3& from, const Vec3& to, const Vec4& colour) {
    vertices_.push_back({from, colour});
    vertices_.push_back({to, colour});
}

int LineBatch::Draw(const Mat4& viewProjection) {
    if (vertices_.empty()) return 0;
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    return 1;
}

}  // namespace lf

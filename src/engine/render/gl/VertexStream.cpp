/*
 * Records a vertex layout once in a vertex array, then refills the buffer behind it on request.
 * Construction, uploads and destruction all need the GL context to be current.
 */
#include "engine/render/gl/VertexStream.h"

#include <algorithm>

namespace lf {

VertexStream::VertexStream(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.index);
        // The call ties the attribute to the buffer bound at this moment, so the buffer must be
        // bound first. The offset is in bytes and travels as a pointer.
        glVertexAttribPointer(a.index, a.components, a.type, a.isNormalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

VertexStream::~VertexStream() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void VertexStream::Upload(const void* data, size_t bytes) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The store never shrinks: after 100 bytes, an upload of 40 still allocates 100 and fills the
    // first 40.
    capacity_ = std::max(bytes, capacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace lf

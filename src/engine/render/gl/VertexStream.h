#pragma once
#include <cstddef>
#include <initializer_list>

#include "engine/render/gl/GlApi.h"

namespace lf {

// A vertex array over one buffer that is refilled for every draw: the shape
// the UI batch, the particles and the debug lines all draw with.
class VertexStream {
public:
    struct Attribute {
        GLuint index;
        GLint components;
        GLenum type;
        bool isNormalized;
        size_t offset;
    };
    VertexStream(GLsizei stride, std::initializer_list<Attribute> attributes);
    ~VertexStream();
    VertexStream(const VertexStream&) = delete;
    VertexStream& operator=(const VertexStream&) = delete;

    // Binds the array and puts `bytes` of `data` in a fresh store, so the
    // driver never waits for the previous draw to finish reading the old one.
    void Upload(const void* data, size_t bytes);

private:
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace lf

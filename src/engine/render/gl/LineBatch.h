#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/VertexStream.h"

namespace lf {

class GlContextInfo;

// World-space line segments with colours, for the debug overlay's wireframes.
class LineBatch {
public:
    explicit LineBatch(const GlContextInfo& context);
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void Add(const Vec3& from, const Vec3& to, const Vec4& colour);
    // Draws and forgets the lines; returns the draw calls spent.
    int Draw(const Mat4& viewProjection);
    size_t lineCount() const { return vertices_.size() / 2; }

private:
    struct Vertex {
        Vec3 position;
        Vec4 colour;
    };
    ShaderProgram program_;
    VertexStream stream_;
    std::vector<Vertex> vertices_;
};

}  // namespace lf

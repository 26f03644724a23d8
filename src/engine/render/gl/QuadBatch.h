#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/VertexStream.h"

namespace lf {

class GlContextInfo;
class GlTexture;

// Screen-space triangles for the UI and the overlays, collected per texture
// and drawn in submission order with one draw call per texture run.
class QuadBatch {
public:
    struct Vertex {
        Vec2 position;  // pixels, origin at the bottom-left corner
        Vec2 uv;
        uint8_t colour[4];
    };

    explicit QuadBatch(const GlContextInfo& context);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(int width, int height);
    // `isCoverage`: the texture holds glyph coverage in its red channel.
    // `alphaCutoff` above 0: drawn as a solid cut-out at that coverage.
    void SetTexture(const GlTexture* texture, bool isCoverage, float alphaCutoff = 0);
    // Corners counter-clockwise from the bottom-left.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uv)[4], const Vec4& colour);
    void AddRect(const Vec4& rect, const Vec4& uvRect, const Vec4& colour);  // x, y, w, h
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();
    void End() { Flush(); }

    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }
    static Vertex MakeVertex(Vec2 position, Vec2 uv, const Vec4& colour);

private:
    ShaderProgram program_;
    VertexStream stream_;
    std::vector<Vertex> vertices_;
    const GlTexture* texture_ = nullptr;
    bool isCoverage_ = false;
    float alphaCutoff_ = 0;
    int drawCalls_ = 0;
};

}  // namespace lf

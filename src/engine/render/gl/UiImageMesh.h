#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/QuadBatch.h"

namespace lf {

class Image;

// The triangles an image covers, in its object's own space with their
// texture coordinates: one quad when simple, nine when sliced by the
// sprite's borders, a grid of sprite-sized tiles when tiled, a fan when filled.
class UiImageMesh {
public:
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };
    static std::vector<Corner> Build(const Image& image);

    static constexpr int kMaxTiles = 4096;

private:
    static std::vector<Corner> Simple(const Vec2& min, const Vec2& size, const Vec4& uv);
    static std::vector<Corner> Sliced(const Vec2& min, const Vec2& size, const Vec4& uv, const Vec4& border,
                                      const Vec2& pixelSize);
    static std::vector<Corner> Tiled(const Vec2& min, const Vec2& size, const Vec4& uv, const Vec2& tile);
    static std::vector<Corner> Fan(const std::vector<Vec2>& polygon, const Vec2& min, const Vec2& size, const Vec4& uv);
    static void Quad(std::vector<Corner>& out, Vec2 p0, Vec2 p1, Vec2 t0, Vec2 t1);
};

}  // namespace lf

/*
 * Turns an image into a flat list of corners, three per triangle, which the UI renderer then
 * transforms and batches. Build reads the image's rectangle and sprite, chooses a shape by image
 * type and falls back to one stretched quad where the sprite gives nothing to slice or tile. The
 * shape builders are pure functions of their arguments and share no state. Texture rectangles are
 * passed as x, y, width and height, so far edges are found by adding.
 */
#include "engine/render/gl/UiImageMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace lf {

// p0 and p1 are opposite corners, matched by t0 and t1. The triangles a-b-c and a-c-d share the
// diagonal, so the quad has no gap.
void UiImageMesh::Quad(std::vector<Corner>& out, Vec2 p0, Vec2 p1, Vec2 t0, Vec2 t1) {
    const Corner a{p0, t0};
    const Corner b{{p1.x, p0.y}, {t1.x, t0.y}};
    const Corner c{p1, t1};
    const Corner d{{p0.x, p1.y}, {t0.x, t1.y}};
    for (const Corner& k : {a, b, c, a, c, d}) out.push_back(k);
}

std::vector<UiImageMesh::Corner> UiImageMesh::Simple(const Vec2& min, const Vec2& size, const Vec4& uv) {
    std::vector<Corner> out;
    Quad(out, min, min + size, {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w});
    return out;
}

std::vector<UiImageMesh::Corner> UiImageMesh::Sliced(const Vec2& min, const Vec2& size, const Vec4& uv,
                                                    const Vec4& border, const Vec2& pixelSize) {
    // Borders keep their size in canvas units; when the rectangle is smaller
    // than two borders they shrink together instead of crossing.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // With borders of 30 and 30 on a width of 40 the factor is 40 / 60, so each border becomes 20
    // wide and the middle column vanishes. The test for a positive sum keeps the division away
    // from zero.
    const float fitX = left + right > size.x && left + right > 0 ? size.x / (left + right) : 1.0f;
    const float fitY = bottom + top > size.y && bottom + top > 0 ? size.y / (bottom + top) : 1.0f;
    const float xs[4] = {min.x, min.x + left * fitX, min.x + size.x - right * fitX, min.x + size.x};
    const float ys[4] = {min.y, min.y + bottom * fitY, min.y + size.y - top * fitY, min.y + size.y};
    // Keeps the divisions below away from a zero pixel size.
    const Vec2 px = glm::max(pixelSize, Vec2(1));
    // The texture is cut at the full border widths, not the shrunk ones, so a shrunk border still
    // shows its whole picture. A left border of 16 on a 64 pixel sprite with uv.z 0.5 cuts 0.125
    // in from uv.x.
    const float us[4] = {uv.x, uv.x + left / px.x * uv.z, uv.x + uv.z - right / px.x * uv.z, uv.x + uv.z};
    const float vs[4] = {uv.y, uv.y + bottom / px.y * uv.w, uv.y + uv.w - top / px.y * uv.w, uv.y + uv.w};
    std::vector<Corner> out;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border or a squeezed-out middle gives a cell without area, which is left out.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
    }
    return out;
}

std::vector<UiImageMesh::Corner> UiImageMesh::Tiled(const Vec2& min, const Vec2& size, const Vec4& uv, const Vec2& tile) {
    // A tile without size would divide by zero here and never advance the loops below.
    if (tile.x <= 0 || tile.y <= 0) return Simple(min, size, uv);
    // Partial tiles count as whole ones: a width of 100 with tiles of 32 gives 3.125, so 4
    // columns.
    const float nx = std::ceil(size.x / tile.x);
    const float ny = std::ceil(size.y / tile.y);
    // A tiny tile on a big rectangle would make millions of quads: stretch instead.
    if (nx * ny > static_cast<float>(kMaxTiles)) return Simple(min, size, uv);
    std::vector<Corner> out;
    for (float y = 0; y < size.y; y += tile.y) {
        for (float x = 0; x < size.x; x += tile.x) {
            const Vec2 cell = glm::min(tile, size - Vec2(x, y));  // the last row and column are cut, not squeezed
            const Vec2 t0(uv.x, uv.y);
            // A cut cell takes the same share of the texture as of the tile: the last column of
            // that 100 wide row is 4 wide and spans 4 / 32 of uv.z.
            const Vec2 t1(uv.x + uv.z * cell.x / tile.x, uv.y + uv.w * cell.y / tile.y);
            Quad(out, min + Vec2(x, y), min + Vec2(x, y) + cell, t0, t1);
        }
    }
    return out;
}

std::vector<UiImageMesh::Corner> UiImageMesh::Fan(const std::vector<Vec2>& polygon, const Vec2& min, const Vec2& size,
                                                 const Vec4& uv) {
    std::vector<Corner> out;
    if (polygon.size() < 3) return out;
    const auto uvOf = [&](Vec2 p) {
        // The point's place in the rectangle, 0 to 1 on each axis, picks the matching place in the
        // texture, so a partly filled image reveals its picture without stretching it.
        const Vec2 f = (size.x > 0 && size.y > 0) ? (p - min) / size : Vec2(0);
        return Vec2(uv.x + f.x * uv.z, uv.y + f.y * uv.w);
    };
    // Each triangle joins the first point to one further edge, so 5 points give 3 triangles. This
    // covers the outline correctly when it is convex or can be seen whole from its first point.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        out.push_back({polygon[0], uvOf(polygon[0])});
        out.push_back({polygon[i], uvOf(polygon[i])});
        out.push_back({polygon[i + 1], uvOf(polygon[i + 1])});
    }
    return out;
}

std::vector<UiImageMesh::Corner> UiImageMesh::Build(const Image& image) {
    const RectTransform::Rect r = image.DrawRect();
    // The empty list tells the caller there is nothing to draw.
    if (r.size.x <= 0 || r.size.y <= 0) return {};
    const Sprite* sprite = image.sprite.get();
    const Vec4 uv = sprite ? sprite->rect : Vec4(0, 0, 1, 1);
    switch (image.imageType) {
        case TypeImage::Sliced:
            // Without borders the nine cells would reduce to the middle one, which is the simple
            // quad.
            if (!sprite || sprite->border == Vec4(0)) return Simple(r.min, r.size, uv);
            return Sliced(r.min, r.size, uv, sprite->border, sprite->pixelSize);
        case TypeImage::Tiled:
            if (!sprite) return Simple(r.min, r.size, uv);
            return Tiled(r.min, r.size, uv, sprite->pixelSize);
        case TypeImage::Filled:
            return Fan(image.DrawPolygon(), r.min, r.size, uv);
        case TypeImage::Simple:
            break;
    }
    return Simple(r.min, r.size, uv);
}

}  // namespace lf

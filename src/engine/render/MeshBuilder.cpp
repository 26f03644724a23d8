/*
 * Builds shapes by appending vertices, normals and uv in rows or faces and then indexing them.
 * Finish comes after the last vertex, because it takes the bounds from what is there. The sphere,
 * capsule, cylinder and cone pass through WithLevels, which calls the shape's own level function
 * again with fewer segments and hangs the results on the finest mesh. Triangles wind so that
 * cross(b - a, c - a) points outwards, which ties the index order to the order in which rows and
 * rim points are laid down.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LevelOfDetail.h"

namespace lf {

namespace {
constexpr float kPi = 3.14159265358979f;

// Any unit vector at right angles to `t`.
Vec3 Perpendicular(const Vec3& t) {
    // Crossing `t` with an axis nearly parallel to it gives almost zero, so a steep `t` (0.9 or
    // more along y) uses the x axis. The threshold assumes `t` has unit length.
    const Vec3 other = std::abs(t.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(t, other));
}
}  // namespace

void MeshBuilder::Finish(Mesh& m, const char* name) {
    m.name = name;
    m.RecalculateBounds();
    m.MarkChanged();
}

void MeshBuilder::AddRing(Mesh& m, const Ring& ring, int segments) {
    // The last step repeats the first point with u = 1 instead of 0; sharing one vertex would
    // squeeze the whole texture backwards into the last segment. Eight segments therefore make
    // nine vertices.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const Vec3 radial = ring.normal * std::cos(phi) + ring.binormal * std::sin(phi);
        m.vertices.push_back(ring.center + radial * ring.radius);
        m.normals.push_back(radial);
        m.uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), ring.v);
        // A ring with a bone follows it alone at full weight, and a negative bone adds nothing.
        // One mesh must not mix the two kinds, or Validate finds fewer weights than vertices.
        if (ring.bone >= 0) {
            m.boneIndices.emplace_back(ring.bone, 0, 0, 0);
            m.boneWeights.emplace_back(1, 0, 0, 0);
        }
    }
}

// Expects `rows` rows of segments + 1 vertices, one after another from `firstRow`. Faces point
// outwards when the rows advance along some t and each ring turns from its normal towards cross(t,
// normal); rows laid in the opposite order would turn the surface inside out.
void MeshBuilder::JoinRows(Mesh& m, uint32_t firstRow, int rows, int segments) {
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = firstRow + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            const uint32_t b = a + stride, c = b + 1, d = a + 1;
            // With 4 segments the stride is 5, so the first quad has a = 0, b = 5, c = 6, d = 1
            // and gives (0, 6, 5) and (0, 1, 6).
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    }
}

// The cap brings its own rim vertices even where a side already has some at the same places,
// because its normals are flat and a shared vertex could hold only one normal.
void MeshBuilder::AddCap(Mesh& m, const Vec3& center, const Vec3& normal, float radius, int segments) {
    const auto first = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(center);
    m.normals.push_back(normal);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        m.vertices.push_back(center + Vec3(std::cos(phi), 0, std::sin(phi)) * radius);
        m.normals.push_back(normal);
        m.uv.emplace_back(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
    }
    // The rim turns from x towards z and cross(x, z) is -y, so (centre, p, p + 1) faces down; an
    // upward cap swaps the last two.
    const bool isUp = normal.y > 0;
    for (int j = 0; j < segments; ++j) {
        const uint32_t p = first + 1 + static_cast<uint32_t>(j);
        if (isUp) {
            m.indices.insert(m.indices.end(), {first, p + 1, p});
        } else {
            m.indices.insert(m.indices.end(), {first, p, p + 1});
        }
    }
}

void MeshBuilder::AddFace(Mesh& m, const Vec3& normal, const Vec3& up, const Vec3& halfSize) {
    // cross(up, right) = normal makes (a, b, c) face outwards.
    const Vec3 right = glm::cross(normal, up);
    // The products go component by component, so `normal` and `up` must be unit axes at right
    // angles. For normal x, up y and half size (1, 2, 3), c0 is (1, 0, 0), u is (0, 2, 0) and r is
    // (0, 0, 3).
    const Vec3 c0 = normal * halfSize, r = right * halfSize, u = up * halfSize;
    const auto first = static_cast<uint32_t>(m.vertices.size());
    const Vec3 corners[4] = {c0 - r - u, c0 - r + u, c0 + r + u, c0 + r - u};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uvs[i]);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Six faces of four vertices make 24 in all: corners are not shared, which keeps the edges hard.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    AddFace(*m, {0, 0, 1}, {0, 1, 0}, h);
    AddFace(*m, {0, 0, -1}, {0, 1, 0}, h);
    AddFace(*m, {1, 0, 0}, {0, 1, 0}, h);
    AddFace(*m, {-1, 0, 0}, {0, 1, 0}, h);
    // Up can't be y here, since its cross product with a vertical normal is zero and the face
    // would collapse.
    AddFace(*m, {0, 1, 0}, {0, 0, 1}, h);
    AddFace(*m, {0, -1, 0}, {0, 0, 1}, h);
    Finish(*m, "box");
    return m;
}

// `build` has to return a mesh without levels, so callers pass their level function and not the
// public shape, which would call back here without end.
std::shared_ptr<Mesh> MeshBuilder::WithLevels(int segments, int rings, int minRings, float diameterShare,
                                              const RoundBuild& build) {
    auto finest = build(segments, rings);
    int s = segments;
    while (s > kMinLevelSegments) {
        // Each step keeps about 0.6 of the segments: 24 goes to 14 and then 8, as long as the
        // minimum lies lower.
        const int next = std::max(kMinLevelSegments, static_cast<int>(std::lround(static_cast<float>(s) * 0.6f)));
        // A count that rounds back to itself, as 1 * 0.6 does, would keep the loop running for
        // ever.
        if (next >= s) break;
        s = next;
        // Scaled from the original counts, not the previous level's, so rounding doesn't pile up:
        // 16 rings at 24 segments become 9 at 14.
        const auto r = static_cast<int>(std::lround(static_cast<float>(rings * s) / static_cast<float>(segments)));
        finest->levels.push_back({build(s, std::max(minRings, r)), LevelOfDetail::RoundLevelLimit(s, diameterShare)});
    }
    return finest;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = ClampSegments(segments);
    // A single ring would join pole to pole and enclose nothing, so two is the least.
    rings = std::max(2, ClampRings(rings));
    return WithLevels(segments, rings, 3, 1,
                      [radius](int s, int r) { return SphereLevel(radius, s, r); });
}

std::shared_ptr<Mesh> MeshBuilder::SphereLevel(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= rings; ++i) {
        // Runs from the top pole (0) to the bottom one (pi), the downward order JoinRows needs
        // with phi turning from x to z.
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float y = std::cos(theta), s = std::sin(theta);
        // A row of radial directions: rings at the poles shrink to a point.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 n(s * std::cos(phi), y, s * std::sin(phi));
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                               1 - static_cast<float>(i) / static_cast<float>(rings));
        }
    }
    JoinRows(*m, 0, rings + 1, segments);
    Finish(*m, "sphere");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = ClampSegments(segments);
    ringsPerCap = ClampRings(ringsPerCap);
    // `height` includes both caps. Radius 0.5 and height 2 give a share of 0.5; a height below the
    // diameter counts as the diameter, so the share stops at 1.
    const float share = 2 * radius / std::max(height, 2 * radius);
    return WithLevels(segments, ringsPerCap, 1, share,
                      [radius, height](int s, int r) { return CapsuleLevel(radius, height, s, r); });
}

std::shared_ptr<Mesh> MeshBuilder::CapsuleLevel(float radius, float height, int segments, int ringsPerCap) {
    // How far each cap's centre lies from the middle: 0.5 for radius 0.5 and height 2. At 0 the
    // two equators coincide and the shape is a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    auto m = std::make_shared<Mesh>();
    int rows = 0;
    // Top cap from the pole down to the equator, then the bottom cap from
    // its equator down: joining consecutive rows makes the straight part too.
    for (int cap = 0; cap < 2; ++cap) {
        const float offset = cap == 0 ? half : -half;
        for (int i = 0; i <= ringsPerCap; ++i) {
            // The first cap covers 0 to pi / 2 and the second goes on to pi. Both hold an equator
            // row, so 4 rings per cap make 10 rows.
            const float theta = kPi * 0.5f * (static_cast<float>(i + cap * ringsPerCap) / static_cast<float>(ringsPerCap));
            const float y = std::cos(theta), s = std::sin(theta);
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
                const Vec3 n(s * std::cos(phi), y, s * std::sin(phi));
                const Vec3 p = n * radius + Vec3(0, offset, 0);
                m->vertices.push_back(p);
                m->normals.push_back(n);
                // v follows the height rather than the row number, so the long straight part gets
                // its due share of the texture.
                m->uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                                   0.5f + p.y / std::max(height, 2 * radius));
            }
            ++rows;
        }
    }
    JoinRows(*m, 0, rows, segments);
    Finish(*m, "capsule");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    const float share = 2 * radius / std::max(height, 2 * radius);
    // The ring count is ignored, as a straight side needs only its two end rows.
    return WithLevels(segments, 1, 1, share,
                      [radius, height](int s, int) { return CylinderLevel(radius, height, s); });
}

std::shared_ptr<Mesh> MeshBuilder::CylinderLevel(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The side's rings must be the first vertices, since JoinRows starts at 0, and the top one
    // leads so that the rows run downwards.
    AddRing(*m, {{0, h, 0}, {1, 0, 0}, {0, 0, 1}, radius, 1, -1}, segments);
    AddRing(*m, {{0, -h, 0}, {1, 0, 0}, {0, 0, 1}, radius, 0, -1}, segments);
    JoinRows(*m, 0, 2, segments);
    AddCap(*m, {0, h, 0}, {0, 1, 0}, radius, segments);
    AddCap(*m, {0, -h, 0}, {0, -1, 0}, radius, segments);
    Finish(*m, "cylinder");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = ClampSegments(segments);
    const float share = 2 * radius / std::max(height, 2 * radius);
    return WithLevels(segments, 1, 1, share, [radius, height](int s, int) { return ConeLevel(radius, height, s); });
}

std::shared_ptr<Mesh> MeshBuilder::ConeLevel(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The side leans back by the slope: its normal has an upward part.
    const float slant = std::sqrt(radius * radius + height * height);
    // Radius 3 and height 4 give a slant of 5, ny = 0.6 and nr = 0.8. Against the slope, 3 out and
    // 4 down, that is 0.8 * 3 - 0.6 * 4 = 0: a right angle.
    const float ny = radius / slant, nr = height / slant;
    for (int row = 0; row < 2; ++row) {
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 radial(std::cos(phi), 0, std::sin(phi));
            m->vertices.push_back(row == 0 ? Vec3(0, h, 0) : radial * radius + Vec3(0, -h, 0));
            m->normals.push_back(glm::normalize(radial * nr + Vec3(0, ny, 0)));
            m->uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), row == 0 ? 1.0f : 0.0f);
        }
    }
    // One triangle per segment: the tip row is one point seen with many normals.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        // The same as JoinRows' first triangle; its second would have two corners on the tip and
        // no area.
        m->indices.insert(m->indices.end(), {j, stride + j + 1, stride + j});
    }
    AddCap(*m, {0, -h, 0}, {0, -1, 0}, radius, segments);
    Finish(*m, "cone");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float sizeX, float sizeZ) {
    auto m = std::make_shared<Mesh>();
    // A face with no thickness along its normal stays through the origin.
    AddFace(*m, {0, 1, 0}, {0, 0, 1}, {sizeX * 0.5f, 0, sizeZ * 0.5f});
    Finish(*m, "plane");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float sizeX, float sizeY) {
    auto m = std::make_shared<Mesh>();
    // Right is cross(-z, y) = x, so someone looking along +z sees the texture upright and not
    // mirrored.
    AddFace(*m, {0, 0, -1}, {0, 1, 0}, {sizeX * 0.5f, sizeY * 0.5f, 0});
    Finish(*m, "quad");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Tube(const std::vector<Vec3>& path, float radius, int sides) {
    return Tube(path, radius, sides, radius);
}

// Lays one ring per path point and binds ring k to bone k, so the skeleton needs a bone for each
// point in path order. The ends stay open.
std::shared_ptr<Mesh> MeshBuilder::Tube(const std::vector<Vec3>& path, float radius, int sides, float tipRadius) {
    sides = ClampSegments(sides);
    auto m = std::make_shared<Mesh>();
    const size_t n = path.size();
    // A single point has no direction and would make v divide by zero, so a short path gives a
    // named mesh with no vertices.
    if (n < 2) {
        Finish(*m, "tube");
        return m;
    }
    Vec3 normal(0);
    for (size_t k = 0; k < n; ++k) {
        // Spans both neighbours, or just one at the ends, so a ring at a bend tilts halfway: (0,
        // 0, 0), (1, 0, 0), (1, 1, 0) gives the middle point the direction (1, 1, 0).
        Vec3 t = path[std::min(k + 1, n - 1)] - path[k == 0 ? 0 : k - 1];
        // Neighbours at the same place have no direction between them; normalising zero would
        // spread NaN through the later rings.
        t = glm::length(t) > 0 ? glm::normalize(t) : Vec3(0, 0, 1);
        // Parallel transport: keep last ring's normal, minus its part along the new tangent.
        normal = k == 0 ? Perpendicular(t) : normal - t * glm::dot(normal, t);
        // When the path turns straight along the old normal nothing is left of it, so a fresh one
        // is picked and the rings may twist there.
        normal = glm::length(normal) > 1e-5f ? glm::normalize(normal) : Perpendicular(t);
        const float v = static_cast<float>(k) / static_cast<float>(n - 1);
        // Tapers evenly by point number, not by distance: radius 1 to tip 0 over five points gives
        // 1, 0.75, 0.5, 0.25, 0.
        const float r = radius + (tipRadius - radius) * v;
        AddRing(*m, {path[k], normal, glm::cross(t, normal), r, v, static_cast<int>(k)}, sides);
    }
    JoinRows(*m, 0, static_cast<int>(n), sides);
    Finish(*m, "tube");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::ChainLink(float length, float width, float thickness, int segments, int sides) {
    segments = std::max(ClampSegments(segments), 4);
    sides = ClampSegments(sides);
    // The wire's centre runs round an oval inside the outer size.
    const float a = std::max(length * 0.5f - thickness, thickness * 0.5f);
    // `thickness` acts as the wire's radius: width 1 and thickness 0.1 put the centre line at 0.4
    // and the outside at 0.5. The lower limit keeps a narrow link from reaching zero or less, as a
    // and b are divisors below.
    const float b = std::max(width * 0.5f - thickness, thickness * 0.5f);
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j < segments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const Vec3 centre(b * std::cos(phi), 0, a * std::sin(phi));
        // The oval's true normal, not the direction from its middle: with b = 1 and a = 2 at 45
        // degrees it leans 2 to 1 towards x, while the point itself lies 1 to 2.
        const Vec3 outward = glm::normalize(Vec3(std::cos(phi) / b, 0, std::sin(phi) / a));
        for (int k = 0; k < sides; ++k) {
            const float theta = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 radial = outward * std::cos(theta) + Vec3(0, 1, 0) * std::sin(theta);
            m->vertices.push_back(centre + radial * thickness);
            m->normals.push_back(radial);
            m->uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                               static_cast<float>(k) / static_cast<float>(sides));
        }
    }
    // Wraps both ways, so the last segment joins the first and no seam vertices are repeated; with
    // 8 segments, at(8, k) is at(0, k).
    const auto at = [&](int j, int k) { return static_cast<uint32_t>((j % segments) * sides + k % sides); };
    for (int j = 0; j < segments; ++j) {
        for (int k = 0; k < sides; ++k) {
            const uint32_t p = at(j, k), q = at(j + 1, k), r = at(j + 1, k + 1), t = at(j, k + 1);
            // At j = 0, k = 0 the next side lies towards y and the next segment towards z, and
            // cross(y, z) = x points out of the link.
            m->indices.insert(m->indices.end(), {p, r, q, p, t, r});
        }
    }
    Finish(*m, "chain link");
    return m;
}

}  // namespace lf

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace lf {

// Procedural meshes centred on the origin, round shapes standing along y.
// Segment counts are clamped to 3..256 and ring counts to 1..256; sizes
// must be positive (callers check content). Round shapes come with coarser
// levels (fewer sides, down to six) for items small on screen, each
// serving sizes where its outline stays within LevelOfDetail's tolerance.
class MeshBuilder {
public:
    static constexpr int kMaxSegments = 256;
    static constexpr int kMinLevelSegments = 6;

    static std::shared_ptr<Mesh> Box(const Vec3& size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 12);
    // `height` is the whole length, caps included; below 2 x radius it becomes a sphere.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16, int ringsPerCap = 4);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
    // The base lies at -height/2, the tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
    // A flat square in the x-z plane facing up.
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ);
    // A flat square in the x-y plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(float sizeX, float sizeY);
    // An open tube through `path`, one ring per point; ring k follows bone k
    // alone (weight 1), so a chain of bones at the path's points bends it.
    static std::shared_ptr<Mesh> Tube(const std::vector<Vec3>& path, float radius, int sides = 8);
    // The same tube narrowing linearly from `radius` at the first point to
    // `tipRadius` at the last (a lash that thins to its tip).
    static std::shared_ptr<Mesh> Tube(const std::vector<Vec3>& path, float radius, int sides, float tipRadius);
    // One chain link: a ring of wire `thickness` thick around an oval hole,
    // `length` long along z and `width` wide along x, its hole facing y;
    // `segments` around the oval (at least 4), `sides` around the wire (at least 3).
    static std::shared_ptr<Mesh> ChainLink(float length, float width, float thickness, int segments = 8, int sides = 4);

private:
    using RoundBuild = std::function<std::shared_ptr<Mesh>(int segments, int rings)>;
    static std::shared_ptr<Mesh> SphereLevel(float radius, int segments, int rings);
    static std::shared_ptr<Mesh> CapsuleLevel(float radius, float height, int segments, int ringsPerCap);
    static std::shared_ptr<Mesh> CylinderLevel(float radius, float height, int segments);
    static std::shared_ptr<Mesh> ConeLevel(float radius, float height, int segments);
    // Builds the finest level and the coarser ones after it; `diameterShare`
    // is the round section's diameter over the shape's largest side.
    static std::shared_ptr<Mesh> WithLevels(int segments, int rings, int minRings, float diameterShare,
                                            const RoundBuild& build);
    struct Ring {
        Vec3 center;
        Vec3 normal;    // first radial direction
        Vec3 binormal;  // second radial direction
        float radius;
        float v;
        int bone;
    };
    static void AddRing(Mesh& m, const Ring& ring, int segments);
    // Joins ring rows laid out one after another, each of `segments` + 1 vertices.
    static void JoinRows(Mesh& m, uint32_t firstRow, int rows, int segments);
    static void AddCap(Mesh& m, const Vec3& center, const Vec3& normal, float radius, int segments);
    static void AddFace(Mesh& m, const Vec3& normal, const Vec3& up, const Vec3& halfSize);
    static void Finish(Mesh& m, const char* name);
    static int ClampSegments(int n) { return n < 3 ? 3 : (n > kMaxSegments ? kMaxSegments : n); }
    static int ClampRings(int n) { return n < 1 ? 1 : (n > kMaxSegments ? kMaxSegments : n); }
};

}  // namespace lf
